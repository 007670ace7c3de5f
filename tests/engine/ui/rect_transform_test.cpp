/*
 * Checks how anchors, pivot, offsets and size turn into world corners, and how that holds up when
 * the screen, the parent or the position changes. Most tests build a small tree under a screen
 * canvas of 400 x 300, where world units equal pixels, and compare corners with hand-worked
 * values. Changes made through setters are read back at once, while changes of the screen or its
 * safe area are followed by a frame step or a canvas refresh. The remaining tests cover canvas
 * scaling, hit tests through a camera and rects loaded from scene text.
 */
#include "engine/scene/SceneFile.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/SafeArea.h"
#include "tests/engine/ui/UiTest.h"

#include <cmath>

namespace engine::test {
namespace {

using RectTransformTest = UiTest;

::testing::AssertionResult CornersAre(const RectTransform* rt, Vector2 lo, Vector2 hi) {
    // The wanted corners are listed in the order GetWorldCorners fills them: bottom-left,
    // top-left, top-right, bottom-right. The first one off by more than a thousandth is reported
    // and the rest are not looked at.
    Vector3 c[4];
    rt->GetWorldCorners(c);
    const Vector2 want[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
    for (int i = 0; i < 4; ++i)
        if (std::fabs(c[i].x - want[i].x) > 1e-3f || std::fabs(c[i].y - want[i].y) > 1e-3f)
            return ::testing::AssertionFailure() << "corner " << i << " is (" << c[i].x << ", " << c[i].y
                                                 << ") but expected (" << want[i].x << ", " << want[i].y << ")";
    return ::testing::AssertionSuccess();
}

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheWorldCorners) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Vector2 lo, hi; // in screen pixels: the canvas covers 400 x 300
    };
    // The anchors mark out a box in the parent, sizeDelta is added to that box's size, and the
    // pivot lands on the matching point of the box plus anchoredPosition. For the top bar the box
    // is 400 wide and 0 high at y 300, so the size is 400 x 30; the pivot, at the top edge, sits
    // at 300 - 5 = 295, and the bottom is 265.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {150, 125}, {250, 175}},
        {"centred and moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-20, 30}, {100, 50}, {130, 155}, {230, 205}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {110, 70}},
        {"top-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {340, 240}, {390, 290}},
        {"pivot moves the rect, not the anchor",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {1, 0},
         {0, 0},
         {100, 50},
         {100, 150},
         {200, 200}},
        {"stretched, inset by sizeDelta", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20}, {390, 280}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 30}, {0, 265}, {400, 295}},
        {"left half", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {200, 300}},
    };
    RectTransform* canvas = MakeCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* rt = RectTransform::CreateChild("r", canvas);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        EXPECT_TRUE(CornersAre(rt, c.lo, c.hi));
        Rect r = rt->rect();
        EXPECT_FLOAT_EQ(r.width, c.hi.x - c.lo.x);
        // rect() is measured from the pivot, so a 100-wide rect with pivot 0.5 starts at x -50,
        // wherever it stands on screen.
        EXPECT_FLOAT_EQ(r.x, -c.pivot.x * r.width);
        // A nested rect is placed inside its parent's rect, not the canvas's.
        RectTransform* inner = RectTransform::CreateChild("inner", rt);
        // Stretched with a sizeDelta of -10, the child loses 5 on each side: in the first case it
        // spans 155..245 by 130..170.
        inner->SetAnchors({0, 0}, {1, 1});
        inner->SetSizeDelta({-10, -10});
        EXPECT_TRUE(CornersAre(inner, c.lo + Vector2(5, 5), c.hi - Vector2(5, 5)));
        engine().world().DestroyImmediate(rt->gameObject());
    }
}

