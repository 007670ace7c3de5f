// Costs of the room file as a room grows: writing it, building its document, parsing its text, and the
// frames of a restore. Run from a release build:
//   cmake --preset release && cmake --build --preset release --target room_bench
//   build/release/bench/room_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Engine.h"
#include "engine/platform/EngineTypes.h"
#include "engine/render/Camera.h"
#include "game/GameTypes.h"
#include "game/core/assets/AssetLoader.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/core/storage/StorageManager.h"
#include "game/world/objects/IObject.h"
#include "game/world/surfaces/IEMainGround.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace wobo;

constexpr const char* kToyGuid = "0123456789abcdef0123456789abcd01";
constexpr const char* kRoomId = "BenchRoom";

// A fresh engine on a temporary data folder, with one template of a toy and a room to put them in.
class RoomFixture {
public:
    RoomFixture() {
        char folder[] = "/tmp/wobo-room-bench-XXXXXX";
        dataDir_ = mkdtemp(folder) ? folder : "/tmp/wobo-room-bench";
        const std::filesystem::path bundles = std::filesystem::path(dataDir_) / "content/bundles";
        std::filesystem::create_directories(bundles / "bench");
        std::filesystem::create_directories(bundles / "props");
        std::ofstream(bundles / "bundles.json") << R"({"bundles": ["bench", "props"]})";
        std::ofstream(bundles / "bench/manifest.json")
            << R"({"name": "bench", "scenes": true, "assets": {"0123456789abcdef0123456789abcdef": "Bench.scene.json"}})";
        std::ofstream(bundles / "bench/Bench.scene.json") << R"({"name": "Bench", "objects": []})";
        std::ofstream(bundles / "props/manifest.json")
            << R"({"name": "props", "scenes": false, "assets": {")" << kToyGuid << R"(": "Toy.template.json"}})";
        std::ofstream(bundles / "props/Toy.template.json")
            << R"({"root": {"name": "Toy", "components": [{"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
                  {"type": "IOSimple", "fields": {"prefabGuid": ")"
            << kToyGuid << R"(", "path": "Toy.template.json"}}]}})";
        engine::EngineConfig config;
        config.dataDir = dataDir_ + "/data";
        config.contentDir = dataDir_ + "/content";
        engine_ = std::make_unique<engine::Engine>(config);
        engine::RegisterAllEngineTypes();
        RegisterGameTypes();
        engine_->scenes().LoadScene("Bench");
        AssetLoader* loader = engine::GameObject::Create("Assets")->AddComponent<AssetLoader>();
        loader->requiredAssetBundles = {"props"};
        loader->Init();
        for (int i = 0; i < 3 && !loader->AllBundlesLoaded(); ++i)
            engine_->Step();
        MakeRoom();
    }
    ~RoomFixture() {
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

    // An empty room: a box, a camera, a floor.
    void MakeRoom() {
        if (root_)
            engine::Destroy(root_);
        engine_->Step();
        root_ = engine::GameObject::Create("Room");
        root_->AddComponent<engine::BoxCollider2D>()->size = {400, 40};
        engine::GameObject* cameraObject = engine::GameObject::CreateChild("Main Camera", root_->transform());
        cameraObject->transform()->SetLocalPosition({0, 0, -50});
        cameraObject->AddComponent<engine::Camera>()->orthographicSize = 5.0f;
        engine::GameObject* floor = engine::GameObject::CreateChild("Ground", root_->transform());
        floor->transform()->SetPosition({0, -4, 10});
        floor->AddComponent<engine::BoxCollider2D>()->size = {400, 2};
        floor->AddComponent<IEMainGround>();
        room = root_->AddComponent<InteractiveSystem>();
    }

    // n toys in rows over the room, made as the restore makes them.
    void Fill(int n) {
        for (int i = 0; i < n; ++i) {
            const engine::Json node = {
                {"guid", kToyGuid},
                {"pos", engine::ToJson(engine::Vector3{-190.0f + 0.4f * static_cast<float>(i % 950),
                                                       -3.0f + 0.5f * static_cast<float>(i / 950), 1.0f})}};
            room->GenerateIObject(node);
        }
    }

    // The room's file as leaving would write it, for n toys.
    std::string RoomText(int n) {
        Fill(n);
        std::string text = engine::DumpJson(room->ExportJSON());
        MakeRoom();
        return text;
    }

    // The room is entered as the scene loader enters it; the routine runs to its first wait at once.
    void Enter() {
        engine::Json node = {{"sceneId", kRoomId}, {"playMode", true}};
        room->StartRoutine(room->OnSceneLoaded(std::make_shared<engine::Json>(std::move(node))));
    }

    engine::Engine& engine() { return *engine_; }
    InteractiveSystem* room = nullptr;

private:
    engine::LogCapture quiet_;
    std::string dataDir_;
    std::unique_ptr<engine::Engine> engine_;
    engine::GameObject* root_ = nullptr;
};

void RoomSizes(benchmark::internal::Benchmark* b) {
    b->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
}

// Leaving the room: the document built and written whole through a temporary file and a rename.
void BM_RoomSave(benchmark::State& state) {
    RoomFixture fixture;
    fixture.Fill(static_cast<int>(state.range(0)));
    for (auto _ : state)
        fixture.room->SaveAll(fixture.room->ExportJSON());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoomSave)->Apply(RoomSizes);

// The document and its text, without the disk.
void BM_RoomSerialise(benchmark::State& state) {
    RoomFixture fixture;
    fixture.Fill(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::DumpJson(fixture.room->ExportJSON()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoomSerialise)->Apply(RoomSizes);

// The bounded reader over a room file's text.
void BM_RoomParse(benchmark::State& state) {
    RoomFixture fixture;
    const std::string text = fixture.RoomText(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::ParseJson(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_RoomParse)->Apply(RoomSizes);

// The frame a restore starts in: the file read and parsed, the camera placed, the first object made.
void BM_RoomFirstRestoreFrame(benchmark::State& state) {
    RoomFixture fixture;
    StorageManager::Write(std::string(kRoomId) + ".json", fixture.RoomText(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        state.PauseTiming();
        fixture.MakeRoom();
        state.ResumeTiming();
        fixture.Enter();
    }
}
BENCHMARK(BM_RoomFirstRestoreFrame)->Apply(RoomSizes);

// A whole engine frame while the restore runs, one object made in each, over a whole restore.
void BM_RoomRestoreFrame(benchmark::State& state) {
    RoomFixture fixture;
    StorageManager::Write(std::string(kRoomId) + ".json", fixture.RoomText(static_cast<int>(state.range(0))));
    fixture.Enter();
    for (auto _ : state) {
        if (!fixture.room->IsRestoring()) {
            state.PauseTiming();
            fixture.MakeRoom();
            fixture.Enter();
            state.ResumeTiming();
        }
        fixture.engine().Step();
    }
}
BENCHMARK(BM_RoomRestoreFrame)->Apply(RoomSizes);

// A whole restore, from entering the room to its last object, frames and all.
void BM_RoomWholeRestore(benchmark::State& state) {
    RoomFixture fixture;
    StorageManager::Write(std::string(kRoomId) + ".json", fixture.RoomText(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        state.PauseTiming();
        fixture.MakeRoom();
        state.ResumeTiming();
        fixture.Enter();
        while (fixture.room->IsRestoring())
            fixture.engine().Step();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoomWholeRestore)->Apply(RoomSizes)->Unit(benchmark::kMillisecond);

} // namespace
