/*
 * Drives objects a player can tap, stack, fill, throw away, regenerate or drag, and checks what
 * they show, raise, log and save. A test makes its objects either from a template by name or by
 * hand on a bare child object, hands them to the shared room, then calls their handlers directly.
 * Motion and timed work advance through Step, so a check on a landed or destroyed object comes
 * after enough steps. Save tests feed nodes to FromJSON and compare the outcome with the state
 * before. The log is shared within a test, so loops clear it before each case.
 */
#include "tests/game/world/WorldTemplateTest.h"

#include "engine/data/JsonHelpers.h"
#include "engine/render/ParticleSystem.h"
#include "game/build/palettes/SceneCreatorPalette.h"
#include "game/characters/behaviour/CharacterHand.h"
#include "game/build/mode/CreatorSystemHandler.h"
#include "game/world/objects/IOSimpleAdvanced.h"
#include "game/world/objects/IOSimpleTap.h"
#include "game/world/objects/IOStack.h"
#include "game/world/objects/NotifyOnTap.h"
#include "game/world/surfaces/IEGroundSurface.h"
#include "game/world/surfaces/IETableTop.h"

#include <gtest/gtest.h>

#include <limits>

namespace wobo::test {
namespace {

// Counts the message a notifier sends up to it.
struct Listener : engine::Component {
    int heard = 0;
    void Heard() { ++heard; }
};

// Adds hand-built objects to the template room of the base class. Templates suit objects that must
// be found again by guid on restore; Build suits those whose fields must be filled before they
// meet the room.
class SimpleObjectsTest : public WorldTemplateTest {
protected:
    // Plate and Cup share category 1 and so may stack, while Book, in category 3, is the mismatch.
    // Hat has no stack component at all. The plate's stackLine of 0.1 is the height above its
    // position where a cup's bottom comes to rest.
    std::vector<TemplateDef> Templates() override {
        return {{"Plate", "IOStack", {2, 0.2f}, {{"stackLine", 0.1f}, {"stackCategory", 1}}},
                {"Cup", "IOStack", {0.6f, 0.6f}, {{"stackCategory", 1}}},
                {"Book", "IOStack", {1, 0.3f}, {{"stackCategory", 3}}},
                {"Hat", "IOSimple"}};
    }

    // Listener is registered with its operation under the text "Heard", because a notifier names
    // its callback by string. The room is made, loaded and stepped once before a test body runs.
    void SetUp() override {
        WorldTemplateTest::SetUp();
        engine::TypeRegistry::Instance().Register<Listener>("Listener").Operation("Heard", &Listener::Heard);
        MakeRoom();
        LoadRoom();
        Step();
    }

    // The collider goes on before T, so T finds one when it is attached. The object has not met
    // the room yet: the caller fills in its fields and then calls SetISystem.
    template <class T> T* Build(const std::string& name, engine::Vector3 position, engine::Vector2 size = {1, 1}) {
        engine::GameObject* go = engine::GameObject::CreateChild(name, root->transform());
        go->transform()->SetPosition(position);
        go->AddComponent<engine::BoxCollider2D>()->size = size;
        return go->AddComponent<T>();
    }

    // Builds a lamp ready to tap. There are three tap sounds whatever stateCount is, so a lamp
    // with more states than that would have some without a sound.
    IOSimpleTap* MakeLamp(int stateCount) {
        IOSimpleTap* lamp = Build<IOSimpleTap>("Lamp", {0, -3, 0});
        for (int i = 0; i < stateCount; ++i)
            lamp->states.emplace_back(engine::GameObject::CreateChild("State" + std::to_string(i), lamp->transform()));
        lamp->particleEffect = lamp->gameObject()->AddComponent<engine::ParticleSystem>();
        lamp->tapSounds = {{"click"}, {"click"}, {"click"}};
        // Comes last, because the states must be in the list by now: right after this call the
        // tests expect totalStates to match them and the start state to be showing.
        lamp->SetISystem(room);
        return lamp;
    }

