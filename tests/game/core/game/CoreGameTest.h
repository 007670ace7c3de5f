/*
 * Sets up a small running game for tests of the game manager and the scene loader. The fixture
 * writes a bundle of tiny scenes, restarts the engine over it, registers the types, loads the
 * first scene and then creates the manager and loader in code. Tests ask for a scene, step frames
 * until the loader is idle and read the active scene's name. The room in the bundle is a recording
 * one, so what reached it can be counted.
 */
#pragma once

#include "engine/object/TypeRegistry.h"
#include "engine/platform/EngineTypes.h"
#include "game/GameTypes.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/game/GameManager.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/core/scenes/SceneBuilder.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <string>
#include <utility>
#include <vector>

namespace wobo::test {

// A room root that records what the loader and the game manager asked of it.
struct RecordingRoom : InteractiveSystem {
    bool takesBack = false;
    int pauses = 0;
    int loads = 0;
    int unloads = 0;
    bool OnBackButton() override { return takesBack; }
    // Counts only the calls that pause; a call with false leaves the number as it is.
    void OnApplicationPause(bool paused) override { pauses += paused ? 1 : 0; }
    engine::Routine OnSceneLoaded(ConfigNode) override {
        ++loads;
        co_return;
    }
    engine::Routine OnSceneUnload() override {
        ++unloads;
        co_return;
    }
};

// A fresh engine with the game's types, a bundle of small scenes, and the persistent game manager
// and scene loader made in code, as the first scene would hold them.
class CoreGameTest : public engine::test::HeadlessEngine {
protected:
    void SetUp() override {
        HeadlessEngine::SetUp();
        std::vector<std::pair<std::string, std::string>> files = {
            {"Boot.scene.json", SceneText("Boot", {"Intro"})},
            {"HomeScreen.scene.json", SceneText("HomeScreen", {"Home"})},
            {"MoreAppsScenesNew.scene.json", SceneText("MoreAppsScenesNew", {"Page"})},
            {"LevelSelectionScene.scene.json", SceneText("LevelSelectionScene", {"Town"})},
            {"Room.scene.json", RoomScene("Room")},
        };
        // Added last, so the guids of the scenes above keep their places.
        for (auto& extra : ExtraContent())
            files.push_back(extra);
        guids = WriteBundle("core", files);
        RestartEngine();
        engine::RegisterAllEngineTypes();
        RegisterGameTypes();
        // Has to come before a room is loaded: RoomScene writes this very name as the component's
        // type, and the scene is built from that text.
        engine::TypeRegistry::Instance().Register<RecordingRoom>("RecordingRoom").Base<InteractiveSystem>();
        ASSERT_NE(engine().scenes().LoadScene("Boot"), nullptr);

        engine::GameObject* managerObject = engine::GameObject::Create("GameManager");
        manager = managerObject->AddComponent<GameManager>();
        exitPanel = engine::GameObject::CreateChild("ExitPanel", managerObject->transform());
        exitPanel->SetActive(false);
        manager->exitDialogPanel = exitPanel;

        engine::GameObject* loaderObject = engine::GameObject::Create("SceneBuilder");
        loaderObject->AddComponent<AssetLoader>();
        builder = loaderObject->AddComponent<SceneBuilder>();
        Step();
    }

    virtual std::vector<std::pair<std::string, std::string>> ExtraContent() { return {}; }

    static std::string RoomScene(const std::string& name) {
        engine::Json root = {{"name", "RoomRoot"}, {"components", engine::Json::array({{{"type", "RecordingRoom"}}})}};
        return engine::DumpJson(engine::Json{{"name", name}, {"objects", engine::Json::array({root})}}, 2);
    }

    // Requests the change and steps until the loader is idle again; false when it never got there.
    bool LoadAndWait(const std::string& sceneName, ConfigNode node = nullptr, int maxFrames = 600) {
        // A refused request leaves the loader idle, so this returns true at once without a change
        // of scene; callers compare ActiveScene when that matters.
        GameManager::LoadScene(sceneName, std::move(node));
        return WaitIdle(maxFrames);
    }
    bool WaitIdle(int maxFrames = 600) {
        for (int i = 0; i < maxFrames && builder->isLoading; ++i)
            Step();
        return !builder->isLoading;
    }
    std::string ActiveScene() {
        engine::Scene* scene = engine().scenes().GetActiveScene();
        return scene ? scene->name() : "";
    }

    std::vector<std::string> guids;
    // Plain pointers that do not keep their objects alive: once a test destroys the loader's
    // object, builder and WaitIdle must not be used.
    GameManager* manager = nullptr;
    SceneBuilder* builder = nullptr;
    engine::GameObject* exitPanel = nullptr;
};

} // namespace wobo::test
