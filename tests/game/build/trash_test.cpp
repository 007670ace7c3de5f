/*
 * Tests the dustbin from drop to disappearance: which drops it takes, how a held object is drawn
 * in, what a hover does to the camera, and what becomes of passengers and lamp light. The fixture
 * builds a room in build mode, and the tests either call the bin's handlers directly or send
 * touches through the screen. A drop is accepted at once but the throw runs over later frames, so
 * results are checked both straight after the call and after stepping.
 */
#include "tests/game/world/WorldTest.h"

#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "game/characters/behaviour/PaletteObject.h"
#include "game/build/trash/IETrash.h"
#include "game/catalogue/daynight/IODayNight.h"
#include "game/catalogue/daynight/IOLightTap.h"
#include "game/world/room/IOScrollingObject.h"
#include "game/world/objects/IOSimple.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wobo::test {
namespace {

struct Person : PaletteObject {
    void Init() override {
        PaletteObject::Init();
        id = ID::CHARACTER;
        onReleaseFilter.Reset();
        onReleaseFilter.AddInteractors({ID::GROUND, ID::TRASH});
    }
};

// A room in build mode with its dustbin at (0, -3) and a day and night under the camera.
class TrashTest : public WorldTest {
protected:
    // The day and night component exists before room->SetUp() runs, while the bin is added after
    // it and before the room is loaded. The final assertion stops a test early if the room did not
    // enter build mode.
    void SetUp() override {
        WorldTest::SetUp();
        MakeRoom();
        engine::GameObject* sky = engine::GameObject::CreateChild("DayNight", camera->transform());
        dayNight = sky->AddComponent<IODayNight>();
        room->SetUp();
        engine::GameObject* go = engine::GameObject::CreateChild("Trash", root->transform());
        go->transform()->SetPosition({0, -3, 0});
        go->AddComponent<engine::BoxCollider2D>()->size = {3, 3};
        trash = go->AddComponent<IETrash>();
        LoadRoom({{"sceneId", "custom_rooms/Den"}, {"createMode", true}});
        Step(3);
        ASSERT_TRUE(room->IsCreateMode());
    }

    // The position is set in world space even under a parent, so a carried object is placed by the
    // same coordinates as a free one. The collider is added before the component, and the object
    // joins the room last.
    template <class T> T* Make(const std::string& name, engine::Vector3 at, engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::CreateChild(name, parent ? parent : root->transform());
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
        T* made = go->AddComponent<T>();
        made->SetISystem(room);
        return made;
    }