TEST_F(RectTransformTest, OffsetsAndSizeWithCurrentAnchorsResizeAroundTheAnchors) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* rt = MakeFill("panel", canvas);
    // Offsets run from each anchor to the matching corner. With the anchors at the canvas corners,
    // the upper right becomes 400 - 30 = 370 and 300 - 40 = 260.
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    EXPECT_TRUE(CornersAre(rt, {10, 20}, {370, 260}));
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt->offsetMax(), Vector2(-30, -40));

    // Stretched horizontally, 50 wide asks for a sizeDelta of 50 less the parent's width.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
    EXPECT_FLOAT_EQ(rt->rect().width, 50.0f);
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, 50.0f - 400.0f);
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsRectWhenTheScreenChanges) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* bar = RectTransform::CreateChild("bar", canvas);
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({0, 40});
    RectTransform* corner = RectTransform::CreateChild("corner", bar);
    // Both anchors and the pivot are at the bar's bottom-right, so the square hangs on a corner
    // that depends on the bar's width and height. It can only end up right if the bar is resolved
    // first.
    corner->SetAnchors({1, 0}, {1, 0});
    corner->SetPivot({1, 0});
    corner->SetSizeDelta({20, 20});
    Step();
    EXPECT_TRUE(CornersAre(corner, {380, 260}, {400, 280}));

    Screen::SetSize(600, 200);
    Step(); // the canvas re-sizes its root in its LateUpdate
    EXPECT_TRUE(CornersAre(bar, {0, 160}, {600, 200}));
    EXPECT_TRUE(CornersAre(corner, {580, 160}, {600, 180}));
    // The stored offset is untouched by the resize; only the parent's rect has moved the corner.
    EXPECT_EQ(corner->anchoredPosition(), Vector2(0, 0));
}

TEST_F(RectTransformTest, MovingItAsAPlainTransformIsTakenUpByAnchoredPosition) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("r", canvas, {0, 0}, {10, 10});
    rt->SetPosition({50, 60, 0}); // what a tween of the world position does
    // The centre anchor lies at (200, 150), so the new offset is (-150, -90), and it is up to date
    // before any frame has run. The step after it shows that layout does not pull the rect back to
    // its old place.
    EXPECT_EQ(rt->anchoredPosition(), Vector2(50 - 200, 60 - 150));
    Step();
    EXPECT_EQ(rt->position(), (Vector3{50, 60, 0}));
    // Re-parenting with the world pose kept stays put, under another anchor point.
    RectTransform* other = RectTransform::CreateChild("other", canvas);
    other->SetAnchors({0, 0}, {0, 0});
    other->SetAnchoredPosition({100, 100});
    // The anchors are kept but now refer to the new parent, centred on x 100, so holding world x
    // at 50 needs an offset of 50 - 100 = -50.
    rt->SetParent(other, true);
    Step();
    EXPECT_NEAR(rt->position().x, 50.0f, 1e-3f);
    EXPECT_NEAR(rt->position().y, 60.0f, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().x, -50.0f, 1e-3f);
}

TEST_F(RectTransformTest, TheScalerSizesTheCanvasSoItAlwaysCoversTheScreen) {
    struct Case {
        int w, h;
        float match;
        float scale;
    };
    // Width gives w / 800 and height h / 600; match 0 takes the first, 1 the second, and 0.5 their
    // geometric mean. At 1600 x 600 the ratios are 2 and 1, hence the square root of 2.
    const Case cases[] = {
        {800, 600, 0.0f, 1.0f},
        {400, 300, 0.0f, 0.5f},
        {1600, 600, 0.0f, 2.0f},
        {1600, 600, 1.0f, 1.0f},
        {1600, 600, 0.5f, std::sqrt(2.0f)},
    };
    GameObject* go = GameObject::Create("Canvas");
    Canvas* canvas = go->AddComponent<Canvas>();
    CanvasScaler* scaler = go->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {800, 600};
    RectTransform* full = MakeFill("full", canvas->rectTransform());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match));
        Screen::SetSize(c.w, c.h);
        scaler->matchWidthOrHeight = c.match;
        // Refresh applies the new screen size and match at once, so no frame is needed before
        // reading.
        canvas->Refresh();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        // The canvas is sized in unscaled units: at 1600 wide and scale 2 its rect is 800, and
        // multiplying back must give the screen width.
        EXPECT_NEAR(canvas->rectTransform()->rect().width * c.scale, static_cast<float>(c.w), 1e-2f);
        Vector3 corners[4];
        full->GetWorldCorners(corners);
        EXPECT_NEAR(corners[2].x, static_cast<float>(c.w), 1e-2f);
        EXPECT_NEAR(corners[2].y, static_cast<float>(c.h), 1e-2f);
    }
    // Bad values fall back to 1 rather than a division by zero.
    scaler->referenceResolution = {0, 0};
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
}

