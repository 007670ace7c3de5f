// A room of 1,000 toys and 20 people: the room's frame pass (the people lean, their hands ease their
// layers) and a press on a person among them. Run from a release build:
//   cmake --preset release && cmake --build --preset release --target world_bench
//   build/release/bench/world_bench --benchmark_filter=People
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Engine.h"
#include "engine/platform/EngineTypes.h"
#include "engine/render/Camera.h"
#include "game/GameTypes.h"
#include "game/characters/behaviour/BodyPart.h"
#include "game/characters/behaviour/CharacterBehaviour.h"
#include "game/characters/behaviour/CharacterHand.h"
#include "game/characters/behaviour/CharacterHead.h"
#include "game/characters/behaviour/CharacterMouth.h"
#include "game/characters/behaviour/LimbBodyPart.h"
#include "game/characters/states/CharacterState.h"
#include "game/characters/states/CharacterStateSleep.h"
#include "game/characters/states/StateManager.h"
#include "game/world/input/IInputSystem.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/surfaces/IEMainGround.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace wobo;

// Fills ten rows of 100, with centres from y = 0.5 up to y = 7.7.
constexpr int kToys = 1000;
constexpr int kPeople = 20;

// The position is relative to the parent, so offsets add up down a figure: a hand 0.92 below an
// arm that sits at 1.05 ends at 0.13 above the figure's origin.
engine::GameObject* Child(const std::string& name, engine::Transform* parent, engine::Vector3 at) {
    engine::GameObject* go = engine::GameObject::CreateChild(name, parent);
    go->transform()->SetLocalPosition(at);
    return go;
}

// Size and offset are in the object's own space, and without an offset the box is centred on it.
// The box is returned so that MakeState can switch it off and hand it to its state.
engine::BoxCollider2D* Box(engine::GameObject* go, engine::Vector2 size, engine::Vector2 offset = {}) {
    engine::BoxCollider2D* box = go->AddComponent<engine::BoxCollider2D>();
    box->size = size;
    box->offset = offset;
    return box;
}

// The people's own animator, from the packaged content.
engine::Json PeopleController() {
    // A file that cannot be read or parsed gives an empty object, and the people are then built
    // with an empty controller instead of the run stopping.
    std::ifstream in(std::string(WOBO_SOURCE_DIR) + "/content/bundles/characters/Character.controller.json");
    std::stringstream text;
    text << in.rdbuf();
    return engine::ParseJson(text.str()).value_or(engine::Json::object());
}

