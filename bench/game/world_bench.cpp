// Costs of a busy room as the room grows: the frame pass, touch queries, a press, a whole gesture and
// a drop, over 100, 1,000 and 5,000 objects. Run from a release build:
//   cmake --preset release && cmake --build --preset release --target world_bench
//   build/release/bench/world_bench
#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/Layers.h"
#include "engine/object/ObjectWorld.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Engine.h"
#include "engine/platform/EngineTypes.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "game/characters/behaviour/CharacterBehaviour.h"
#include "game/world/input/IInputSystem.h"
#include "game/world/room/IOScrollingObject.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/objects/IObject.h"
#include "game/world/surfaces/IEMainGround.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace wobo;

constexpr int kColumns = 100;
constexpr float kSpacingX = 0.6f;
constexpr float kSpacingY = 0.8f;
constexpr float kLeft = -30.0f;
constexpr float kBottom = -2.5f;

// A fresh engine on a temporary data folder with a room of n toys in rows of 100 over 60 units, each
// with its main box, touch collider and interactee collider, standing on a main ground. A finger
// meets the same few toys whatever the size of the room; only the room grows.
class BusyRoom {
public:
    explicit BusyRoom(int objects, bool withPeople = false) {
        char folder[] = "/tmp/wobo-world-bench-XXXXXX";
        dataDir_ = mkdtemp(folder) ? folder : "/tmp/wobo-world-bench";
        // One empty scene to build the room in.
        const std::filesystem::path bundle = std::filesystem::path(dataDir_) / "content/bundles/bench";
        std::filesystem::create_directories(bundle);
        if (withPeople) {
            // The packaged people, templates, pictures' table and animator, as the game has them.
            std::filesystem::create_symlink(std::filesystem::path(WOBO_SOURCE_DIR) / "content/bundles/characters",
                                            bundle.parent_path() / "characters");
            std::ofstream(bundle.parent_path() / "bundles.json") << R"({"bundles": ["bench", "characters"]})";
        } else {
            std::ofstream(bundle.parent_path() / "bundles.json") << R"({"bundles": ["bench"]})";
        }
        std::ofstream(bundle / "manifest.json")
            << R"({"name": "bench", "scenes": true, "assets": {"0123456789abcdef0123456789abcdef": "Bench.scene.json"}})";
        std::ofstream(bundle / "Bench.scene.json") << R"({"name": "Bench", "objects": []})";
        engine::EngineConfig config;
        config.dataDir = dataDir_ + "/data";
        config.contentDir = dataDir_ + "/content";
        engine_ = std::make_unique<engine::Engine>(config);
        engine::RegisterAllEngineTypes();
        RegisterGameTypes();
        engine_->scenes().LoadScene("Bench");

        const int rows = (objects + kColumns - 1) / kColumns;
        const float height = 10.0f + kSpacingY * static_cast<float>(rows);
        engine::GameObject* root = engine::GameObject::Create("Room");
        root->AddComponent<engine::BoxCollider2D>()->size = {80, 2.0f * height};
        engine::GameObject* cameraObject = engine::GameObject::CreateChild("Main Camera", root->transform());
        cameraObject->transform()->SetLocalPosition({0, 0, -50});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographicSize = 5.0f;
        engine::GameObject* groundObject = engine::GameObject::CreateChild("Ground", root->transform());
        groundObject->transform()->SetPosition({0.0f, -4.0f, 10.0f});
        groundObject->AddComponent<engine::BoxCollider2D>()->size = {80, 2.0f};
        groundObject->AddComponent<IEMainGround>();
        // The room finds its ground when it wakes, so the ground goes on first.
        root->SetActive(false);
        room = root->AddComponent<InteractiveSystem>();
        root->SetActive(true);
        room->StartRoutine(room->OnSceneLoaded(std::make_shared<engine::Json>(engine::Json::object())));
        for (int i = 0; i < objects; ++i) {
            engine::GameObject* go = engine::GameObject::CreateChild("Toy " + std::to_string(i), root->transform());
            go->transform()->SetPosition(At(i % kColumns, i / kColumns));
            go->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
            IObject* toy = go->AddComponent<IObject>();
            toy->SetISystem(room);
            toys.push_back(toy);
        }
        // The first query builds every shape; the figures are of a room already in use.
        router()->OverlappingListeners({0.0f, 0.0f});
    }
    ~BusyRoom() {
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

    static engine::Vector3 At(int column, int row) {
        return {kLeft + kSpacingX * static_cast<float>(column), kBottom + kSpacingY * static_cast<float>(row), 0.0f};
    }

    engine::Vector2 Screen(engine::Vector2 world) const {
        const engine::Vector3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }

    // Points over toys of the bottom row, a finger's width apart.
    static std::vector<engine::Vector2> TouchPoints() {
        std::vector<engine::Vector2> points;
        for (int column = 5; column < kColumns; column += 6) {
            const engine::Vector3 p = At(column, 0);
            points.push_back({p.x + 0.1f, p.y + 0.2f});
        }
        return points;
    }

    IInputSystem* router() const { return room->InputSystem(); }

    InteractiveSystem* room = nullptr;
    engine::Camera* camera = nullptr;
    std::vector<IObject*> toys;

private:
    // The room's log lines stay out of the figures.
    engine::LogCapture quiet_;
    std::string dataDir_;
    std::unique_ptr<engine::Engine> engine_;
};

engine::PointerEventData Pointer(engine::Vector2 screen, engine::Vector2 delta) {
    engine::PointerEventData data;
    data.pointerId = 1;
    data.position = screen;
    data.pressPosition = screen;
    data.delta = delta;
    return data;
}

void RoomSizes(benchmark::internal::Benchmark* b) {
    b->ArgName("objects")->Arg(100)->Arg(1000)->Arg(5000);
}

// Time measured around one call only, so what sets each iteration up stays out of the figure.
template <typename F> double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A pressed toy's lift and a dropped one's fall wait on the clock, which these loops never advance;
// the bottom row's routines are stopped now and then so they do not pile up.
bool SettleDue(int64_t iteration) {
    return iteration % 256 == 0;
}
void Settle(BusyRoom& busy) {
    for (size_t i = 0; i < busy.toys.size() && i < static_cast<size_t>(kColumns); ++i)
        busy.toys[i]->StopAllRoutines();
}

// The room's frame: every registered object's update on a snapshot, then the scroller and the camera.
void BM_RoomFramePass(benchmark::State& state) {
    BusyRoom busy(static_cast<int>(state.range(0)));
    for (auto _ : state)
        busy.room->IUpdate();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoomFramePass)->Apply(RoomSizes);

// What a finger lands on: the touch colliders under a point, through the physics world's tree.
void BM_TouchQuery(benchmark::State& state) {
    BusyRoom busy(static_cast<int>(state.range(0)));
    const std::vector<engine::Vector2> points = BusyRoom::TouchPoints();
    size_t next = 0, found = 0;
    for (auto _ : state) {
        const std::vector<engine::Ref<IObject>> hits = busy.router()->OverlappingListeners(points[next]);
        found += hits.size();
        next = next + 1 == points.size() ? 0 : next + 1;
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TouchQuery)->Apply(RoomSizes);

// The same answer found by testing every touch collider of the room in turn.
void BM_BruteForceTouch(benchmark::State& state) {
    BusyRoom busy(static_cast<int>(state.range(0)));
    const std::vector<engine::Vector2> points = BusyRoom::TouchPoints();
    const uint32_t touchable = engine::Layers::GetMask({"Layer_Touchable"});
    std::vector<std::pair<engine::Collider2D*, engine::Ref<IObject>>> listeners;
    for (const auto& [id, object] : busy.room->TouchColliders())
        listeners.emplace_back(object->TouchCollider(), object);
    size_t next = 0, found = 0;
    for (auto _ : state) {
        std::vector<engine::Ref<IObject>> hits;
        for (const auto& [collider, object] : listeners)
            if ((touchable & (1u << collider->layer())) && collider->OverlapPoint(points[next]) && object.IsAlive())
                hits.push_back(object);
        if (busy.room->Scroller())
            hits.emplace_back(busy.room->Scroller());
        found += hits.size();
        next = next + 1 == points.size() ? 0 : next + 1;
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BruteForceTouch)->Apply(RoomSizes);

// A finger landing on a toy: the touch query, the toy taking the pointer and lifting, and its first
// hover query. The release that readies the next press is not timed.
void BM_Press(benchmark::State& state) {
    BusyRoom busy(static_cast<int>(state.range(0)));
    const std::vector<engine::Vector2> points = BusyRoom::TouchPoints();
    size_t next = 0;
    int64_t iteration = 0;
    for (auto _ : state) {
        const engine::Vector2 screen = busy.Screen(points[next]);
        state.SetIterationTime(Seconds([&] { busy.room->OnPointerDown(Pointer(screen, {})); }));
        busy.room->OnPointerUp(Pointer(screen, {}));
        next = next + 1 == points.size() ? 0 : next + 1;
        if (SettleDue(++iteration))
            Settle(busy);
    }
}
BENCHMARK(BM_Press)->Apply(RoomSizes)->UseManualTime();

// The same press of a toy just taken from a palette, which sends no selection event: the press
// without the analytics line written to its file.
void BM_PressFromPalette(benchmark::State& state) {
    BusyRoom busy(static_cast<int>(state.range(0)));
    const std::vector<engine::Vector2> points = BusyRoom::TouchPoints();
    size_t next = 0;
    int64_t iteration = 0;
    for (auto _ : state) {
        const engine::Vector2 screen = busy.Screen(points[next]);
        for (engine::Ref<IObject>& toy : busy.router()->OverlappingListeners(points[next]))
            toy->IsGeneratedFromPalette = true;
        state.SetIterationTime(Seconds([&] { busy.room->OnPointerDown(Pointer(screen, {})); }));
        busy.room->OnPointerUp(Pointer(screen, {}));
        next = next + 1 == points.size() ? 0 : next + 1;
        if (SettleDue(++iteration))
            Settle(busy);
    }
}
BENCHMARK(BM_PressFromPalette)->Apply(RoomSizes)->UseManualTime();

// A whole gesture: a finger lands on a toy, drags it 60 times and lets go.
void BM_PressDragRelease(benchmark::State& state) {
    BusyRoom busy(static_cast<int>(state.range(0)));
    const std::vector<engine::Vector2> points = BusyRoom::TouchPoints();
    size_t next = 0;
    int64_t iteration = 0;
    for (auto _ : state) {
        const engine::Vector2 start = busy.Screen(points[next]);
        busy.room->OnPointerDown(Pointer(start, {}));
        for (int i = 1; i <= 60; ++i)
            busy.room->OnDrag(Pointer(start + engine::Vector2{2.0f * static_cast<float>(i), 0}, {2, 0}));
        busy.room->OnPointerUp(Pointer(start + engine::Vector2{120, 0}, {}));
        next = next + 1 == points.size() ? 0 : next + 1;
        if (SettleDue(++iteration)) {
            state.PauseTiming();
            Settle(busy);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * 62);
}
BENCHMARK(BM_PressDragRelease)->Apply(RoomSizes);

// A dragged toy let go over its neighbours: what lies under it is asked to take it, then the ground
// does. The press and drag before it are not timed.
void BM_Drop(benchmark::State& state) {
    BusyRoom busy(static_cast<int>(state.range(0)));
    const std::vector<engine::Vector2> points = BusyRoom::TouchPoints();
    size_t next = 0;
    int64_t iteration = 0;
    for (auto _ : state) {
        const engine::Vector2 start = busy.Screen(points[next]);
        busy.room->OnPointerDown(Pointer(start, {}));
        // Far enough for a drag, not a tap.
        busy.room->OnDrag(Pointer(start + engine::Vector2{20, 0}, {20, 0}));
        state.SetIterationTime(Seconds([&] { busy.room->OnPointerUp(Pointer(start + engine::Vector2{20, 0}, {})); }));
        next = next + 1 == points.size() ? 0 : next + 1;
        if (SettleDue(++iteration))
            Settle(busy);
    }
}
BENCHMARK(BM_Drop)->Apply(RoomSizes)->UseManualTime();

// The same room of 1,000 toys with 20 people standing among the bottom row, as a child leaves them
// after pulling them out of the character palette.
constexpr int kPeople = 20;
struct PeopleRoom {
    PeopleRoom() : busy(1000, true) {
        // The seven ready-made people in turn, each a whole figure: parts, states and animator. The
        // bundle holds things to wear too; only templates of people are taken.
        std::vector<engine::GameObject*> figures;
        for (const std::string& guid : PeopleTemplates())
            if (engine::GameObject* made = engine::SceneManager::Current()->LoadTemplate(guid);
                made && made->GetComponent<CharacterBehaviour>())
                figures.push_back(made);
        for (int i = 0; i < kPeople && !figures.empty(); ++i) {
            engine::GameObject* go = engine::Instantiate(*figures[static_cast<size_t>(i) % figures.size()],
                                                         busy.room->transform());
            const engine::Vector3 at = BusyRoom::At(2 + 5 * i, 0);
            go->transform()->SetPosition({at.x, at.y + 0.5f, at.z});
            CharacterBehaviour* person = go->GetComponent<CharacterBehaviour>();
            person->SetISystem(busy.room);
            people.push_back(person);
        }
        busy.router()->OverlappingListeners({0.0f, 0.0f});
    }
    // The GUIDs of the people's templates in the packaged bundle's table.
    static std::vector<std::string> PeopleTemplates() {
        std::ifstream in(std::filesystem::path(WOBO_SOURCE_DIR) / "content/bundles/characters/manifest.json");
        std::vector<std::string> out;
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::optional<engine::Json> manifest = engine::ParseJson(text);
        const engine::Json* assets = manifest ? engine::FindMember(*manifest, "assets") : nullptr;
        if (!assets || !assets->is_object())
            return out;
        for (const auto& [guid, path] : assets->items())
            if (path.get<std::string>().ends_with(".template.json"))
                out.push_back(guid);
        return out;
    }
    // Over a person, then over a toy beside it, in turn.
    std::vector<engine::Vector2> TouchPoints() const {
        std::vector<engine::Vector2> points;
        for (int i = 0; i < kPeople; ++i) {
            const engine::Vector3 person = BusyRoom::At(2 + 5 * i, 0);
            points.push_back({person.x, person.y + 0.6f});
            const engine::Vector3 toy = BusyRoom::At(4 + 5 * i, 0);
            points.push_back({toy.x + 0.1f, toy.y + 0.2f});
        }
        return points;
    }
    void Settle() {
        ::Settle(busy);
        for (CharacterBehaviour* person : people)
            person->StopAllRoutines();
    }
    BusyRoom busy;
    std::vector<CharacterBehaviour*> people;
};

// A finger landing among them, on a person or on a toy in turn, each press written to the analytics file
// as a child's would be; the release is not timed. The room's frame with its people is characters_bench's.
void BM_PeopleRoomPress(benchmark::State& state) {
    PeopleRoom room;
    const std::vector<engine::Vector2> points = room.TouchPoints();
    size_t next = 0;
    int64_t iteration = 0;
    for (auto _ : state) {
        const engine::Vector2 screen = room.busy.Screen(points[next]);
        state.SetIterationTime(Seconds([&] { room.busy.room->OnPointerDown(Pointer(screen, {})); }));
        room.busy.room->OnPointerUp(Pointer(screen, {}));
        next = next + 1 == points.size() ? 0 : next + 1;
        if (SettleDue(++iteration))
            room.Settle();
    }
}
BENCHMARK(BM_PeopleRoomPress)->UseManualTime();

} // namespace
