#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/EngineTypes.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "game/GameTypes.h"
#include "game/core/assets/AssetLoader.h"
#include "game/world/input/IInputSystem.h"
#include "game/world/room/IOScrollingObject.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/objects/IObject.h"
#include "game/world/surfaces/IEMainGround.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace wobo::test {

// An object that counts the calls the room makes on it and can be told to throw, take the back key
// or run something while it updates.
struct CountingObject : IObject {
    int inits = 0;
    int registered = 0;
    int unregistered = 0;
    int playInits = 0;
    int createInits = 0;
    int updates = 0;
    int backs = 0;
    int taps = 0;
    int releases = 0;
    bool throwOnInit = false;
    bool takesBack = false;
    std::function<void()> onUpdate;
    std::function<void()> onBack;

    void Init() override {
        ++inits;
        if (throwOnInit)
            throw std::runtime_error("broken template");
        IObject::Init();
        id = ID::SIMPLE;
    }
    void OnRegistered() override {
        ++registered;
        IObject::OnRegistered();
    }
    void OnUnRegistered() override {
        ++unregistered;
        IObject::OnUnRegistered();
    }
    void InitInPlayMode() override { ++playInits; }
    void InitInCreateMode() override { ++createInits; }
    void IUpdate() override {
        ++updates;
        if (onUpdate)
            onUpdate();
        IObject::IUpdate();
    }
    bool OnBackButton() override {
        ++backs;
        if (onBack)
            onBack();
        return takesBack;
    }
    bool OnTap(engine::Vector2, int) override {
        ++taps;
        return true;
    }
    void OnReleased() override {
        ++releases;
        IObject::OnReleased();
    }
};

// A room built in code: a box of the given width, a camera of orthographic size 5 at (0, 0, -50), a
// main ground whose floor band runs from y -5 to -3, on a 1280 x 720 screen (a view 17.8 wide and 10 high).
class WorldTest : public engine::test::HeadlessEngine {
protected:
    void SetUp() override {
        HeadlessEngine::SetUp();
        WriteBundle("world", {{"World.scene.json", SceneText("World", {})}});
        RestartEngine();
        engine::RegisterAllEngineTypes();
        RegisterGameTypes();
        ASSERT_NE(engine().scenes().LoadScene("World"), nullptr);
    }

    InteractiveSystem* MakeRoom(float width = 40.0f, std::vector<float> levels = {}) {
        root = engine::GameObject::Create("Room");
        engine::BoxCollider2D* box = root->AddComponent<engine::BoxCollider2D>();
        box->size = {width, 40.0f};
        engine::GameObject* cameraObject = engine::GameObject::CreateChild("Main Camera", root->transform());
        cameraObject->transform()->SetLocalPosition({0.0f, levels.empty() ? 0.0f : levels.front(), -50.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographicSize = 5.0f;
        engine::GameObject* groundObject = engine::GameObject::CreateChild("Ground", root->transform());
        groundObject->transform()->SetPosition({0.0f, -4.0f, 10.0f});
        groundObject->AddComponent<engine::BoxCollider2D>()->size = {width, 2.0f};
        ground = groundObject->AddComponent<IEMainGround>();
        // The room reads its levels when it is made, so they go on before it.
        engine::GameObject* holder = root;
        holder->SetActive(false);
        room = root->AddComponent<InteractiveSystem>();
        room->SetCameraLevels(std::move(levels));
        holder->SetActive(true);
        return room;
    }

    CountingObject* MakeObject(const std::string& name, engine::Vector3 position, engine::Vector2 size = {1, 1},
                               bool join = true) {
        engine::GameObject* go = engine::GameObject::CreateChild(name, root->transform());
        go->transform()->SetPosition(position);
        go->AddComponent<engine::BoxCollider2D>()->size = size;
        CountingObject* object = go->AddComponent<CountingObject>();
        if (join)
            object->SetISystem(room);
        return object;
    }

    void LoadRoom(engine::Json node = engine::Json::object()) {
        room->StartRoutine(room->OnSceneLoaded(std::make_shared<engine::Json>(std::move(node))));
    }

    // The engine starts again on the content written so far, loads these bundles and makes the room.
    void RestartWithBundles(std::vector<std::string> bundles) {
        RestartEngine();
        engine::RegisterAllEngineTypes();
        RegisterGameTypes();
        ASSERT_NE(engine().scenes().LoadScene("World"), nullptr);
        AssetLoader* loader = engine::GameObject::Create("Assets")->AddComponent<AssetLoader>();
        loader->requiredAssetBundles = std::move(bundles);
        loader->Init();
        Step(2);
        ASSERT_TRUE(loader->AllBundlesLoaded());
        MakeRoom();
    }

    void Leave() {
        room->StartRoutine(room->OnSceneUnload());
        Step();
    }

    // The room is left and made again from scratch, as a second visit does.
    void Revisit(engine::Json node) {
        engine::Destroy(root);
        Step();
        MakeRoom();
        LoadRoom(std::move(node));
    }

    IOScrollingObject* scroller() { return room->Scroller(); }
    IInputSystem* router() { return room->InputSystem(); }

    engine::Vector2 ScreenOf(engine::Vector2 world) {
        const engine::Vector3 s = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
        return {s.x, s.y};
    }

    // A pointer event as the event system hands it over.
    static engine::PointerEventData Pointer(int id, engine::Vector2 screen, engine::Vector2 delta = {}) {
        engine::PointerEventData data;
        data.pointerId = id;
        data.position = screen;
        data.pressPosition = screen;
        data.delta = delta;
        return data;
    }

    // Through the engine's input, one event a frame, as a finger gives them.
    void Press(int id, engine::Vector2 screen) {
        engine().input().QueuePointer(engine::PointerPhase::Down, id, screen);
        Step();
    }
    void Move(int id, engine::Vector2 screen) {
        engine().input().QueuePointer(engine::PointerPhase::Move, id, screen);
        Step();
    }
    void Lift(int id, engine::Vector2 screen) {
        engine().input().QueuePointer(engine::PointerPhase::Up, id, screen);
        Step();
    }

    engine::GameObject* root = nullptr;
    engine::Camera* camera = nullptr;
    IEMainGround* ground = nullptr;
    InteractiveSystem* room = nullptr;
};

} // namespace wobo::test
