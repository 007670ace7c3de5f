/*
 * Checks how a camera maps points between world, screen and viewport, which camera counts as main,
 * and what the screen reports as its size. The tests build on the fixture's 200 x 100 screen and
 * its camera maker, which tags each new camera as main, so a test that wants another state changes
 * the camera after making it.
 */
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "tests/engine/render/RenderTest.h"

namespace engine::test {
namespace {

using CameraTest = RenderTest;

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraTest, ScreenWorldAndViewportPointsMapBothWays) {
    struct Case {
        Vector3 cameraPosition;
        float size;
        Vector3 world;
        Vector3 screen; // on the 200 x 100 screen
    };
    // Size is half the view's height: 5 gives 10 pixels a unit, 2.5 gives 20, so (1, 1) lands at
    // 100 + 20, 50 + 20. Screen z is the distance from the camera: 2 - (-50) = 52.
    const Case cases[] = {
        {{0, 0, -50}, 5, {0, 0, 0}, {100, 50, 50}},    {{0, 0, -50}, 5, {-10, -5, 0}, {0, 0, 50}},
        {{0, 0, -50}, 5, {10, 5, 2}, {200, 100, 52}},  {{2, 1, -10}, 5, {-8, -4, 0}, {0, 0, 10}},
        {{0, 0, -50}, 2.5f, {1, 1, 0}, {120, 70, 50}}, {{-3, 4, -50}, 10, {-3, 4, 0}, {100, 50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "camera at " << c.cameraPosition.x << "," << c.cameraPosition.y << " size "
                                        << c.size);
        Camera* camera = MakeCamera(c.cameraPosition, c.size);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
        Vector3 viewport = camera->WorldToViewportPoint(c.world);
        ExpectNear(viewport, {c.screen.x / kWidth, c.screen.y / kHeight, c.screen.z});
        ExpectNear(camera->ViewportToWorldPoint(viewport), c.world);
        ExpectNear(camera->ScreenToViewportPoint(c.screen), viewport);
        world.DestroyImmediate(camera->gameObject());
    }
}

TEST_F(CameraTest, AspectFollowsTheScreenOrTheTargetTexture) {
    Camera* camera = MakeCamera();
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    EXPECT_EQ(camera->worldRect(), Rect(-10, -5, 20, 10));
    // Half the height stays 5 units, so at aspect 0.5 half the width is 2.5, where the texture's
    // corner pixel (50, 100) lands.
    camera->targetTexture = RenderTexture::Create(50, 100);
    EXPECT_FLOAT_EQ(camera->aspect(), 0.5f);
    ExpectNear(camera->ScreenToWorldPoint({50, 100, 50}), {2.5f, 5, 0});
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMain) {
    Camera* untagged = MakeCamera();
    untagged->gameObject()->SetTag("Untagged");
    Camera* first = MakeCamera();
    Camera* second = MakeCamera();
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);
    world.DestroyImmediate(first->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
    // The untagged camera is the one counted; the second still exists but is inactive.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

TEST_F(CameraTest, ScreenSizeComesFromTheRendererAndTheSafeAreaStaysInside) {
    EXPECT_EQ(Screen::width(), kWidth);
    EXPECT_EQ(Screen::height(), kHeight);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, kWidth, kHeight));
    // Clipped to the screen: x 10 to 310 ends at 200, and y -5 to 45 starts at 0.
    Screen::SetSafeArea(Rect(10, -5, 300, 50));
    EXPECT_EQ(Screen::safeArea(), Rect(10, 0, kWidth - 10, 45));
    Statics::RunResets();
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, Screen::kDefaultWidth, Screen::kDefaultHeight));
}

} // namespace
} // namespace engine::test
