// Costs of a busy room: touch routing and the per-frame pass over 500 registered objects. Run from a
// release build:
//   cmake --preset release && cmake --build --preset release --target world_bench
//   build/release/bench/world_bench
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Engine.h"
#include "engine/platform/EngineTypes.h"
#include "engine/render/Camera.h"
#include "game/GameTypes.h"
#include "game/core/input/IInputSystem.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/world/objects/IObject.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace wobo;

constexpr int kObjects = 500;

// A fresh engine on a temporary data folder with a room of 500 objects in a grid over 60 x 8 units.
class BusyRoom {
public:
    BusyRoom() {
        char folder[] = "/tmp/wobo-world-bench-XXXXXX";
        dataDir_ = mkdtemp(folder) ? folder : "/tmp/wobo-world-bench";
        // One empty scene to build the room in.
        const std::filesystem::path bundle = std::filesystem::path(dataDir_) / "content/bundles/bench";
        std::filesystem::create_directories(bundle);
        std::ofstream(bundle.parent_path() / "bundles.json") << R"({"bundles": ["bench"]})";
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

        engine::GameObject* root = engine::GameObject::Create("Room");
        root->AddComponent<engine::BoxCollider2D>()->size = {80, 40};
        engine::GameObject* cameraObject = engine::GameObject::CreateChild("Main Camera", root->transform());
        cameraObject->transform()->SetLocalPosition({0, 0, -50});
        camera = cameraObject->AddComponent<engine::Camera>();
        room = root->AddComponent<InteractiveSystem>();
        room->StartRoutine(room->OnSceneLoaded(std::make_shared<engine::Json>(engine::Json::object())));
        for (int i = 0; i < kObjects; ++i) {
            engine::GameObject* go = engine::GameObject::CreateChild("Toy " + std::to_string(i), root->transform());
            go->transform()->SetPosition(
                {-30.0f + 0.6f * static_cast<float>(i % 100), -4.5f + 0.8f * static_cast<float>(i / 100), 0});
            go->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
            go->AddComponent<IObject>()->SetISystem(room);
        }
    }
    ~BusyRoom() {
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

    engine::Vector2 Screen(engine::Vector2 world) const {
        const engine::Vector3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }

    InteractiveSystem* room = nullptr;
    engine::Camera* camera = nullptr;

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

// A finger lands on a toy among 500, drags it 60 times and lets go.
void BM_TouchRoutingAmong500Objects(benchmark::State& state) {
    BusyRoom busy;
    const engine::Vector2 start = busy.Screen({0.0f, -4.5f});
    for (auto _ : state) {
        busy.room->OnPointerDown(Pointer(start, {}));
        for (int i = 1; i <= 60; ++i)
            busy.room->OnDrag(Pointer(start + engine::Vector2{2.0f * static_cast<float>(i), 0}, {2, 0}));
        busy.room->OnPointerUp(Pointer(start + engine::Vector2{120, 0}, {}));
    }
    state.SetItemsProcessed(state.iterations() * 62);
}
BENCHMARK(BM_TouchRoutingAmong500Objects);

// The room's frame: every registered object's update on a snapshot, then the scroller and the camera.
void BM_FramePassOf500Objects(benchmark::State& state) {
    BusyRoom busy;
    for (auto _ : state)
        busy.room->IUpdate();
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_FramePassOf500Objects);

} // namespace