// A fresh engine with a room of toys in rows of 100 above the heads of people standing below them, built as the
// people's templates are: a standing box, four states, two hands, a head with a mouth, six body parts.
class PeopleRoom {
public:
    // Folder and files come first, then the engine, the types and the empty scene, then the room,
    // and last the toys and people, which need a room to be given to.
    PeopleRoom() {
        char folder[] = "/tmp/wobo-people-bench-XXXXXX";
        // The name is filled in within the array itself. A null return means no folder was made,
        // and the fixed path is used instead.
        dataDir_ = mkdtemp(folder) ? folder : "/tmp/wobo-people-bench";
        const std::filesystem::path bundle = std::filesystem::path(dataDir_) / "content/bundles/bench";
        std::filesystem::create_directories(bundle);
        // The list of bundles belongs one level above the bundle's own folder, hence parent_path.
        // The stream closes with the statement, so the file is complete before the engine is made.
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

        root_ = engine::GameObject::Create("Room");
        root_->AddComponent<engine::BoxCollider2D>()->size = {80, 40};
        engine::GameObject* cameraObject = Child("Main Camera", root_->transform(), {0, 0, -50});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographicSize = 5.0f;
        engine::GameObject* groundObject = Child("Ground", root_->transform(), {0.0f, -4.0f, 10.0f});
        Box(groundObject, {80, 2.0f});
        groundObject->AddComponent<IEMainGround>();
        // The room searches for its ground on waking, so it is added while the root is off and
        // wakes only when the root is switched on with the ground already below it.
        root_->SetActive(false);
        room = root_->AddComponent<InteractiveSystem>();
        root_->SetActive(true);
        room->StartRoutine(room->OnSceneLoaded(std::make_shared<engine::Json>(engine::Json::object())));
        // The remainder gives the column and the division the row: toy 257 is column 57 of row 2,
        // at x = -30 + 34.2 = 4.2 and y = 0.5 + 1.6 = 2.1.
        for (int i = 0; i < kToys; ++i) {
            engine::GameObject* go =
                Child("Toy " + std::to_string(i), root_->transform(),
                      {-30.0f + 0.6f * static_cast<float>(i % 100), 0.5f + 0.8f * static_cast<float>(i / 100), 5.0f});
            // The boxes are 1 wide and high but stand only 0.6 and 0.8 apart, so neighbours
            // overlap and a point among the toys can lie in several of them.
            Box(go, {1, 1});
            go->AddComponent<IObject>()->SetISystem(room);
        }
        // Read and parsed once, then shared by all the people as they are built.
        const engine::Json controller = PeopleController();
        // People stand from x = -28 to x = 29. A standing box reaches up to -3 + 0.72 + 1.725 =
        // -0.555, below the lowest toys' bottom edge at y = 0, so a press on a person does not
        // land in a toy's box.
        for (int i = 0; i < kPeople; ++i)
            people.push_back(MakePerson(controller, {-28.0f + 3.0f * static_cast<float>(i), -3.0f, 4.0f}));
        // The first touch query builds the shapes, so one is made here to keep that cost out of
        // the first timed press.
        room->InputSystem()->OverlappingListeners({0.0f, 0.0f});
    }
    ~PeopleRoom() {
        // The engine is let go before its folder is deleted, which the order of member destruction
        // alone would not give. A failed removal is ignored, since a destructor must not throw.
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

    // Pointer events carry screen positions, so a point chosen in the room has to go through the
    // camera first.
    engine::Vector2 Screen(engine::Vector2 world) const {
        const engine::Vector3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }

    InteractiveSystem* room = nullptr;
    engine::Camera* camera = nullptr;
    std::vector<CharacterBehaviour*> people;

private:
    template <class State>
    static State* MakeState(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                            engine::Vector2 offset) {
        engine::GameObject* go = Child(name, parent, {0, 0, 0});
        engine::BoxCollider2D* shape = Box(go, size, offset);
        // The states' boxes lie over one another on the same person, so they start switched off
        // and do not answer touches all at once.
        shape->SetEnabled(false);
        State* state = go->AddComponent<State>();
        state->touchCollider = shape;
        return state;
    }

    // Builds one person from the outside in: body box, figure and animator, states, then head,
    // mouth and limbs. The lists are gathered locally and handed over when complete, and the room
    // comes last.
    CharacterBehaviour* MakePerson(const engine::Json& controller, engine::Vector3 at) {
        engine::GameObject* go = Child("Person", root_->transform(), at);
        Box(go, {1.5f, 3.45f}, {0.0f, 0.72f});
        CharacterBehaviour* person = go->AddComponent<CharacterBehaviour>();
        engine::GameObject* figure = Child("Figure", go->transform(), {0, 0, 0});
        engine::Animator* animator = figure->AddComponent<engine::Animator>();
        animator->LoadController(controller);
        person->animator = animator;
        // The sleeping box is the standing one turned a quarter: 1.5 by 3.45 becomes 3.45 by 1.5,
        // and the offset of 0.72 upwards becomes 0.72 to the left.
        std::vector<engine::Ref<IState>> states{
            MakeState<CharacterState>("Stand", go->transform(), {1.5f, 3.45f}, {0.0f, 0.72f}),
            MakeState<CharacterState>("Sit", go->transform(), {1.5f, 3.0f}, {0.0f, 0.95f}),
            MakeState<CharacterStateSleep>("Sleep", go->transform(), {3.45f, 1.5f}, {-0.72f, 0.0f}),
            MakeState<CharacterState>("Trampoline", go->transform(), {1.5f, 3.45f}, {0.0f, 0.72f})};
        StateManager* manager = go->AddComponent<StateManager>();
        // The link goes both ways, manager to person and person to manager, and both ends are set
        // before the person is given its room.
        manager->character = person;
        manager->IStates = states;
        person->stateManager = manager;
        engine::GameObject* head = Child("Head", figure->transform(), {0.0f, 1.85f, -0.1f});
        Box(head, {1.3f, 1.25f});
        engine::GameObject* mouth = Child("Mouth", head->transform(), {0.0f, -0.4f, -0.2f});
        Box(mouth, {0.5f, 0.4f});
        std::vector<engine::Ref<CharacterPart>> parts{head->AddComponent<CharacterHead>(),
                                                      mouth->AddComponent<CharacterMouth>()};
        // The head object serves in both lists, as a CharacterHead here above and as a BodyPart.
        // With the torso and an arm and a leg from each pass of the loop below, that makes six
        // body parts.
        std::vector<engine::Ref<BodyPart>> bodyParts{
            head->AddComponent<BodyPart>(), Child("Torso", figure->transform(), {0, 0, 0})->AddComponent<BodyPart>()};
        // One pass per side: 1 puts the arm at x = 0.8 and marks its hand as the left one, -1
        // mirrors both to x = -0.8 and the right hand.
        for (float side : {1.0f, -1.0f}) {
            engine::GameObject* arm = Child("Arm", figure->transform(), {0.8f * side, 1.05f, -0.01f});
            bodyParts.emplace_back(arm->AddComponent<LimbBodyPart>());
            engine::GameObject* hand = Child("Hand", arm->transform(), {0.0f, -0.92f, -0.3f});
            Box(hand, {0.5f, 0.5f});
            CharacterHand* grip = hand->AddComponent<CharacterHand>();
            grip->isLeftHand = side > 0.0f;
            parts.emplace_back(grip);
            bodyParts.emplace_back(
                Child("Leg", figure->transform(), {0.24f * side, 0.05f, 0})->AddComponent<LimbBodyPart>());
        }
        person->parts = parts;
        person->bodyParts = bodyParts;
        person->headTransform = head->transform();
        // Comes after the states, parts and body parts are set, so the person has all of them when
        // it joins the room.
        person->SetISystem(room);
        return person;
    }

    // Declared before the engine so that log lines are captured from the engine's start until
    // after its end.
    engine::LogCapture quiet_;
    std::string dataDir_;
    std::unique_ptr<engine::Engine> engine_;
    engine::GameObject* root_ = nullptr;
};

// Press and release share the id 1, so they count as the same finger. The press position equals
// the current one, so the pointer has not travelled.
engine::PointerEventData Pointer(engine::Vector2 screen) {
    engine::PointerEventData data;
    data.pointerId = 1;
    data.position = screen;
    data.pressPosition = screen;
    return data;
}

// The room's frame with people in it: every object's update, the people's parts and lean included.
void BM_PeopleRoomFramePass(benchmark::State& state) {
    PeopleRoom busy;
    // Calls the room's update directly and not the engine's Step, so the rest of an engine frame
    // is left out and the clock does not advance.
    for (auto _ : state)
        busy.room->IUpdate();
    // Counts 1,020 items a pass, one for each toy and person. A person's head, hands and other
    // parts are not counted apart.
    state.SetItemsProcessed(state.iterations() * (kToys + kPeople));
}
BENCHMARK(BM_PeopleRoomFramePass);

// The people's animators for one frame: base layer and both holding layers of each.
void BM_PeopleAnimators(benchmark::State& state) {
    PeopleRoom busy;
    // Gathered before the loop, so that only the Update calls are timed.
    std::vector<engine::Animator*> animators;
    for (CharacterBehaviour* person : busy.people)
        animators.push_back(person->Animator());
    for (auto _ : state)
        for (engine::Animator* animator : animators)
            animator->Update(1.0f / 60.0f);
    // One iteration advances all 20 animators by a sixtieth of a second, so the rate is in
    // animators per second.
    state.SetItemsProcessed(state.iterations() * kPeople);
}
BENCHMARK(BM_PeopleAnimators);

// A finger landing on a person's body among the toys: the touch query, the person taking the pointer
// and standing up. The release that readies the next press is not timed.
void BM_PeoplePress(benchmark::State& state) {
    PeopleRoom busy;
    size_t next = 0;
    int64_t taken = 0;
    for (auto _ : state) {
        // Read afresh before each press, so the finger follows a person that earlier presses have
        // moved.
        const engine::Vector3 at = busy.people[next]->Position();
        // At 1.9 above the origin the point is inside the head's box, which spans 1.225 to 2.475,
        // and above the mouth's, which ends at 1.65.
        const engine::Vector2 screen = busy.Screen({at.x, at.y + 1.9f});
        const auto start = std::chrono::steady_clock::now();
        busy.room->OnPointerDown(Pointer(screen));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // Has to be read between press and release, while the finger is still down. The total
        // divided by the iterations gives the share of presses that took their person.
        taken += busy.people[next]->IsSelected();
        busy.room->OnPointerUp(Pointer(screen));
        // The clock stands still in this loop, so routines begun by a press would wait forever and
        // pile up if they were not stopped.
        busy.people[next]->StopAllRoutines();
        next = (next + 1) % busy.people.size();
    }
    // 1 when every press took a person, as it should.
    state.counters["taken"] = static_cast<double>(taken) / static_cast<double>(state.iterations());
}
// Makes the benchmark use the times set in the loop, which cover OnPointerDown alone.
BENCHMARK(BM_PeoplePress)->UseManualTime();

} // namespace