    // One flag for each state in list order, so a check sees both that the right state is on and
    // that the others are off.
    static std::vector<bool> Shown(IOSimpleTap* lamp) {
        std::vector<bool> shown;
        for (auto& state : lamp->states)
            shown.push_back(state->activeSelf());
        return shown;
    }
};

TEST_F(SimpleObjectsTest, TapsStepThroughTheStatesWrappingAtTheirCountAndTheStateIsSavedAsAString) {
    IOSimpleTap* lamp = MakeLamp(3);
    EXPECT_EQ(lamp->totalStates, 3);
    EXPECT_EQ(Shown(lamp), (std::vector<bool>{true, false, false})) << "the start state is shown at once";
    EXPECT_TRUE(lamp->dropSound.empty());
    std::vector<int> raised;
    lamp->OnTapped.Add([&raised](int state) { raised.push_back(state); });
    const std::vector<std::vector<bool>> shown = {
        {false, true, false}, {false, false, true}, {true, false, false}, {false, true, false}};
    // Four taps on three states go 0, 1, 2, 0, 1, so the third tap wraps and the fourth shows that
    // stepping goes on after the wrap. The particle effect plays in states 1 and 2 and is stopped
    // on the return to 0.
    for (int tap = 0; tap < 4; ++tap) {
        ASSERT_TRUE(lamp->OnTap({0, -3}, 1));
        EXPECT_EQ(Shown(lamp), shown[static_cast<size_t>(tap)]) << "tap " << tap;
        EXPECT_EQ(lamp->particleEffect->isPlaying(), lamp->currentState != 0) << "tap " << tap;
    }
    EXPECT_EQ(raised, (std::vector<int>{1, 2, 0, 1}));

    // The state is written as the text "1", not the number 1; a JSON comparison tells the two
    // apart.
    const engine::Json node = lamp->ToJSON(nullptr);
    EXPECT_EQ(node["state"], "1");
    EXPECT_EQ(node["name"], "Lamp");
}

TEST_F(SimpleObjectsTest, ASavedStateIsAppliedWhenPresentAndHeldInsideTheStates) {
    struct Case {
        engine::Json state;
        int expected;
        bool logs;
    };
    // With three states the valid range is 0 to 2. "-3" is held at 0, and "99" and a value too big
    // for an int are held at 2, each with a warning. "abc" and null cannot be read as a state, so
    // the current one stays and a warning is logged. A plain number such as 2 is accepted as well
    // as text.
    const Case cases[] = {
        {"0", 0, false},  {"2", 2, false}, {"-3", 0, true}, {"99", 2, true},    {"99999999999999", 2, true},
        {"abc", 1, true}, {"", 1, false},  {2, 2, false},   {nullptr, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state.dump());
        // Without this, a warning from an earlier case would count for the present one.
        log.Clear();
        IOSimpleTap* lamp = MakeLamp(3);
        // Moves the lamp to state 1 first. A kept state then reads 1, which differs from a reset
        // to 0 and from a value held at the upper end, 2.
        lamp->OnTap({0, -3}, 1);
        engine::Json node = {{"state", c.state}};
        lamp->FromJSON(&node);
        EXPECT_EQ(lamp->currentState, c.expected);
        EXPECT_TRUE(Shown(lamp)[static_cast<size_t>(c.expected)]);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "\"state\""), c.logs);
        // The step after the destroy lets the lamp go before the next case builds another in the
        // same place.
        engine::Destroy(lamp->gameObject());
        Step();
    }
    // Neither a null node nor a node without the "state" key may change anything, so the lamp
    // stays at the 1 its tap gave it.
    IOSimpleTap* lamp = MakeLamp(3);
    lamp->OnTap({0, -3}, 1);
    lamp->FromJSON(nullptr);
    engine::Json without = engine::Json::object();
    lamp->FromJSON(&without);
    EXPECT_EQ(lamp->currentState, 1) << "no state keeps the current one";
}

