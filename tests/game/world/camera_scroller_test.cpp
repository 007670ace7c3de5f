/*
 * Checks how the room's scroller moves the camera: within the limits of the room box, with inertia
 * after a release, from level to level, at the screen edges while something is held, in scripted
 * pans, and from a remembered or saved position. Some tests queue screen pointer events and let
 * the engine route them, while others call the scroller's pointer methods directly with world
 * positions to control the timing. MakeRoom comes before LoadRoom, and the results are read after
 * enough frames for the motion to end. MakeRoom overwrites the fixture's pointers, so a test that
 * needs a second room destroys the first root beforehand.
 */
#include "tests/game/world/WorldTest.h"

#include "engine/base/Log.h"
#include "game/characters/palette/CharacterPalette.h"
#include "game/characters/palette/GameSystemHandler.h"
#include "game/core/storage/StorageManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wobo::test {
namespace {

// The view is 1280 / 720 x 10 = 17.78 world units wide.
constexpr float kViewWidth = 10.0f * 1280.0f / 720.0f;

class CameraScrollerTest : public WorldTest {};

TEST_F(CameraScrollerTest, TheLimitsKeepTheViewInsideTheRoomBoxAndANarrowBoxPinsIt) {
    struct Case {
        float width;
        float left;
        float right;
    };
    // A limit is half the box width less half the view: 20 - 8.89 = 11.11 for the 40 wide box. A
    // box of 10 is narrower than the view, and one of exactly the view's width leaves no play, so
    // both limits fall to 0.
    const Case cases[] = {{40, -20 + kViewWidth / 2, 20 - kViewWidth / 2}, {10, 0, 0}, {kViewWidth, 0, 0}};
    for (const Case& c : cases) {
        MakeRoom(c.width);
        LoadRoom();
        EXPECT_NEAR(scroller()->LeftLimit(), c.left, 1e-4f) << c.width;
        EXPECT_NEAR(scroller()->RightLimit(), c.right, 1e-4f) << c.width;
        // A long drag of the view to the left and then to the right stops at each limit.
        Press(1, {1200, 400});
        for (int x = 1100; x >= 100; x -= 100)
            Move(1, {static_cast<float>(x), 400});
        Lift(1, {100, 400});
        Step(60);
        // The camera moves against the finger, so the drag to the left is the one that ends at the
        // right limit.
        EXPECT_NEAR(camera->transform()->localPosition().x, c.right, 1e-3f) << c.width;
        Press(1, {100, 400});
        for (int x = 200; x <= 1200; x += 100)
            Move(1, {static_cast<float>(x), 400});
        Lift(1, {1200, 400});
        Step(60);
        EXPECT_NEAR(camera->transform()->localPosition().x, c.left, 1e-3f) << c.width;
        // The next MakeRoom overwrites root, after which this room could no longer be reached to
        // destroy it.
        engine::Destroy(root);
        Step();
    }
}

class InertiaTest : public CameraScrollerTest {
protected:
    // The frame time is set before the base SetUp, which brings the engine up. At 0.016 s, one
    // unit a frame is 1 / 0.016 = 62.5 units a second, the number the tests below expect.
    void SetUp() override {
        config.frameTime = 0.016;
        CameraScrollerTest::SetUp();
        MakeRoom();
        LoadRoom();
    }
};

TEST_F(InertiaTest, ThreeQuickStepsLeaveTheirMeanSpeedWhichLosesFivePercentAFrame) {
    scroller()->OnPointerDown({0, 0}, 1);
    for (int i = 0; i < 3; ++i) {
        Step();
        // The argument stays at 1 because these are world positions: the view has followed by one
        // unit to the left, so a finger that went on by one unit is at world x 1 again.
        scroller()->OnPointerDrag({1, 0}, 1); // the finger one unit further right each time
    }
    scroller()->OnPointerUp({1, 0}, 1);
    // Three equal samples of -1 / 0.016 have the mean -62.5, negative because the view runs
    // against the finger.
    EXPECT_NEAR(scroller()->dragVelocity, -62.5f, 0.01f);
    const float before = scroller()->targetPosition.x;
    Step();
    EXPECT_NEAR(scroller()->dragVelocity, -62.5f * 0.95f, 0.01f);
    // The target moves by the undamped speed, -62.5 x 0.016 = -1, so a frame applies the speed
    // first and takes the five percent off afterwards.
    EXPECT_NEAR(scroller()->targetPosition.x - before, -62.5f * 0.016f, 1e-3f);
}

TEST_F(InertiaTest, AReleaseLongAfterTheLastDragLeavesNoInertia) {
    scroller()->OnPointerDown({0, 0}, 1);
    Step();
    scroller()->OnPointerDrag({1, 0}, 1);
    // The finger rests for seven frames after a drag that was itself as quick as those above, so
    // only the pause can bring the speed to exactly zero.
    Step(7); // 0.112 s
    scroller()->OnPointerUp({1, 0}, 1);
    EXPECT_EQ(scroller()->dragVelocity, 0.0f);
}

TEST_F(InertiaTest, TwoMovesInOneFrameGiveOneSpeedSampleAndAFiniteView) {
    scroller()->OnPointerDown({0, 0}, 1);
    Step();
    scroller()->OnPointerDrag({1, 0}, 1);
    // No time has passed since the first drag of this frame, so a speed taken from this one would
    // divide by zero and spoil the camera position for good.
    scroller()->OnPointerDrag({2, 0}, 1);
    EXPECT_EQ(scroller()->dragVelocities.size(), 1u);
    scroller()->OnPointerUp({2, 0}, 1);
    Step(3);
    EXPECT_TRUE(std::isfinite(scroller()->dragVelocity));
    EXPECT_TRUE(std::isfinite(camera->transform()->localPosition().x));
}

TEST_F(CameraScrollerTest, AQuickFlickStepsOneLevelAndASlowDragSettlesOnTheNearest) {
    // The press is at y 12, so the drag is the difference: 15 is 3 up and 9 is 3 down, both more
    // than 0.2 x 10 = 2, while 12.5 is only 0.5. In the slow case the 13 units down would carry
    // the view from 12 to 25, nearest to level 24.
    struct Case {
        engine::Vector2 to;
        int waitFrames;
        int level;
    };
    const Case cases[] = {
        {{0, 15}, 1, 0},    // finger up more than 0.2 of the view within 0.3 s
        {{0, 9}, 1, 2},     // finger down: the next level up
        {{0, -1}, 30, 2},   // a slow drag down carries the view near 24
        {{0, 12.5f}, 1, 1}, // too short for a flick
    };
    for (const Case& c : cases) {
        MakeRoom(40, {12, 0, 24});
        LoadRoom();
        // The levels go in as 12, 0, 24 and MakeRoom puts the camera at the first one. Index 1 for
        // height 12 shows that the room keeps them in ascending order, which the expected indices
        // rely on.
        ASSERT_EQ(scroller()->MultiTrackIndex(), 1);
        scroller()->lockY = false;
        scroller()->OnPointerDown({0, 12}, 1);
        Step();
        scroller()->OnPointerDrag(c.to, 1);
        // One frame keeps the release inside the flick's 0.3 s; thirty frames take it out, so the
        // nearest level decides.
        Step(c.waitFrames);
        scroller()->OnPointerUp(c.to, 1);
        EXPECT_EQ(scroller()->MultiTrackIndex(), c.level) << c.to.y;
        Step(120);
        EXPECT_NEAR(camera->transform()->localPosition().y, room->CameraLevels()[c.level], 0.01f);
        engine::Destroy(root);
        Step();
    }
}

TEST_F(CameraScrollerTest, AnObjectHeldAtTheEdgeScrollsTheViewOnEveryDragAndEveryFrame) {
    MakeRoom();
    LoadRoom();
    // Viewport x 0.95 is 0.45 of the view right of the centre.
    const engine::Vector2 edge{0.45f * kViewWidth, -3};
    CountingObject* cup = MakeObject("Cup", {edge.x, edge.y, 0});
    const engine::Vector2 screen = ScreenOf(edge);
    Press(1, screen);
    EXPECT_FLOAT_EQ(scroller()->targetPosition.x, 0.0f) << "a press alone does not scroll";
    // The finger does not move, but the event still counts as a drag. It scrolls by 0.15 and the
    // same frame's follow-up by another 0.15; ten more frames add 1.5, which gives the 1.80 below.
    Move(1, screen);
    EXPECT_NEAR(scroller()->camPosition.x, 0.30f, 1e-4f) << "the drag event and the frame's follow-up";
    Step(10);
    EXPECT_NEAR(scroller()->camPosition.x, 1.80f, 1e-3f);
    // Sixty more frames of 0.15 bring the view to about 10.8, still short of the limit at 11.11,
    // so it is moving all the while.
    Step(60);
    // The cup stays under the finger (plus its lift) while the view moves on.
    const float fingerX = router()->GetCurrentWorldPosition(1).x;
    EXPECT_NEAR(cup->Position().x, fingerX, 0.5f);
    EXPECT_GT(cup->Position().x, edge.x + 5.0f);
    Lift(1, screen);
    const float stopped = scroller()->camPosition.x;
    Step(10);
    EXPECT_FLOAT_EQ(scroller()->camPosition.x, stopped) << "the follow-up ends with the drag";
}

TEST_F(CameraScrollerTest, TheCharacterPaletteNearTheEdgeIsNotDraggedAlong) {
    MakeRoom();
    LoadRoom();
    const engine::Vector2 edge{0.45f * kViewWidth, -3};
    engine::GameObject* go = engine::GameObject::CreateChild("Palette", root->transform());
    go->transform()->SetPosition({edge.x, edge.y, 0});
    go->AddComponent<engine::BoxCollider2D>();
    CharacterPalette* palette = go->AddComponent<CharacterPalette>();
    palette->SetISystem(room);
    Press(1, ScreenOf(edge));
    Move(1, ScreenOf(edge));
    // Read after the move, so the comparison covers the frames that follow: no edge scrolling may
    // go on while the palette is held.
    const float after = scroller()->camPosition.x;
    Step(10);
    EXPECT_FLOAT_EQ(scroller()->camPosition.x, after);
}

TEST_F(CameraScrollerTest, RestingInTheTopBandForASecondClimbsOneLevelAndStopsAtTheTop) {
    MakeRoom(40, {0, 12});
    LoadRoom();
    scroller()->lockY = false;
    // The cup only has to lie under the press, so that the finger holds an object and not the
    // empty room.
    CountingObject* cup = MakeObject("Cup", {0, -3, 0});
    (void)cup;
    const engine::Vector2 top{640, 700};
    Press(1, ScreenOf({0, -3}));
    Move(1, top);
    Step(70);
    EXPECT_EQ(scroller()->MultiTrackIndex(), 1);
    // The finger still rests in the band for as long again, but index 1 is already the last of the
    // two levels.
    Step(70);
    EXPECT_EQ(scroller()->MultiTrackIndex(), 1) << "no level above the top one";
}

TEST_F(CameraScrollerTest, EveryPanEndsAndGivesTheRouterBack) {
    MakeRoom();
    LoadRoom();
    scroller()->PanCameraSmoothly(0, 8, 0, 0.2f);
    Step(240);
    // A smooth pan may end a little short of its target, hence the tolerance of about a quarter of
    // a unit.
    EXPECT_NEAR(scroller()->camPosition.x, 8.0f, 0.26f);

    int completed = 0;
    // The fifth argument takes the input system away for the length of the pan. It has to come
    // back both without a callback, as here, and with one, as in the next pan.
    scroller()->PanCameraSmoothly(8, -8, 0, 0.2f, true);
    EXPECT_EQ(router(), nullptr) << "touches are off while it pans";
    Step(240);
    EXPECT_NE(router(), nullptr);
    EXPECT_NEAR(scroller()->camPosition.x, -8.0f, 0.26f);
    scroller()->PanCameraSmoothly(-8, 0, 0, 0.2f, true, [&completed] { ++completed; });
    Step(240);
    EXPECT_EQ(completed, 1);
    EXPECT_NE(router(), nullptr);
    EXPECT_NEAR(scroller()->camPosition.x, 0.0f, 0.26f);

    scroller()->StartPanning(5, 0);
    Step(50);
    const float halfway = scroller()->camPosition.x;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 5.0f);
    // By now 110 frames have passed. This kind of pan must end exactly on 0, without the tolerance
    // of the smooth ones, and leave its routine handle empty.
    Step(60);
    EXPECT_FLOAT_EQ(scroller()->camPosition.x, 0.0f);
    EXPECT_FALSE(scroller()->panCameraRoutine);
}

