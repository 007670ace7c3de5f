/*
 * Checks which sprite ends up on top and where its pixels land, mostly by drawing headless frames
 * and reading single pixels back. A test places sprites in the fixture's world, draws a frame and
 * probes world points; the probe assumes the default view of 20 x 10 units round the origin,
 * whatever camera drew the picture. A change to a component is seen in the pixels after the next
 * frame, so the order is change, draw, probe. Sprites overlap on purpose at the probed points, so
 * the colour found there tells which one was drawn last.
 */
#include "engine/object/Layers.h"
#include "engine/render/SortingGroup.h"
#include "tests/engine/render/RenderTest.h"

namespace engine::test {
namespace {

using DrawOrderTest = RenderTest;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};

TEST_F(DrawOrderTest, LayerThenOrderThenDepthThenHierarchy) {
    struct Side {
        const char* layer;
        int order;
        float z;
    };
    struct Case {
        const char* what;
        Side red;  // made first
        Side blue; // made second
        Color top;
    };
    // Red is made first and so loses a tie. A row that expects red therefore passes because of the
    // key it names, not because of the order in the hierarchy. In the last row the unknown layer
    // counts as Default, where order 1 beats 0.
    const Case cases[] = {
        {"nearer z on top", {"Default", 0, 0.0f}, {"Default", 0, 1.0f}, kRed},
        {"farther z below", {"Default", 0, 2.0f}, {"Default", 0, -1.0f}, kBlue},
        {"order beats z", {"Default", 1, 5.0f}, {"Default", 0, -5.0f}, kRed},
        {"layer beats order", {"Layer_NoLighting", 0, 0.0f}, {"Default", 100, 0.0f}, kRed},
        {"UI above the rest", {"UI", -10, 9.0f}, {"Layer_NoLighting", 10, 0.0f}, kRed},
        {"a tie goes to hierarchy order", {"Default", 3, 1.0f}, {"Default", 3, 1.0f}, kBlue},
        {"unknown layers sort as Default", {"NoSuchLayer", 1, 0.0f}, {"Default", 0, 0.0f}, kRed},
    };
    MakeCamera();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteRenderer* red = MakeSprite("red", kRed, {0, 0, c.red.z});
        red->sortingLayerName = c.red.layer;
        red->sortingOrder = c.red.order;
        SpriteRenderer* blue = MakeSprite("blue", kBlue, {0, 0, c.blue.z});
        blue->sortingLayerName = c.blue.layer;
        blue->sortingOrder = c.blue.order;
        Frame();
        EXPECT_TRUE(Near(PixelAt({0, 0}), c.top));
        // Both sprites are one unit wide at the origin, so (3, 3) must still show the cleared
        // background.
        EXPECT_TRUE(Near(PixelAt({3, 3}), kBackground));
        // All cases draw at the same spot, so a sprite left over from one would cover or tie with
        // those of the next.
        world.DestroyImmediate(red->gameObject());
        world.DestroyImmediate(blue->gameObject());
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NoSuchLayer"));
}

TEST_F(DrawOrderTest, AConfiguredLayerListChangesTheOrder) {
    MakeCamera();
    SpriteRenderer* red = MakeSprite("red", kRed);
    red->sortingLayerName = "Front";
    SpriteRenderer* blue = MakeSprite("blue", kBlue);
    blue->sortingLayerName = "Back";
    // The list is set after the sprites got their layer names, so the sorting must follow the
    // current list and not the one in force when a name was assigned.
    SortingLayers::SetNames({"Back", "Front"});
    // A list that leaves Default out still gets it, at the front.
    EXPECT_EQ(SortingLayers::names().front(), "Default");
    Frame();
    EXPECT_TRUE(Near(PixelAt({0, 0}), kRed));
    // A list that names Default itself keeps it where it stands. Back now comes last and is drawn
    // on top.
    SortingLayers::SetNames({"Front", "Default", "Back"});
    Frame();
    EXPECT_TRUE(Near(PixelAt({0, 0}), kBlue));
}

TEST_F(DrawOrderTest, AGroupSortsAsOneUnitThenInsideByItsMembers) {
    MakeCamera();
    // Along x, red covers -0.5 to 0.5, green 0 to 1 and the outsider -1 to 0. So -0.25 tells red
    // from the outsider, and 0.25 tells red from green.
    GameObject* group = GameObject::Create("group");
    SortingGroup* sorting = group->AddComponent<SortingGroup>();
    // Members with orders that would beat the outsider if they sorted alone.
    SpriteRenderer* red = MakeSprite("red", kRed, {0, 0, 0}, group->transform());
    red->sortingOrder = 100;
    SpriteRenderer* green = MakeSprite("green", kGreen, {0.5f, 0, 0}, group->transform());
    green->sortingOrder = 101;
    SpriteRenderer* outsider = MakeSprite("blue", kBlue, {-0.5f, 0, 0});
    outsider->sortingOrder = 1;
    Frame();
    EXPECT_TRUE(Near(PixelAt({-0.25f, 0}), kBlue)); // the outsider over the whole group
    EXPECT_TRUE(Near(PixelAt({0.25f, 0}), kGreen)); // inside it, by the members' own order
    EXPECT_TRUE(Near(PixelAt({0.75f, 0}), kGreen));

    // Raising a member above green's 101 reorders the inside of the group only; the outsider at 1
    // still covers the group.
    red->sortingOrder = 102;
    Frame();
    EXPECT_TRUE(Near(PixelAt({0.25f, 0}), kRed));
    EXPECT_TRUE(Near(PixelAt({-0.25f, 0}), kBlue));

    // The group's own order is what meets the outsider: 2 beats 1, and the whole group moves above
    // it.
    sorting->sortingOrder = 2;
    Frame();
    EXPECT_TRUE(Near(PixelAt({-0.25f, 0}), kRed));

    // Without the group the members sort alone, against an outsider at order 101.
    sorting->SetEnabled(false);
    outsider->sortingOrder = 101;
    // The outsider now covers 0.25 to 1.25. At 0.4 all three sprites overlap; at 0.6 red has ended
    // at 0.5, which leaves green and blue, both at 101.
    outsider->transform()->SetPosition({0.75f, 0, 0});
    Frame();
    EXPECT_TRUE(Near(PixelAt({0.4f, 0}), kRed));  // 102 over 101
    EXPECT_TRUE(Near(PixelAt({0.6f, 0}), kBlue)); // a tie with green, and made later
    sorting->SetEnabled(true);
    Frame();
    EXPECT_TRUE(Near(PixelAt({0.4f, 0}), kBlue)); // the group at 2 goes under 101 again
}

TEST_F(DrawOrderTest, NestedGroupsSortByTheirOwnDepthAndLayer) {
    MakeCamera();
    GameObject* outer = GameObject::Create("outer");
    outer->AddComponent<SortingGroup>();
    GameObject* near = GameObject::CreateChild("near", outer->transform());
    near->AddComponent<SortingGroup>();
    // Inside the outer group the two inner groups compare by their own z, -1 against 1, and the z
    // of the sprites below them plays no part. Red is made first, so a tie between the groups
    // would show blue.
    near->transform()->SetPosition({0, 0, -1});
    GameObject* far = GameObject::CreateChild("far", outer->transform());
    far->AddComponent<SortingGroup>();
    far->transform()->SetPosition({0, 0, 1});
    // Made after the near group's child and nearer in z itself, yet its group is farther.
    MakeSprite("red", kRed, {0, 0, 5}, near->transform());
    MakeSprite("blue", kBlue, {0, 0, -9}, far->transform());
    Frame();
    EXPECT_TRUE(Near(PixelAt({0, 0}), kRed));
    // Layer beats depth between sibling groups too: this layer sorts above Default, so the farther
    // group now covers the nearer one.
    far->GetComponent<SortingGroup>()->sortingLayerName = "Layer_NoLighting";
    Frame();
    EXPECT_TRUE(Near(PixelAt({0, 0}), kBlue));
}

TEST_F(DrawOrderTest, OnlyActiveEnabledInViewAndInTheCullingMaskIsDrawn) {
    Camera* camera = MakeCamera();
    int hidden = Layers::NameToLayer("Hidden");
    SpriteRenderer* red = MakeSprite("red", kRed, {-5, 0, 0});
    SpriteRenderer* blue = MakeSprite("blue", kBlue, {0, 0, 0});
    SpriteRenderer* green = MakeSprite("green", kGreen, {5, 0, 0});
    SpriteRenderer* doomed = MakeSprite("doomed", kGreen, {-8, 0, 0});
    // At (8, 3) the sprite would be in view, but its z of -60 is behind the camera at -50, so
    // depth alone keeps it out.
    MakeSprite("behind the camera", kGreen, {8, 3, -60});
    MakeSprite("off screen", kGreen, {30, 0, 0});
    green->gameObject()->SetLayer(hidden);
    // The mask has one bit a layer; inverting the single bit leaves every layer but the hidden one
    // visible.
    camera->cullingMask = ~(1u << hidden);
    red->SetEnabled(false);
    world.Destroy(doomed->gameObject()); // marked only: it is freed at the end of the frame
    Frame();
    EXPECT_TRUE(Near(PixelAt({-5, 0}), kBackground));
    EXPECT_TRUE(Near(PixelAt({0, 0}), kBlue));
    EXPECT_TRUE(Near(PixelAt({5, 0}), kBackground));
    EXPECT_TRUE(Near(PixelAt({-8, 0}), kBackground));
    EXPECT_TRUE(Near(PixelAt({8, 3}), kBackground));
    // Six sprites were made: one is drawn, two count as culled, and the other three appear in
    // neither number.
    EXPECT_EQ(renderer->stats().drawn, 1);
    EXPECT_EQ(renderer->stats().culled, 2);

    // The same sprites with the switches turned round: red and green must come back and blue must
    // go, which shows that being skipped in one frame leaves nothing behind for the next.
    red->SetEnabled(true);
    blue->gameObject()->SetActive(false);
    camera->cullingMask = ~0u;
    Frame();
    EXPECT_TRUE(Near(PixelAt({-5, 0}), kRed));
    EXPECT_TRUE(Near(PixelAt({0, 0}), kBackground));
    EXPECT_TRUE(Near(PixelAt({5, 0}), kGreen));
}

TEST_F(DrawOrderTest, CamerasDrawInDepthOrderAndOnlyTheirLayers) {
    int overlayLayer = Layers::NameToLayer("Overlay");
    Camera* back = MakeCamera();
    back->cullingMask = ~(1u << overlayLayer);
    back->backgroundColor = kGreen;
    Camera* front = MakeCamera({0, 0, -50}, 2.5f); // zoomed in twice
    front->depth = 1;
    // Clearing depth alone keeps the colours the back camera has drawn; a colour clear here would
    // wipe out the red sprite and the green background.
    front->clearFlags = CameraClearFlags::Depth;
    front->cullingMask = 1u << overlayLayer;
    MakeSprite("world", kRed, {-5, 0, 0});
    MakeSprite("overlay", kBlue, {0, 0, 0})->gameObject()->SetLayer(overlayLayer);
    Frame();
    EXPECT_TRUE(Near(PixelAt({-5, 0}), kRed));
    // The front camera sees 5 units of height, so it draws 20 pixels a unit. The blue sprite is 20
    // pixels wide, which is -1 to 1 in the probe's units of 10 pixels.
    EXPECT_TRUE(Near(PixelAt({0.9f, 0}), kBlue)); // twice the size through the zoomed camera
    EXPECT_TRUE(Near(PixelAt({-8, 4}), kGreen));
    EXPECT_EQ(renderer->stats().cameras, 2);
    // The front camera now draws first. The back one then clears to green, and its mask leaves the
    // overlay layer out, so nothing puts blue back.
    front->depth = -1; // now cleared over by the back camera
    Frame();
    EXPECT_TRUE(Near(PixelAt({0, 0}), kGreen));
}

TEST_F(DrawOrderTest, FlipRotationScaleAndPivotPlaceTheSprite) {
    struct Case {
        const char* what;
        bool flipX;
        float rotationZ;
        Vector3 scale;
        Vector2 pivot;
        Vector2 probeLeft, probeRight; // world points expected red, green
    };
    // Turns run counterclockwise: 90 degrees take (x, y) to (-y, x), so with the corner pivot
    // red's (0.25, 0.5) goes to (-0.5, 0.25). A flip mirrors about the pivot, not the picture's
    // centre: with the corner pivot the sprite moves from 0..1 to -1..0 and red is found at -0.25.
    // Scaled by 4 x 2, the sprite reaches 2 units sideways and 1 up, so the probes lie near its
    // corners.
    const Case cases[] = {
        {"plain", false, 0, {1, 1, 1}, {0.5f, 0.5f}, {-0.25f, 0}, {0.25f, 0}},
        {"flipped", true, 0, {1, 1, 1}, {0.5f, 0.5f}, {0.25f, 0}, {-0.25f, 0}},
        {"mirrored by scale", false, 0, {-1, 1, 1}, {0.5f, 0.5f}, {0.25f, 0}, {-0.25f, 0}},
        {"half turn", false, 180, {1, 1, 1}, {0.5f, 0.5f}, {0.25f, 0}, {-0.25f, 0}},
        {"quarter turn", false, 90, {1, 1, 1}, {0.5f, 0.5f}, {0, -0.25f}, {0, 0.25f}},
        {"scaled", false, 0, {4, 2, 1}, {0.5f, 0.5f}, {-1.5f, 0.8f}, {1.5f, -0.8f}},
        {"corner pivot", false, 0, {1, 1, 1}, {0, 0}, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {"corner pivot turned", false, 90, {1, 1, 1}, {0, 0}, {-0.5f, 0.25f}, {-0.5f, 0.75f}},
        {"flipped about a corner pivot", true, 0, {1, 1, 1}, {0, 0}, {-0.25f, 0.5f}, {-0.75f, 0.5f}},
    };
    MakeCamera();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteRenderer* r = MakeSprite("split", SplitSprite(kRed, kGreen, c.pivot));
        r->flipX = c.flipX;
        r->transform()->SetLocalEulerAngles({0, 0, c.rotationZ});
        r->transform()->SetLocalScale(c.scale);
        Frame();
        EXPECT_TRUE(Near(PixelAt(c.probeLeft), kRed));
        EXPECT_TRUE(Near(PixelAt(c.probeRight), kGreen));
        world.DestroyImmediate(r->gameObject());
    }
}

TEST_F(DrawOrderTest, BoundsFollowPivotScaleAndRotation) {
    SpriteRenderer* r = MakeSprite("split", SplitSprite(kRed, kGreen, {0, 0}), {2, 3, 4});
    Bounds b = r->bounds();
    // With the pivot at the bottom left corner the sprite starts at its position and extends one
    // unit right and up. It is flat, so z is 4 at both ends.
    EXPECT_EQ(b.min(), Vector3(2, 3, 4));
    EXPECT_EQ(b.max(), Vector3(3, 4, 4));
    r->transform()->SetLocalScale({2, 3, 1});
    r->transform()->SetLocalEulerAngles({0, 0, 90});
    b = r->bounds();
    // Scaled, the sprite covers 0..2 by 0..3 from its pivot. The quarter turn makes that x -3..0
    // and y 0..2, and the position (2, 3) shifts it to -1..2 and 3..5. The turn goes through
    // floats, hence the tolerance.
    EXPECT_NEAR(b.min().x, -1.0f, 1e-4f);
    EXPECT_NEAR(b.min().y, 3.0f, 1e-4f);
    EXPECT_NEAR(b.max().x, 2.0f, 1e-4f);
    EXPECT_NEAR(b.max().y, 5.0f, 1e-4f);
}

TEST_F(DrawOrderTest, SlicedKeepsItsBordersAndTiledRepeatsTheMiddle) {
    MakeCamera();
    // 12 x 12 pixels: a 4-pixel red border round a green middle, 4 pixels a unit.
    Image image(12, 12, kRed);
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x)
            image.SetPixel(x, y, kGreen);
    auto framed = Sprite::Create(Texture::Create(std::move(image)), {}, {0.5f, 0.5f}, 4.0f, {4, 4, 4, 4});
    SpriteRenderer* sliced = MakeSprite("sliced", framed);
    sliced->drawMode = SpriteDrawMode::Sliced;
    // The sprite spans x -4 to 4 and y -2 to 2, and one unit of border leaves green from -3 to 3
    // and -1 to 1. Stretching the picture as a whole would make the side borders 8 / 3 units wide
    // and turn -2.5 red.
    sliced->size = {8, 4};
    Frame();
    EXPECT_TRUE(Near(PixelAt({-3.5f, 0}), kRed)); // the borders stay one unit wide
    EXPECT_TRUE(Near(PixelAt({3.5f, 0}), kRed));
    EXPECT_TRUE(Near(PixelAt({0, 1.5f}), kRed));
    EXPECT_TRUE(Near(PixelAt({-2.5f, 0}), kGreen)); // the middle stretches
    EXPECT_TRUE(Near(PixelAt({2.5f, -0.9f}), kGreen));
    world.DestroyImmediate(sliced->gameObject());