// With an animator and no state objects there is no count to wrap at or to hold a saved value
// under. The lower limit is still 0, and the upper one is the largest int.
TEST_F(SimpleObjectsTest, ATapObjectDrivenByItsAnimatorKeepsItsSavedState) {
    struct Case {
        engine::Json state;
        int expected;
        int afterTap;
        bool logs;
    };
    constexpr int kLargest = std::numeric_limits<int>::max();
    // The last two cases both end at the largest int, but only the one that had to be cut down to
    // it logs a warning. A tap from there goes to 0, since adding one would overflow.
    const Case cases[] = {
        {"3", 3, 4, false},
        {"0", 0, 1, false},
        {7, 7, 8, false},
        {"-2", 0, 1, true},
        {"99999999999999", kLargest, 0, true},
        {std::to_string(kLargest), kLargest, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state.dump());
        log.Clear();
        IOSimpleTap* lamp = Build<IOSimpleTap>("Lamp", {0, -3, 0});
        lamp->gameObject()->AddComponent<engine::Animator>();
        // The states list is left empty on purpose, so totalStates is 0 and the saved 3 or 7 is
        // not held down.
        lamp->SetISystem(room);
        ASSERT_EQ(lamp->totalStates, 0);
        std::vector<int> raised;
        lamp->OnTapped.Add([&raised](int state) { raised.push_back(state); });
        engine::Json node = {{"state", c.state}};
        lamp->FromJSON(&node);
        EXPECT_EQ(lamp->currentState, c.expected);
        // Checked before the tap, which would raise a second value. Restoring raises OnTapped once
        // with the state after limiting, so "-2" raises 0.
        EXPECT_EQ(raised, (std::vector<int>{c.expected})) << "the restored state is shown";
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "\"state\""), c.logs);
        lamp->OnTap({0, -3}, 1);
        EXPECT_EQ(lamp->currentState, c.afterTap);
        engine::Destroy(lamp->gameObject());
        Step();
    }
}

TEST_F(SimpleObjectsTest, AStateWithoutATapSoundIsLoggedAndPlaysNothing) {
    IOSimpleTap* lamp = MakeLamp(3);
    // Leaves a sound at index 0 only. The tap moves the lamp to state 1, which has none.
    lamp->tapSounds.resize(1);
    lamp->OnTap({0, -3}, 1);
    EXPECT_TRUE(log.Contains("Missing tap sound: "));
}

// Walks one plate through refusals, a chain of three and the unlinking of its top, then repeats a
// valid drop on a plate held in a hand.
TEST_F(SimpleObjectsTest, StacksRefuseDropsFromBelowOtherCategoriesAndHandsAndPassDropsUpTheChain) {
    IOStack* plate = Make<IOStack>("Plate", {0, -3, 1});
    IOStack* cup = Make<IOStack>("Cup", {0, -1, 0});
    IOStack* book = Make<IOStack>("Book", {0, -1, 0});
    IOStack* low = Make<IOStack>("Cup", {3, -4, 0});
    // Puts the cup at y -3.5, under the plate at -3. Its category matches, so the refusal can only
    // come from its height.
    low->SetPosition({0, -3.5f, 0});
    EXPECT_FALSE(plate->OnHandleInteractee(low)) << "from below";
    EXPECT_FALSE(plate->OnHandleInteractee(book)) << "another category";
    IOSimple* hat = Make<IOSimple>("Hat", {0, -1, 0});
    EXPECT_FALSE(plate->OnHandleInteractee(hat)) << "not a stack";

    ASSERT_TRUE(plate->OnHandleInteractee(cup));
    Step(30);
    EXPECT_TRUE(cup->IsStacked);
    EXPECT_TRUE(plate->IsChildStackPresent());
    // The cup's bottom belongs at the plate's y plus its stackLine, -3 + 0.1 = -2.9.
    // PositionAfterSettingBottom turns that bottom into the position the cup must have.
    EXPECT_NEAR(cup->Position().y, cup->PositionAfterSettingBottom(-3 + 0.1f).y, 1e-4f);
    // Each level sits 0.05 nearer in z than the one it rests on: plate 1, cup 0.95, next cup 0.90.
    // Equal depths would leave the drawing order open.
    EXPECT_FLOAT_EQ(cup->Position().z, 0.95f);

    // A third lands on the top of the chain, though it is dropped on the bottom.
    IOStack* top = Make<IOStack>("Cup", {0, 0, 0});
    // The plate already holds a cup, so it passes the drop on, and the new cup is parented to the
    // first cup instead of the plate.
    ASSERT_TRUE(plate->OnHandleInteractee(top));
    EXPECT_EQ(top->transform()->parent(), cup->transform());
    Step(30);
    EXPECT_FLOAT_EQ(top->Position().z, 0.90f);

    // Picked off, the link goes.
    top->SetParent(nullptr, nullptr);
    EXPECT_FALSE(top->IsStacked);
    EXPECT_FALSE(cup->IsChildStackPresent());

    engine::GameObject* handObject = engine::GameObject::CreateChild("Hand", root->transform());
    handObject->AddComponent<engine::BoxCollider2D>();
    CharacterHand* hand = handObject->AddComponent<CharacterHand>();
    hand->SetISystem(room);
    IOStack* held = Make<IOStack>("Plate", {5, -3, 0});
    // Plate and cup would match anywhere else, so the refusal below comes from the plate's parent
    // being a hand.
    held->SetParent(hand, nullptr);
    EXPECT_FALSE(held->OnHandleInteractee(Make<IOStack>("Cup", {5, -1, 0})));
}

