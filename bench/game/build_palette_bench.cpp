// Opening a build-palette sub-category of 60 cards made from the packaged catalogue's templates: how
// many frames pass until its first rows are loaded and the grid is filled, and the longest of those
// frames. Run from a release build:
//   cmake --preset release-tests && cmake --build --preset release-tests --target world_bench
//   build/release-tests/bench/world_bench --benchmark_filter=BuildPalette
#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Engine.h"
#include "engine/platform/EngineTypes.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "game/build/palettes/CreatorContent.h"
#include "game/build/palettes/SceneCreatorDataBase.h"
#include "game/build/palettes/SceneCreatorPalette.h"
#include "game/core/assets/AssetLoader.h"
#include "game/build/mode/CreatorSystemHandler.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/surfaces/IEMainGround.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace wobo;
using Clock = std::chrono::steady_clock;

// Used both to fill the chair list and as the reported cards counter, so that counter shows the
// number asked for, not a count taken from the grid.
constexpr int kCards = 60;

// A fresh engine over the packaged catalogue, a room in build mode and a build palette made in code
// whose chair list holds 60 of the catalogue's objects, in the catalogue's order and round again.
class PaletteRoom {
public:
    // The order matters: the content folder is complete before the engine is made over it, the
    // types are registered before the scene is loaded, and the room is running before the palette
    // is attached to it.
    PaletteRoom() {
        char folder[] = "/tmp/wobo-palette-bench-XXXXXX";
        // mkdtemp writes the unique name over the X's in place, so folder has to be a writable
        // array. It returns null on failure, and then the fixed name is used.
        dataDir_ = mkdtemp(folder) ? folder : "/tmp/wobo-palette-bench";
        const std::filesystem::path bundles = std::filesystem::path(dataDir_) / "content/bundles";
        std::filesystem::create_directories(bundles / "bench");
        // Links, not copies: the packaged bundles are read where they lie, and removing the
        // temporary folder later deletes the links without following them into the source tree.
        for (const char* name : {"catalogue", "palettes", "testroomprops"})
            std::filesystem::create_symlink(std::filesystem::path(WOBO_SOURCE_DIR) / "content/bundles" / name,
                                            bundles / name);
        // Each of these unnamed streams closes at the end of its statement, so the text is on disk
        // before the engine is made.
        std::ofstream(bundles / "bundles.json")
            << R"({"bundles": ["bench", "catalogue", "palettes", "testroomprops"]})";
        std::ofstream(bundles / "bench/manifest.json")
            << R"({"name": "bench", "scenes": true, "assets": {"0123456789abcdef0123456789abcdef": "Bench.scene.json"}})";
        std::ofstream(bundles / "bench/Bench.scene.json") << R"({"name": "Bench", "objects": []})";
        engine::EngineConfig config;
        config.dataDir = dataDir_ + "/data";
        config.contentDir = dataDir_ + "/content";
        engine_ = std::make_unique<engine::Engine>(config);
        engine::RegisterAllEngineTypes();
        RegisterGameTypes();
        engine_->scenes().LoadScene("Bench");
        engine::GameObject* loaderObject = engine::GameObject::Create("SceneBuilder");
        AssetLoader* loader = loaderObject->AddComponent<AssetLoader>();
        loader->Init();
        // These frames run before the room exists and long before the clock starts, so work the
        // loader does in them stays out of the figures.
        for (int i = 0; i < 3; ++i)
            engine_->Step();

        engine::GameObject* root = engine::GameObject::Create("Room");
        root->AddComponent<engine::BoxCollider2D>()->size = {40, 40};
        engine::GameObject* cameraObject = engine::GameObject::CreateChild("Main Camera", root->transform());
        cameraObject->transform()->SetLocalPosition({0, 0, -50});
        engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographicSize = 5.0f;
        engine::GameObject* groundObject = engine::GameObject::CreateChild("Ground", root->transform());
        groundObject->transform()->SetPosition({0.0f, -4.0f, 10.0f});
        groundObject->AddComponent<engine::BoxCollider2D>()->size = {40, 2.0f};
        groundObject->AddComponent<IEMainGround>();
        // The room looks for its ground when it wakes. Adding it to an inactive root and then
        // switching the root on delays that until the ground and camera are in place.
        root->SetActive(false);
        room = root->AddComponent<InteractiveSystem>();
        root->SetActive(true);
        room->StartRoutine(room->OnSceneLoaded(std::make_shared<engine::Json>(engine::Json{{"createMode", true}})));
        engine_->Step();

        auto entry = std::make_shared<SceneCreatorPaletteData>();
        std::vector<IEntityContainer> all;
        std::ifstream manifest(std::filesystem::path(WOBO_SOURCE_DIR) / "content/bundles/catalogue/manifest.json");
        // A manifest that is missing, unreadable or without an assets table ends as an empty
        // object, so no containers are gathered and the chair list stays empty.
        const engine::Json assets = engine::ParseJson(std::string(std::istreambuf_iterator<char>(manifest), {}))
                                        .value_or(engine::Json::object())
                                        .value("assets", engine::Json::object());
        for (const auto& [guid, path] : assets.items())
            if (path.get<std::string>().starts_with("Catalogue/Objects/"))
                all.push_back({path.get<std::string>(), guid});
        // The table is walked by id, so sorting by path is what makes the order of the cards
        // follow the catalogue's names.
        std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
        // The remainder starts the list again when it runs out: with 25 objects, card 24 takes the
        // last, card 25 the first and card 59 the one at index 9. The empty check also keeps the
        // remainder from dividing by zero.
        for (int i = 0; i < kCards && !all.empty(); ++i)
            entry->chairContainers.push_back(all[static_cast<std::size_t>(i) % all.size()]);

        engine::GameObject* go = engine::GameObject::CreateChild("SceneCreatorPalette", camera->transform());
        go->transform()->SetLocalPosition({8.9f, 0.0f, 10.0f});
        engine::BoxCollider2D* box = go->AddComponent<engine::BoxCollider2D>();
        box->size = engine::Vector2{6.0f, 10.0f};
        // Half the width as offset puts the box's left edge on the palette's own origin, so it
        // spans x from 0 to 6, the same as paletteWidth.
        box->offset = engine::Vector2{3.0f, 0.0f};
        palette = go->AddComponent<SceneCreatorPalette>();
        palette->paletteWidth = 6.0f;
        engine::GameObject* grid = engine::GameObject::CreateChild("Content", go->transform());
        content = grid->AddComponent<CreatorContent>();
        palette->content = content;
        engine::GameObject* columns = engine::GameObject::CreateChild("Columns", grid->transform());
        // The columns stand at x = 1, 3 and 5, the middles of three strips 2 wide across the
        // palette's 6.
        for (int k = 0; k < 3; ++k)
            engine::GameObject::CreateChild("Column", columns->transform())
                ->transform()
                ->SetLocalPosition({1.0f + 2.0f * static_cast<float>(k), 0.0f, 0.0f});
        palette->defaultContent = columns->transform();
        palette->sceneCreatorPaletteData.emplace_back(entry);
        room->Handler<CreatorSystemHandler>()->palette = palette;
        // Called last, once the content, the columns and the card data are set, so the palette
        // meets the room fully filled in.
        palette->SetISystem(room);
        engine_->Step();
    }
    ~PaletteRoom() {
        // The engine goes first, while its folder still exists; left to member destruction it
        // would outlive the folder. The error code keeps a failed removal from throwing out of the
        // destructor.
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

    void Step() { engine_->Step(); }

    InteractiveSystem* room = nullptr;
    SceneCreatorPalette* palette = nullptr;
    CreatorContent* content = nullptr;

private:
    engine::LogCapture quiet_;
    std::string dataDir_;
    std::unique_ptr<engine::Engine> engine_;
};

void BM_BuildPaletteOpenSubCategory(benchmark::State& state) {
    PaletteRoom scene;
    double frames = 0;
    double worst = 0;
    double loaded = 0;
    for (auto _ : state) {
        // Empties the grid and lets a frame pass before the clock starts, so an iteration never
        // opens the category over the cards of the one before.
        scene.content->SetWrappers({}, subCategoryName::None);
        scene.Step();
        const Clock::time_point start = Clock::now();
        scene.content->SetWrappers(scene.palette->sceneCreatorDataBase->GetWrappers(subCategoryName::Chair),
                                   subCategoryName::Chair);
        int n = 0;
        // Starts from the cost of the opening call itself, so a slow SetWrappers shows up in the
        // worst frame even though it is not counted in n.
        double longest = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // At least one frame is always stepped, so n is never 0. The cap ends a load that never
        // finishes, so a result of 1000 frames may mean the grid was still loading.
        do {
            const Clock::time_point before = Clock::now();
            scene.Step();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - before).count());
            ++n;
        } while (scene.content->IsLoading() && n < 1000);
        // In seconds, as SetIterationTime expects, while the frame times above are in
        // milliseconds. It covers the opening call and the frames after it.
        const double total = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(total);
        // Frames and loaded cards describe the last iteration alone, while worst keeps the longest
        // frame of all iterations in the run.
        frames = n;
        worst = std::max(worst, longest);
        loaded = 0;
        for (const auto& card : scene.content->wrappers)
            loaded += card->loadedObject ? 1 : 0;
    }
    state.counters["frames_to_fill"] = frames;
    state.counters["worst_frame_ms"] = worst;
    state.counters["cards_loaded"] = loaded;
    state.counters["cards"] = kCards;
}
// Without UseManualTime the times set in the loop would be ignored and the clearing step would be
// measured too.
BENCHMARK(BM_BuildPaletteOpenSubCategory)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
