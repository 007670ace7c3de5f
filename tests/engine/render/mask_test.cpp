/*
 * Checks how sprite masks cut sprites: by the alpha of the mask's picture, through its transform,
 * and within the sorting group it belongs to. MakeMask builds one lopsided mask, so an error in
 * cutoff, mirroring or turning lands on a different sample point. The tests then draw masked
 * sprites and read points over the opaque part, over the faint part and beyond the mask.
 */
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteMask.h"
#include "tests/engine/render/RenderTest.h"

namespace engine::test {
namespace {

using MaskTest = RenderTest;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Two units wide, one high: opaque on the left, faint (under the cutoff) on the right and along
// the bottom quarter.
SpriteMask* MakeMask(Vector3 position, Transform* parent = nullptr) {
    // At 16 pixels a unit with a centred pivot, the 32 by 16 picture spans x from -1 to 1 and y
    // from -0.5 to 0.5. Only x below 0 with y from -0.25 up is opaque.
    Image image(32, 16, Color(1, 1, 1, 1));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            if (x >= 16 || y < 4)
                image.SetPixel(x, y, Color(1, 1, 1, 0.4f));
    GameObject* go = parent ? GameObject::CreateChild("mask", parent) : GameObject::Create("mask");
    go->transform()->SetPosition(position);
    SpriteMask* mask = go->AddComponent<SpriteMask>();
    mask->SetSprite(Sprite::Create(Texture::Create(std::move(image)), {}, {0.5f, 0.5f}, 16.0f));
    return mask;
}

TEST_F(MaskTest, InsideShowsOnlyWhereTheMaskIsOpaqueAndOutsideTheRest) {
    // The expected colours per interaction: red where the sprite shows, blue where it is cut and
    // the backdrop comes through.
    struct Case {
        SpriteMaskInteraction interaction;
        Color overOpaque, overFaint, beyondMask;
    };
    const Case cases[] = {
        {SpriteMaskInteraction::None, kRed, kRed, kRed},
        {SpriteMaskInteraction::VisibleInsideMask, kRed, kBlue, kBlue},
        {SpriteMaskInteraction::VisibleOutsideMask, kBlue, kRed, kRed},
    };
    MakeCamera();
    MakeMask({0, 0, 0});
    // A blue backdrop shows where the red sprite is cut away.
    MakeSprite("backdrop", SolidSprite(kBlue, {10, 4}), {0, 0, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.interaction));
        SpriteRenderer* red = MakeSprite("masked", SolidSprite(kRed, {4, 2}));
        red->maskInteraction = c.interaction;
        Frame();
        EXPECT_TRUE(Near(PixelAt({-0.5f, 0}), c.overOpaque));
        EXPECT_TRUE(Near(PixelAt({0.5f, 0}), c.overFaint));
        // This point is in the left half but in the faint bottom strip: (-0.4 + 0.5) * 16 is 1.6,
        // so row 1, below the four faint rows.
        EXPECT_TRUE(Near(PixelAt({-0.5f, -0.4f}), c.overFaint));
        EXPECT_TRUE(Near(PixelAt({-1.5f, 0.5f}), c.beyondMask));
        EXPECT_TRUE(Near(PixelAt({-2.5f, 0}), kBlue)); // beyond the sprite
        // The sprite must go before the next case, or its red would fill the places where the next
        // one is cut away.
        world.DestroyImmediate(red->gameObject());
    }
}

TEST_F(MaskTest, MaskedSpritesFollowTheirTransformAndKeepTheirAlpha) {
    MakeCamera();
    SpriteMask* mask = MakeMask({0, 0, 0});
    // A quarter turn maps local (x, y) to (-y, x), so the opaque part now covers x from -0.5 to
    // 0.25 and y from -1 to 0.
    mask->transform()->SetLocalEulerAngles({0, 0, 90}); // the opaque half now below the middle
    MakeSprite("backdrop", SolidSprite(kBlue, {10, 4}), {0, 0, 1});
    SpriteRenderer* red = MakeSprite("masked", SolidSprite(kRed, {4, 4}));
    red->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    // Half transparent red over blue gives (0.5, 0, 0.5), so the mask decides where the sprite
    // shows and its alpha still blends there.
    red->color = Color(1, 1, 1, 0.5f);
    Frame();
    EXPECT_TRUE(Near(PixelAt({0, -0.5f}), Color(0.5f, 0, 0.5f)));
    EXPECT_TRUE(Near(PixelAt({0, 0.5f}), kBlue));
    // An unturned mask would reach x = -0.9, but the turned one is only one unit wide.
    EXPECT_TRUE(Near(PixelAt({-0.9f, -0.5f}), kBlue));
    // Only the red sprite has an interaction; the backdrop does not count as masked.
    EXPECT_EQ(renderer->stats().masked, 1);
}

// No mask at all means no inside: one sprite has nowhere to show and the other shows everywhere.
TEST_F(MaskTest, WithoutMasksInsideHidesAndOutsideShows) {
    MakeCamera();
    SpriteRenderer* inside = MakeSprite("inside", kRed, {-2, 0, 0});
    inside->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    SpriteRenderer* outside = MakeSprite("outside", kRed, {2, 0, 0});
    outside->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    Frame();
    EXPECT_TRUE(Near(PixelAt({-2, 0}), kBackground));
    EXPECT_TRUE(Near(PixelAt({2, 0}), kRed));
}

TEST_F(MaskTest, AMaskInASortingGroupActsOnThatGroupOnly) {
    MakeCamera();
    GameObject* group = GameObject::Create("group");
    group->AddComponent<SortingGroup>();
    // The mask spans y from -0.5 to 0.5 and so overlaps both sprites, the member above the middle
    // and the stranger below it. Only the group can keep it off the stranger.
    MakeMask({0, 0, 0}, group->transform());
    SpriteRenderer* member = MakeSprite("member", SolidSprite(kRed, {2, 1}), {0, 0.5f, 0}, group->transform());
    member->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    SpriteRenderer* stranger = MakeSprite("stranger", SolidSprite(kRed, {2, 1}), {0, -0.5f, 0});
    stranger->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    Frame();
    EXPECT_TRUE(Near(PixelAt({-0.5f, 0.25f}), kRed));       // member, over the opaque half
    EXPECT_TRUE(Near(PixelAt({0.5f, 0.25f}), kBackground)); // member, over the faint half
    EXPECT_TRUE(Near(PixelAt({-0.5f, -0.25f}), kRed));      // the group's mask leaves the stranger be
}

} // namespace
} // namespace engine::test