// Saves a table with a plate and a cup on it, restores it, and then feeds it a node with an
// unknown guid and one nested too deeply.
TEST_F(SimpleObjectsTest, ACupOnAPlateOnATableComesBackInTheSameNesting) {
    engine::GameObject* tableObject = engine::GameObject::CreateChild("Table", root->transform());
    tableObject->transform()->SetPosition({2, -2, 4});
    tableObject->AddComponent<engine::BoxCollider2D>()->size = {4, 2};
    IETableTop* table = tableObject->AddComponent<IETableTop>();
    // The table's size is set before it meets the room, as with the other hand-built objects.
    table->width = 4;
    table->height = 2;
    table->SetISystem(room);

    IOStack* plate = Make<IOStack>("Plate", {2, -1.5f, 0});
    ASSERT_TRUE(table->OnHandleInteractee(plate));
    IOStack* cup = Make<IOStack>("Cup", {2.2f, 0, 0});
    ASSERT_TRUE(plate->OnHandleInteractee(cup));
    Step(60);
    // Taken after 60 steps, when both have settled, so the restored places are compared with
    // resting ones and not with a point in mid-drop.
    const engine::Vector3 platePlace = plate->Position(), cupPlace = cup->Position();

    // Goes through text and back, so the restore reads what a file would hold and any loss in
    // writing the numbers shows up.
    const engine::Json saved = engine::ParseJson(engine::DumpJson(table->ToJSON(nullptr))).value();
    ASSERT_EQ(saved["children"].size(), 1u);
    EXPECT_EQ(saved["children"][0]["guid"], guids["Plate"]);
    // The cup is written inside the plate's node under "stacked child" and not beside it in the
    // table's list, which is why that list has one entry.
    EXPECT_EQ(saved["children"][0]["stacked child"]["guid"], guids["Cup"]);

    // The cup is parented to the plate, so this clears the whole nesting and whatever is found
    // below was made by the restore.
    engine::Destroy(plate->gameObject());
    Step();
    table->FromJSON(&saved);
    ASSERT_EQ(table->childrenList.Items().size(), 1u);
    auto* plateBack = dynamic_cast<IOStack*>(table->childrenList.Items()[0]);
    ASSERT_NE(plateBack, nullptr);
    EXPECT_EQ(plateBack->transform()->parent(), table->transform());
    IOStack* cupBack = plateBack->stackedChild.Get();
    ASSERT_NE(cupBack, nullptr);
    EXPECT_EQ(cupBack->transform()->parent(), plateBack->transform());
    EXPECT_TRUE(cupBack->IsStacked);
    EXPECT_NEAR((plateBack->Position() - platePlace).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((cupBack->Position() - cupPlace).magnitude(), 0.0f, 1e-4f);

    // A stacked child whose template is missing this time stays in what the stack writes.
    const engine::Json lost = {{"guid", "0000000000000000000000000000dead"}, {"pos", {2, 0, 0}}};
    const engine::Json plateWithLost = {{"guid", guids["Plate"]}, {"pos", {2, -1.5f, 0}}, {"stacked child", lost}};
    // Building and restoring are two steps: GenerateIObject makes the plate named by the guid, and
    // FromJSON then reads the same node for the rest, the stacked child included.
    IObject* lonePlate = IObject::GenerateIObject(room, plateWithLost);
    ASSERT_NE(lonePlate, nullptr);
    lonePlate->FromJSON(&plateWithLost);
    EXPECT_EQ(lonePlate->ToJSON(nullptr)["stacked child"], lost);

    // A corrupt or hostile file can nest far deeper than any room: the restore stops and says so.
    engine::Json deep = {{"guid", guids["Cup"]}, {"pos", {2, 0, 0}}};
    // Each pass wraps the tower so far as the stacked child of a new cup, giving 501 cups in all,
    // far past the limit of 64.
    for (int i = 0; i < 500; ++i)
        deep = {{"guid", guids["Cup"]}, {"pos", {2, 0, 0}}, {"stacked child", deep}};
    const engine::Json tower = {{"children", engine::Json::array({deep})}};
    table->FromJSON(&tower);
    EXPECT_TRUE(log.Contains("nested more than 64 deep"));
}

// Children are matched to their saved nodes by index, so a child that writes nothing must still
// take up its place in the array.
TEST_F(SimpleObjectsTest, AnAdvancedObjectRestoresEachChildFromItsOwnEntryEvenWhenOneWroteNone) {
    IOSimpleAdvanced* cabinet = Build<IOSimpleAdvanced>("Cabinet", {0, -3, 0}, {3, 3});
    std::vector<IEGroundSurface*> drawers;
    // The drawers sit at local heights -1, 0 and 1, and iEntityChildren keeps them in that order.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* go = engine::GameObject::CreateChild("Drawer" + std::to_string(i), cabinet->transform());
        go->transform()->SetLocalPosition({0, -1.0f + i, 0});
        go->AddComponent<engine::BoxCollider2D>()->size = {2, 0.5f};
        drawers.push_back(go->AddComponent<IEGroundSurface>());
        cabinet->iEntityChildren.emplace_back(drawers.back());
    }
    // The middle one is not a surface that saves: a plain entity writes no node.
    struct Plain : IEntity {
        void Init() override {}
    };
    engine::GameObject* middle = engine::GameObject::CreateChild("Middle", cabinet->transform());
    middle->AddComponent<engine::BoxCollider2D>();
    // Takes the middle drawer's place in the cabinet's list, so the child without a node lies
    // between two that write one.
    cabinet->iEntityChildren[1] = middle->AddComponent<Plain>();
    cabinet->prefabGuid = "cabinet";
    cabinet->SetISystem(room);
    EXPECT_FALSE(cabinet->onReleaseFilter.IsMatch(ID::CHARACTER_HAND));
    EXPECT_TRUE(cabinet->onReleaseFilter.IsMatch(ID::GROUND));

    IOStack* cup = Make<IOStack>("Cup", {0, 1, 0});
    // The last drawer is used because it comes after the child without a node; a shift by one
    // would show here.
    ASSERT_TRUE(drawers[2]->OnHandleInteractee(cup));
    Step(60);
    const engine::Json saved = cabinet->ToJSON(nullptr);
    ASSERT_EQ(saved["children"].size(), 3u);
    // The null holds index 1. Were it left out, the third drawer's node would slide to index 1 and
    // the cup would be lost or land elsewhere.
    EXPECT_TRUE(saved["children"][1].is_null());
    EXPECT_TRUE(saved["children"][0]["children"].empty());

    engine::Destroy(cup->gameObject());
    Step();
    cabinet->FromJSON(&saved);
    ASSERT_EQ(drawers[2]->transform()->childCount(), 1);
    EXPECT_TRUE(drawers[2]->transform()->GetChild(0)->gameObject()->GetComponent<IOStack>());
    EXPECT_EQ(drawers[0]->transform()->childCount(), 0);
}

