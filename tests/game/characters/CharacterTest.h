/*
 * Builds the ground the character tests stand on: a loaded room, and people assembled object by
 * object with their components wired together by hand. SetUp has to finish before MakePerson is
 * called, since a person hangs under the room's root and joins the room. MakePerson works from the
 * body outwards (figure and animator, states and their manager, then head, mouth and hands) and
 * hands the finished body to the room as its last step. The small static helpers are shared with
 * fixtures that derive from this one, which build other characters out of the same pieces.
 */
#pragma once

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/characters/behaviour/CharacterBehaviour.h"
#include "game/characters/behaviour/CharacterHand.h"
#include "game/characters/behaviour/CharacterHead.h"
#include "game/characters/behaviour/CharacterMouth.h"
#include "game/characters/states/CharacterState.h"
#include "game/characters/states/CharacterStateSleep.h"
#include "game/characters/states/StateManager.h"
#include "tests/game/world/WorldTemplateTest.h"

#include <string>
#include <vector>

namespace wobo::test {

// A room with things to hold, eat and sit on, and people built in code the way a character template
// is: a standing box, four states, two hands, a head with a mouth, and an animator with the two
// holding layers.
class CharacterTest : public WorldTemplateTest {
protected:
    std::vector<TemplateDef> Templates() override {
        // These names are the keys by which tests create objects and look up template GUIDs. Of
        // the five, the apple is the eatable one and the chair carries its seat settings along.
        return {{"Cup", "IOSimple", {0.6f, 0.7f}},
                {"Ball", "IOSimple", {1.0f, 1.0f}},
                {"Apple", "IOEatable", {0.6f, 0.65f}, {{"eatableColor", "E8604CFF"}}},
                {"Chair", "IOChair", {1.3f, 2.0f}, {{"restPoint", {0.0f, -0.05f, -0.2f}}, {"chairBaseLine", -0.1f}}},
                {"Sparkle", "IOSimple", {0.2f, 0.2f}}};
    }

    void SetUp() override {
        WorldTemplateTest::SetUp();
        MakeRoom();
        LoadRoom();
        Step(2);
    }

    // Plain pointers into the parts of one person. They own nothing and are of no use once the
    // person's object is destroyed.
    struct Person {
        CharacterBehaviour* body = nullptr;
        CharacterHand* left = nullptr;
        CharacterHand* right = nullptr;
        CharacterHead* head = nullptr;
        CharacterMouth* mouth = nullptr;
    };

    // The position is set after parenting and is local, so it counts from the parent and not from
    // the room.
    static engine::GameObject* Child(const std::string& name, engine::Transform* parent, engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::CreateChild(name, parent);
        go->transform()->SetLocalPosition(at);
        return go;
    }

    static engine::BoxCollider2D* Box(engine::GameObject* go, engine::Vector2 size, engine::Vector2 offset = {}) {
        engine::BoxCollider2D* box = go->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        box->offset = offset;
        return box;
    }

    // Makes a state on its own child object with its own shape. The shape starts disabled, so that
    // the shapes of several states do not take touches together; the state keeps it as
    // touchCollider.
    template <class State>
    static State* MakeState(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                            engine::Vector2 offset) {
        engine::GameObject* go = Child(name, parent, {0, 0, 0});
        engine::BoxCollider2D* shape = Box(go, size, offset);
        shape->SetEnabled(false);
        State* state = go->AddComponent<State>();
        state->touchCollider = shape;
        return state;
    }