    // Tiles from the left edge; the last one is cut off at half its width.
    SpriteRenderer* tiled = MakeSprite("tiled", SplitSprite(kRed, kGreen));
    tiled->drawMode = SpriteDrawMode::Tiled;
    // The span is -1.25 to 1.25, so tiles start at -1.25, -0.25 and 0.75, each red for half a unit
    // and then green. The third has room for its red half only, and 1.4 is past the end.
    tiled->size = {2.5f, 1};
    Frame();
    const std::pair<float, Color> probes[] = {{-1.0f, kRed},  {-0.5f, kGreen}, {0.0f, kRed},
                                              {0.5f, kGreen}, {1.15f, kRed},   {1.4f, kBackground}};
    for (const auto& [x, color] : probes)
        EXPECT_TRUE(Near(PixelAt({x, 0}), color)) << "at x " << x;
}

TEST_F(DrawOrderTest, ASpriteShowsOnlyItsPartOfTheTexture) {
    MakeCamera();
    // A sheet: red in the bottom half, green in the top; rects count from the bottom left.
    Image sheet(16, 32, kRed);
    for (int y = 16; y < 32; ++y)
        for (int x = 0; x < 16; ++x)
            sheet.SetPixel(x, y, kGreen);
    auto texture = Texture::Create(std::move(sheet));
    MakeSprite("bottom", Sprite::Create(texture, Rect(0, 0, 16, 16), {0.5f, 0.5f}, 16.0f), {-2, 0, 0});
    MakeSprite("top", Sprite::Create(texture, Rect(0, 16, 16, 16), {0.5f, 0.5f}, 16.0f), {2, 0, 0});
    Frame();
    EXPECT_TRUE(Near(PixelAt({-2, 0.4f}), kRed));
    // Probes above and below the middle show that the sprite has one colour throughout; the whole
    // sheet squeezed into it would show both.
    EXPECT_TRUE(Near(PixelAt({-2, -0.4f}), kRed));
    EXPECT_TRUE(Near(PixelAt({2, 0.4f}), kGreen));
    EXPECT_TRUE(Near(PixelAt({2, -0.4f}), kGreen));
    // Sixteen pixels at 16 a unit end at y 0.5, so the part is drawn at its own size and not at
    // the sheet's height of two units.
    EXPECT_TRUE(Near(PixelAt({2, 0.6f}), kBackground));
}

TEST_F(DrawOrderTest, PixelEditsShowAfterApply) {
    MakeCamera();
    SpriteRenderer* r = MakeSprite("solid", kRed);
    Frame();
    EXPECT_TRUE(Near(PixelAt({0, 0}), kRed));
    // This is the very texture the renderer's sprite draws from, 16 x 16 for a one-unit solid
    // sprite, so the loops cover all of it.
    Texture& texture = *r->sprite()->texture;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            texture.SetPixel(x, y, kBlue);
    // A frame between the edit and the apply must still show the old colour: edits wait on the
    // texture's side until they are applied.
    Frame();
    EXPECT_TRUE(Near(PixelAt({0, 0}), kRed));
    texture.Apply();
    Frame();
    EXPECT_TRUE(Near(PixelAt({0, 0}), kBlue));
}

} // namespace
} // namespace engine::test