TEST_F(RectTransformTest, SafeAreaFitsTheRectToTheScreensSafeArea) {
    RectTransform* canvas = MakeCanvas();
    Screen::SetSafeArea(Rect(20, 0, 360, 280));
    GameObject* go = MakeFill("safe", canvas)->gameObject();
    go->AddComponent<SafeArea>();
    // The rect already fits here without a step, so adding the component applies the area; the
    // later change is read only after a frame.
    EXPECT_TRUE(CornersAre(dynamic_cast<RectTransform*>(go->transform()), {20, 0}, {380, 280}));
    Screen::SetSafeArea(Rect(0, 30, 400, 270));
    Step();
    EXPECT_TRUE(CornersAre(dynamic_cast<RectTransform*>(go->transform()), {0, 30}, {400, 300}));
}

TEST_F(RectTransformTest, ScreenPointsAreTestedThroughAWorldCanvasCamera) {
    GameObject* camGo = GameObject::Create("Camera");
    camGo->SetTag(Camera::kMainCameraTag);
    camGo->transform()->SetPosition({0, 0, -10});
    Camera* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 3.0f; // 300 pixels high: 50 pixels a unit
    GameObject* go = GameObject::Create("WorldCanvas");
    Canvas* canvas = go->AddComponent<Canvas>();
    // World mode comes before the size and position, since a screen canvas sizes its root to the
    // screen itself.
    canvas->renderMode = CanvasRenderMode::WorldSpace;
    RectTransform* root = canvas->rectTransform();
    root->SetSizeDelta({2, 1});
    root->SetPosition({1, 1, 0});
    EXPECT_EQ(canvas->eventCamera(), cam);
    // The rect spans x 0..2, y 0.5..1.5 in the world: screen 200..300, 175..225.
    EXPECT_TRUE(root->ContainsScreenPoint({250, 200}, cam));
    EXPECT_FALSE(root->ContainsScreenPoint({150, 200}, cam));
    // Without the camera, pixel (250, 200) is not turned into world point (1, 1), so the same
    // point misses.
    EXPECT_FALSE(root->ContainsScreenPoint({250, 200}, nullptr));
}

TEST_F(RectTransformTest, ASceneFileBuildsRectTransformsThatInstantiateAsTheirOwnKind) {
    const char* text = R"({"root": {"name": "Popup", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40]}}],
      "children": [{"name": "Close", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                             "anchoredPosition": [-5, -5], "sizeDelta": [30, 30]}},
        {"type": "Image", "fields": {"color": "FF0000FF"}}, {"type": "Button"}]}]}})";
    std::optional<Json> doc = SceneFile::Parse(text, "Popup.template.json", SceneFile::Kind::Template);
    // A fatal check, because the next line dereferences the parsed document; the null checks
    // further down guard later uses in the same way.
    ASSERT_TRUE(doc.has_value());
    GameObject* popupTemplate = SceneFile::LoadTemplate(*doc, "Popup.template.json", engine().world());
    ASSERT_NE(popupTemplate, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);

    RectTransform* canvas = MakeCanvas();
    GameObject* popup = Instantiate(*popupTemplate, canvas);
    // The cast yields null if the copy came out as a plain Transform, which is what this test is
    // there to catch.
    auto* close = dynamic_cast<RectTransform*>(popup->transform()->Find("Close"));
    ASSERT_NE(close, nullptr);
    // The popup spans 20..380 by 20..280, so the button's top-right pivot is at (380 - 5, 280 - 5)
    // = (375, 275), and its 30 x 30 size reaches down to (345, 245).
    EXPECT_TRUE(CornersAre(close, {345, 245}, {375, 275})); // inside the popup's 20-pixel inset
    EXPECT_NE(close->gameObject()->GetComponent<Button>(), nullptr);
}

} // namespace
} // namespace engine::test
