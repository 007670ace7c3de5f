#pragma once

#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/world/room/InteractiveSystem.h"
#include "tests/game/core/game/CoreGameTest.h"

#include <string>
#include <utility>
#include <vector>

namespace wobo::test {

// The game manager and the scene loader over a bundle of selection scenes and rooms named as the
// selection items name them; MakeRoom gives the current scene an interactive system to join.
class SelectionTest : public CoreGameTest {
protected:
    std::vector<std::pair<std::string, std::string>> ExtraContent() override {
        std::vector<std::pair<std::string, std::string>> files;
        for (const char* room : {"Kitchen_MH", "Garden", "TestRoom", "CharacterCreator", "ObjectCreator"})
            files.emplace_back(std::string(room) + ".scene.json", RoomScene(room));
        for (const char* selection : {"Selection", "TownHandlerSelection", "Castle"})
            files.emplace_back(std::string(selection) + ".scene.json", SceneText(selection, {"Root"}));
        return files;
    }

    // Opens a plain selection scene with node as its configuration.
    void OpenSelection(engine::Json node = engine::Json::object()) {
        ASSERT_TRUE(LoadAndWait("Selection", std::make_shared<engine::Json>(std::move(node))));
        ASSERT_EQ(ActiveScene(), "Selection");
    }

    // A room root in the current scene: a camera of size 5 on a 1280 x 720 screen (a view 17.8 wide).
    InteractiveSystem* MakeRoom() {
        engine::GameObject* root = engine::GameObject::Create("Room");
        root->AddComponent<engine::BoxCollider2D>()->size = {40.0f, 20.0f};
        engine::GameObject* eye = engine::GameObject::CreateChild("Main Camera", root->transform());
        eye->transform()->SetLocalPosition({0.0f, 0.0f, -50.0f});
        eye->AddComponent<engine::Camera>()->orthographicSize = 5.0f;
        return root->AddComponent<InteractiveSystem>();
    }

    // A component made on an inactive object, so that its creation step sees the fields set.
    template <typename T, typename Setup>
    T* Make(const std::string& name, Setup setup, engine::Transform* parent = nullptr) {
        engine::GameObject* go =
            parent ? engine::GameObject::CreateChild(name, parent) : engine::GameObject::Create(name);
        go->SetActive(false);
        go->AddComponent<engine::BoxCollider2D>()->size = {2.0f, 2.0f};
        T* component = go->AddComponent<T>();
        setup(*component);
        go->SetActive(true);
        return component;
    }
};

} // namespace wobo::test