TEST_F(SimpleObjectsTest, ADumpedCupArcsIntoTheBinShrinkingWhileWearStays) {
    IOSimple* hat = Make<IOSimple>("Hat", {-2, -3, 0});
    // Both objects come from the Hat template, so this id is what makes the first one refuse the
    // bin.
    hat->id = ID::HEAD_WEAR;
    EXPECT_FALSE(hat->OnDump(engine::Vector3{3, -3, 1}));
    IOSimple* cup = Make<IOSimple>("Hat", {0, -3, 0});
    // Follows the cup without keeping it alive, and reads as false once the cup is destroyed.
    engine::Ref<IOSimple> alive(cup);
    ASSERT_TRUE(cup->OnDump(engine::Vector3{3, -3, 1}));
    float highest = -10.0f;
    for (int i = 0; i < 12; ++i) {
        Step();
        ASSERT_TRUE(alive);
        highest = std::max(highest, cup->Position().y);
        EXPECT_FALSE(cup->MainCollider()->enabled());
    }
    // Progress grows by 3.2/60 a step, so after 12 steps it is 0.64 and the scale is 0.25 + 0.75 *
    // 0.36 = 0.52. The flight is complete after about 19 steps, which the further 20 below cover.
    EXPECT_NEAR(cup->LocalScale().x, 0.25f + 0.75f * (1.0f - std::min(1.0f, 12 * 3.2f / 60.0f)), 0.05f);
    // Start and bin are both at y -3, so any height above that comes from the arc.
    EXPECT_GT(highest, -3.0f + 0.5f);
    Step(20);
    EXPECT_FALSE(alive) << "destroyed once it reached the bin";
    EXPECT_TRUE(hat->MainCollider()->enabled());
}