    // A person standing with its pelvis at the position; it joins the room when join is set.
    Person MakePerson(const std::string& name, engine::Vector3 at, CharacterType type = CharacterType::Adult,
                      bool join = true) {
        Person p;
        engine::GameObject* go = Child(name, root->transform(), {0, 0, 0});
        // The object is created at its parent's origin and then moved in world space, so the
        // position means the same wherever the root lies.
        go->transform()->SetPosition(at);
        Box(go, {1.5f, 3.45f}, {0.0f, 0.72f});
        p.body = go->AddComponent<CharacterBehaviour>();
        p.body->characterType = type;
        p.body->prefabGuid = "0123456789abcdef0123456789abcdef";
        engine::GameObject* figure = Child("Figure", go->transform(), {0, 0, 0});
        engine::Animator* animator = figure->AddComponent<engine::Animator>();
        animator->LoadController(ControllerJson());
        p.body->animator = animator;

        // The states are told apart by the names of their objects, which tests compare with
        // CurrentStateName().
        std::vector<engine::Ref<IState>> states;
        states.emplace_back(MakeState<CharacterState>("Stand", go->transform(), {1.5f, 3.45f}, {0.0f, 0.72f}));
        states.emplace_back(MakeState<CharacterState>("Sit", go->transform(), {1.5f, 3.0f}, {0.0f, 0.95f}));
        // The lying shape is the standing one turned a quarter to the left: size 1.5 by 3.45
        // becomes 3.45 by 1.5, and the offset (0, 0.72) becomes (-0.72, 0).
        CharacterStateSleep* sleep =
            MakeState<CharacterStateSleep>("Sleep", go->transform(), {3.45f, 1.5f}, {-0.72f, 0.0f});
        states.emplace_back(sleep);
        states.emplace_back(MakeState<CharacterState>("Trampoline", go->transform(), {1.5f, 3.45f}, {0.0f, 0.72f}));
        StateManager* manager = go->AddComponent<StateManager>();
        manager->character = p.body;
        manager->IStates = states;
        p.body->stateManager = manager;

        // The head box is 1.3 high around a point 1.8 above the pelvis, so it covers 1.15 to 2.45
        // and ends level with the top of the standing box (0.72 + 1.725 = 2.445).
        engine::GameObject* head = Child("Head", go->transform(), {0.0f, 1.8f, -0.1f});
        Box(head, {1.3f, 1.3f});
        p.head = head->AddComponent<CharacterHead>();
        engine::GameObject* mouth = Child("Mouth", head->transform(), {0.0f, -0.35f, -0.2f});
        Box(mouth, {0.5f, 0.4f});
        p.mouth = mouth->AddComponent<CharacterMouth>();
        engine::GameObject* left = Child("LeftHand", go->transform(), {1.3f, 0.2f, -0.3f});
        Box(left, {0.4f, 0.4f});
        p.left = left->AddComponent<CharacterHand>();
        p.left->isLeftHand = true;
        engine::GameObject* right = Child("RightHand", go->transform(), {-1.3f, 0.2f, -0.3f});
        Box(right, {0.4f, 0.4f});
        p.right = right->AddComponent<CharacterHand>();
        // The parts are listed before the body joins the room, so that it is complete by then.
        // With join unset the person is built just the same but left outside the room.
        p.body->parts = {p.left, p.right, p.head, p.mouth};
        p.body->headTransform = head->transform();
        if (join)
            p.body->SetISystem(room);
        return p;
    }

    static engine::Json ControllerJson() {
        // Both holding layers start at weight 0, so they do not show until something raises them.
        engine::Json hold = {{"name", "Hold"}};
        return {{"parameters", engine::Json::array({{{"name", "offset"}, {"type", "float"}},
                                                    {{"name", "idle"}, {"type", "trigger"}},
                                                    {{"name", "idle2"}, {"type", "trigger"}},
                                                    {{"name", "sit"}, {"type", "trigger"}},
                                                    {{"name", "sleep-left"}, {"type", "trigger"}},
                                                    {{"name", "sleep-right"}, {"type", "trigger"}},
                                                    {{"name", "sleep-vertical"}, {"type", "trigger"}}})},
                {"layers",
                 engine::Json::array(
                     {{{"name", "Base"}, {"states", engine::Json::array({{{"name", "Idle"}}, {{"name", "idle"}}})}},
                      {{"name", "LeftHand"}, {"weight", 0}, {"states", {hold}}},
                      {{"name", "RightHand"}, {"weight", 0}, {"states", {hold}}}})}};
    }

    // The room file's "items", as the room would write them now.
    engine::Json Items() { return room->ExportJSON()["items"]; }

    // Hands an object over as a drop on the entity does.
    static bool Drop(IObject* object, IEntity* onto) { return object->OnHandleInteractor(onto); }
};

} // namespace wobo::test