    IODayNight* dayNight = nullptr;
    IETrash* trash = nullptr;
};

TEST_F(TrashTest, ADropIsTakenWithinTheSnapRadiusAndRefusedJustBeyondIt) {
    struct Case {
        engine::Vector2 offset;
        bool taken;
    };
    // Offsets are from the bin's position. The accepted cases reach a squared distance of 2.0 and
    // the nearest refused one is 1 + 1.01 = 2.01, which pins the radius to about 1.414.
    const Case cases[] = {
        {{1.0f, 1.0f}, true},                    // squared distance 2.0
        {{-1.0f, -1.0f}, true},                  // on the other side
        {{0.0f, std::sqrt(2.0f) - 1e-4f}, true}, // straight up, just inside
        {{1.0f, std::sqrt(1.01f)}, false},       // 2.01
        {{1.5f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
        // A Ref turns false once its object is destroyed, so it can be tested after the throw
        // where a plain pointer would dangle.
        engine::Ref<IOSimple> cup(Make<IOSimple>("Cup", {c.offset.x, -3.0f + c.offset.y, 0}));
        EXPECT_EQ(trash->OnHandleInteractee(cup.Get()), c.taken);
        Step(60);
        EXPECT_EQ(!cup, c.taken) << "what the bin takes is gone after its throw";
        // A refused cup is removed by hand so that it does not linger into the next case.
        if (cup)
            engine::Destroy(cup->gameObject());
        Step();
    }
    EXPECT_TRUE(log.Contains("CR_ObjectDeleted (Entity=Cup)"));
}

TEST_F(TrashTest, AnObjectHeldOverTheMouthIsDrawnInInsteadOfFollowingTheFinger) {
    IOSimple* cup = Make<IOSimple>("Cup", {2.0f, -1.0f, 0});
    // The press lands on the cup's centre and two moves carry it over the bin, so the hover begins
    // through the normal drag path.
    Press(1, ScreenOf({2.0f, -1.0f}));
    Move(1, ScreenOf({1.0f, -2.0f}));
    Move(1, ScreenOf({0.5f, -2.5f}));
    Step(5);
    ASSERT_EQ(cup->HoverInteractor(), trash);
    ASSERT_TRUE(trash->IsCloseToSnapArea(cup->touchPoint));
    // The target is the bin's position plus offsetPos, not the position alone.
    const engine::Vector3 mouth = trash->Position() + trash->offsetPos;
    const engine::Vector3 before = cup->Position();
    Step();
    // A quarter of the way a frame at 60 frames a second, in depth too.
    const engine::Vector3 after = cup->Position();
    EXPECT_NEAR(after.x - before.x, (mouth.x - before.x) * 0.25f, 1e-4f);
    EXPECT_NEAR(after.y - before.y, (mouth.y - before.y) * 0.25f, 1e-4f);
    EXPECT_NEAR(after.z - before.z, (mouth.z - before.z) * 0.25f, 1e-3f);
    // With a quarter of the gap closed per frame, 30 frames leave 0.75^30, about 0.0002 of it,
    // which fits the tolerance below.
    Step(30);
    EXPECT_NEAR((cup->Position() - mouth).magnitude(), 0.0f, 1e-3f);
    engine::Ref<IOSimple> held(cup);
    Lift(1, ScreenOf({0.5f, -2.5f}));
    Step(60);
    EXPECT_FALSE(held);
}

TEST_F(TrashTest, AHoverLocksSideScrollingAndLeavingGlidesTheCameraBackToWhereItBegan) {
    IOScrollingObject* view = scroller();
    ASSERT_NE(view, nullptr);
    // Squared distances are from the bin at (0, -3): 1 + 4 = 5 and 9 + 4 = 13. A hover is
    // therefore accepted farther out than a drop, whose limit is about 2.
    IOSimple* near = Make<IOSimple>("Near", {1.0f, -1.0f, 0}); // squared distance 5
    IOSimple* far = Make<IOSimple>("Far", {3.0f, -1.0f, 0});   // 13
    EXPECT_FALSE(far->OnHoverEnter(trash));
    EXPECT_FALSE(near->OnHoverEnter(ground)) << "only the dustbin takes a plain object's hover";
    EXPECT_FALSE(view->lockX);
    // The camera stands at 1.5 when the hover begins and is sent to 4 during it, so ending near
    // 1.5 shows that the return goes to the hover's starting point.
    view->ChangeCameraPosition(1.5f, true);
    Step(5);
    ASSERT_TRUE(near->OnHoverEnter(trash));
    EXPECT_TRUE(view->lockX);
    view->ChangeCameraPosition(4.0f, true);
    near->OnHoverExit(trash);
    EXPECT_FALSE(view->lockX);
    Step(120);
    EXPECT_NEAR(view->camPosition.x, 1.5f, 0.05f);
}

TEST_F(TrashTest, APersonRidingOnAThrownObjectIsTossedBackAndLandsInTheRoom) {
    IOSimple* box = Make<IOSimple>("Box", {0.5f, -2.5f, 0});
    // The person is a child of the box. Unless it is moved to another parent before the box is
    // destroyed, it would be destroyed along with it.
    engine::Ref<Person> person(Make<Person>("Ana", {0.5f, -2.0f, -0.1f}, box->transform()));
    engine::Ref<IOSimple> thrown(box);
    ASSERT_TRUE(trash->OnHandleInteractee(box));
    EXPECT_EQ(person->transform()->parent(), room->transform()) << "off the box at once";
    Step(60);
    EXPECT_FALSE(thrown);
    ASSERT_TRUE(person);
    // Thrown out 6 to 12 to the right and 5 down, then dropped by the room's rules onto the floor.
    EXPECT_GE(person->Position().x, 6.0f - 1e-3f);
    EXPECT_LE(person->Position().x, 12.0f + 1e-3f);
    EXPECT_GE(person->Bottom(), -5.0f - 1e-3f) << "on the floor band, which runs from -5 to -3";
    EXPECT_LE(person->Bottom(), -3.0f);
    EXPECT_TRUE(log.Contains("Ana is tossed back out of the dustbin"));

    // Dropped in on its own, a person is not taken away either.
    person->transform()->SetPosition({0.5f, -2.5f, 0});
    // True here means that the bin handled the drop, not that the person will be removed.
    ASSERT_TRUE(trash->OnHandleInteractee(person.Get()));
    Step(60);
    EXPECT_TRUE(person);
    EXPECT_GT(person->Position().x, 5.0f);
}

TEST_F(TrashTest, TwoThrowsInQuickSuccessionBothEndAndTheBinStaysOutUntilTheLast) {
    trash->ToggleVisibility(State::Visible);
    engine::Ref<IOSimple> first(Make<IOSimple>("First", {0.5f, -2.5f, 0}));
    engine::Ref<IOSimple> second(Make<IOSimple>("Second", {-0.5f, -2.5f, 0}));
    ASSERT_TRUE(trash->OnHandleInteractee(first.Get()));
    // The second throw starts at frame 18. At frame 38 the first is over while the second is 20
    // frames old and still running; 20 frames later that one is over too.
    Step(18); // 0.3 s
    ASSERT_TRUE(trash->OnHandleInteractee(second.Get()));
    EXPECT_EQ(trash->RunningThrows(), 2u);
    Step(20);
    // The first has ended; the second still runs, and nothing is held.
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(trash->RunningThrows(), 1u);
    EXPECT_EQ(trash->IsShowing, State::Visible);
    EXPECT_FLOAT_EQ(trash->a, 1.0f);
    Step(20);
    EXPECT_FALSE(second);
    EXPECT_EQ(trash->RunningThrows(), 0u);
    Step();
    EXPECT_EQ(trash->IsShowing, State::Hidden);
}

TEST_F(TrashTest, ALampThrownAwayTakesItsLightOutOfTheRoomAlsoWhenCarried) {
    const float dark = dayNight->illuminateValue;
    // This lamp starts 3 units to the side of the bin, outside its reach, so throwing the tray
    // affects just the carried lamp.
    IOLightTap* lamp = Make<IOLightTap>("Lamp", {3, -3, 0});
    lamp->totalStates = 2;
    IOSimple* tray = Make<IOSimple>("Tray", {0.5f, -2.5f, 0});
    IOLightTap* carried = Make<IOLightTap>("Carried", {0.5f, -2.2f, 0}, tray->transform());
    carried->totalStates = 2;
    ASSERT_TRUE(lamp->OnTap({3, -3}, 1));
    ASSERT_TRUE(carried->OnTap({0.5f, -2.2f}, 1));
    ASSERT_TRUE(lamp->IsOn());
    // Both lamps add the same amount, so two lit lamps give dark + 2 times that value, one gives
    // dark + 1 times, and none gives dark.
    EXPECT_NEAR(dayNight->illuminateValue, dark + 2 * lamp->illuminateValue, 1e-5f);

    ASSERT_TRUE(trash->OnHandleInteractee(tray));
    // Checked before any Step: the light goes when the drop is handled, not when the throw ends.
    EXPECT_NEAR(dayNight->illuminateValue, dark + lamp->illuminateValue, 1e-5f);
    // Moved to 0.5 right and 0.5 up from the bin, a squared distance of 0.5, so that the drop is
    // accepted.
    lamp->transform()->SetPosition({0.5f, -2.5f, 0});
    ASSERT_TRUE(trash->OnHandleInteractee(lamp));
    EXPECT_NEAR(dayNight->illuminateValue, dark, 1e-5f);
    Step(60);
    // Saved with the room, the day and night holds no light of a lamp that is gone.
    EXPECT_NEAR(dayNight->ToJSON(nullptr)["illumination"].get<float>(), dark, 1e-5f);

    // A lamp that is off takes nothing.
    IOLightTap* off = Make<IOLightTap>("Off", {0.5f, -2.5f, 0});
    ASSERT_TRUE(trash->OnHandleInteractee(off));
    EXPECT_NEAR(dayNight->illuminateValue, dark, 1e-5f);
}

} // namespace
} // namespace wobo::test