// Main, touch and interactee collider, in that order.
std::vector<bool> OwnColliders(IObject* object) {
    return {object->MainCollider()->enabled(), object->TouchCollider()->enabled(),
            object->InteracteeCollider()->enabled()};
}

TEST_F(SimpleObjectsTest, SwitchingCollidersTouchesOnlyTheObjectsOwnAndPutsBackWhatWasOn) {
    using Shown = std::vector<bool>;
    IOStack* plate = Make<IOStack>("Plate", {0, -3, 0});
    IOStack* cup = Make<IOStack>("Cup", {0.2f, -1, 0});
    ASSERT_TRUE(plate->OnHandleInteractee(cup));
    Step(60);
    ASSERT_EQ(cup->transform()->parent(), plate->transform());

    // The cup hangs below the plate in the transform tree, so a switch that ran over the plate's
    // whole subtree would turn it off too.
    plate->ToggleAllColliders(false);
    EXPECT_EQ(OwnColliders(plate), (Shown{false, false, false}));
    EXPECT_EQ(OwnColliders(cup), (Shown{true, true, true})) << "what the plate holds is not the plate";
    plate->ToggleAllColliders(true);

    // The cup made untouchable by whoever holds it, and the plate's hover shape off for a while.
    cup->ToggleAllColliders(false);
    plate->InteracteeCollider()->SetEnabled(false);
    // The hover shape is already off here, so this switch notes just the main and touch colliders,
    // and the next call turns on those two.
    plate->ToggleAllColliders(false);
    plate->ToggleAllColliders(true);
    EXPECT_EQ(OwnColliders(plate), (Shown{true, true, false})) << "only what was on comes back on";
    EXPECT_EQ(OwnColliders(cup), (Shown{false, false, false}));
    // Switched off twice, all that either switch found on comes back.
    cup->ToggleAllColliders(false);
    // The second switch-off found nothing on. Had it replaced what the first one noted, the cup
    // would stay untouchable; the notes add up instead.
    cup->ToggleAllColliders(true);
    EXPECT_EQ(OwnColliders(cup), (Shown{true, true, true}));

    // Asked to switch on with nothing switched off by it, the object is made touchable.
    plate->ToggleAllColliders(true);
    // Includes the interactee collider that was turned off by hand above: with nothing noted, the
    // call turns on all three.
    EXPECT_EQ(OwnColliders(plate), (Shown{true, true, true}));
}