TEST_F(CameraScrollerTest, ARoomEnteredAgainInTheRunStartsWhereItWasLeft) {
    const engine::Json kitchen = {{"sceneId", "premade_rooms/Kitchen"}};
    MakeRoom();
    LoadRoom(kitchen);
    // Both 6 and the -4 used further down lie inside the limits of ±11.11, so clamping cannot
    // change what is restored.
    scroller()->ChangeCameraPosition(6, true);
    Step();
    // The room is left before its root is destroyed, since the unload routine works on the room.
    room->StartRoutine(room->OnSceneUnload());
    engine::Destroy(root);
    Step();

    MakeRoom();
    LoadRoom(kitchen);
    Step();
    EXPECT_NEAR(camera->transform()->localPosition().x, 6.0f, 1e-4f);

    engine::Destroy(root);
    Step();
    ASSERT_TRUE(StorageManager::Write("premade_rooms/Hall.json", R"({"items":[],"cameraLocalPos":[-4,0,-50]})"));
    MakeRoom();
    LoadRoom({{"sceneId", "premade_rooms/Hall"}});
    Step();
    EXPECT_NEAR(camera->transform()->localPosition().x, -4.0f, 1e-4f) << "no record: the room file's position";
}

TEST_F(CameraScrollerTest, AMalformedSavedCameraPositionIsLoggedAndIgnored) {
    // The value is wrong twice over, with two entries instead of three and text for the first. The
    // load still has to go through, with the camera where MakeRoom put it.
    ASSERT_TRUE(StorageManager::Write("Bad.json", R"({"items":[],"cameraLocalPos":["left",0]})"));
    MakeRoom();
    LoadRoom({{"sceneId", "Bad"}});
    Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"cameraLocalPos\" is not three numbers"));
    EXPECT_NEAR(camera->transform()->localPosition().x, 0.0f, 1e-4f);
}

TEST_F(CameraScrollerTest, ATapOnEmptySpaceClosesTheOpenCharacterPalette) {
    MakeRoom();
    engine::GameObject* go = engine::GameObject::CreateChild("Palette", camera->transform());
    // Twenty units below the camera's centre is far outside the view, which reaches 5 down, so the
    // tap cannot hit the palette itself.
    go->transform()->SetLocalPosition({0, -20, 10});
    go->AddComponent<engine::BoxCollider2D>();
    CharacterPalette* palette = go->AddComponent<CharacterPalette>();
    LoadRoom({{"playMode", true}});
    // The handler is fetched after LoadRoom with playMode set, and the palette is handed to it and
    // marked visible directly, without the opening motion.
    room->Handler<GameSystemHandler>()->palette = palette;
    palette->IsShowing = State::Visible;
    Press(1, {640, 500});
    Lift(1, {640, 500});
    EXPECT_EQ(palette->IsShowing, State::Hidden);
}

} // namespace
} // namespace wobo::test