TEST_F(SimpleObjectsTest, ARegeneratedObjectWaitsOutOfSightThenComesBackAndIsReleased) {
    // Counts releases and still passes them to the base class, so the object behaves as usual.
    struct Counted : IOSimple {
        int releases = 0;
        void OnReleased() override {
            ++releases;
            IOSimple::OnReleased();
        }
    };
    Counted* hat = Build<Counted>("Hat", {2, -3, 0});
    hat->SetISystem(room);
    // The place the object returns to after its wait, as the check on x = 2 shows.
    hat->ModifiedPlacedPosition = {2, -3, 0};
    // The small scale and the disabled colliders are how a finished dump leaves an object;
    // Regenerate has to undo both.
    hat->SetLocalScale({0.25f, 0.25f, 1});
    hat->ToggleAllColliders(false);
    hat->StartRoutine(hat->Regenerate());
    // No step has run yet, so the routine's first part is carried out inside StartRoutine itself.
    EXPECT_EQ(hat->Position(), (engine::Vector3{0, 100, 0})) << "parked where the height limit does not reach";
    // The wait is five seconds at 60 steps a second. After 298 steps the object is still parked,
    // and after 301 it is back.
    Step(5 * 60 - 2);
    EXPECT_EQ(hat->Position(), (engine::Vector3{0, 100, 0}));
    Step(3);
    EXPECT_EQ(hat->Position().x, 2.0f);
    // Being back in place is not the end: it first grows to full scale, and by 15 steps later it
    // has been released exactly once.
    EXPECT_EQ(hat->releases, 0);
    Step(15);
    EXPECT_EQ(hat->LocalScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(OwnColliders(hat), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(hat->releases, 1);
}

// The room's build palette as its build handler holds it, showing before the drag.
SceneCreatorPalette* MakeBuildPalette(InteractiveSystem* room, engine::GameObject* root) {
    engine::GameObject* go = engine::GameObject::CreateChild("SceneCreatorPalette", root->transform());
    go->AddComponent<engine::BoxCollider2D>();
    SceneCreatorPalette* palette = go->AddComponent<SceneCreatorPalette>();
    // IsShowing is the present state and PreviousToggleState the one a release goes back to, so
    // both are set to match.
    palette->IsShowing = State::Visible;
    palette->PreviousToggleState = State::Visible;
    room->Handler<CreatorSystemHandler>()->palette = palette;
    return palette;
}

TEST_F(SimpleObjectsTest, ADraggedObjectHidesThePaletteRightOfItsEdgeAndTheReleaseShowsItAgain) {
    SceneCreatorPalette* palette = MakeBuildPalette(room, root);
    IOSimple* hat = Make<IOSimple>("Hat", {-2, -3, 0});
    hat->CreatorPaletteLeft = 4.0f;
    // Marks the object as being dragged by pointer 1. With the palette's edge at 4, moving to x =
    // 3 leaves the palette alone and x = 5 hides it.
    hat->draggingPointerId = 1;
    hat->SetPosition({3, -3, 0});
    EXPECT_EQ(palette->IsShowing, State::Visible) << "still left of the palette";
    hat->SetPosition({5, -3, 0});
    EXPECT_EQ(palette->IsShowing, State::Hidden);
    // The pointer is cleared before the release, so OnReleased sees an object that is no longer
    // dragged.
    hat->draggingPointerId = IEntity::EMPTY;
    hat->OnReleased();
    EXPECT_EQ(palette->IsShowing, State::Visible);

    palette->PreviousToggleState = State::Hidden;
    palette->IsShowing = State::Hidden;
    hat->OnReleased();
    EXPECT_EQ(palette->IsShowing, State::Hidden) << "hidden before the drag, it stays hidden";
}

TEST_F(SimpleObjectsTest, ANotifierTellsItsAncestorsWhenShownOrHiddenWithoutJoiningTheRoom) {
    engine::GameObject* parent = engine::GameObject::CreateChild("Toy", root->transform());
    Listener* listener = parent->AddComponent<Listener>();
    engine::GameObject* child = engine::GameObject::CreateChild("Light", parent->transform());
    // Switched off while it is put together, so no change of visibility happens before the
    // callback name is set. The on and off below then give exactly two messages.
    child->SetActive(false);
    child->AddComponent<engine::BoxCollider2D>();
    NotifyOnTap* notifier = child->AddComponent<NotifyOnTap>();
    notifier->Callback_Function = "Heard";
    child->SetActive(true);
    child->SetActive(false);
    EXPECT_EQ(listener->heard, 2);
    // SetISystem is not called on the notifier, and its id stays 0.
    EXPECT_EQ(notifier->id, 0);
}

} // namespace
} // namespace wobo::test
