#include "engine/render/RenderEffects.h"
#include "tests/engine/render/RenderTest.h"

namespace engine::test {
namespace {

using RevealEffectTest = RenderTest;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// An 8 x 4 unit white picture drawn through the reveal: green over the whole of it, blue inside the
// window. Each case checks points inside and outside the window, in the renderer's local space.
TEST_F(RevealEffectTest, TheNewPictureShowsOnlyInsideTheWindowAndEachPictureTakesItsTint) {
    struct Case {
        const char* name;
        Vector3 scale;
        float turn;
        Vector4 maskPos;
        float maskSize;
        Vector2 inside; // world points
        Vector2 outside;
    };
    const Case cases[] = {
        {"centred", {1, 1, 1}, 0.0f, {0, 0, 0, 0}, 1.0f, {0.8f, 0}, {1.3f, 0}},
        {"off centre", {1, 1, 1}, 0.0f, {-2, 1, 0, 0}, 0.8f, {-2.5f, 1.3f}, {-1.0f, 1.0f}},
        // The window's place and size are local: scaled by 2, a radius of 1 reaches 2 world units.
        {"scaled", {2, 2, 1}, 0.0f, {1, 0, 0, 0}, 1.0f, {3.7f, 0}, {4.4f, 0}},
        // Turned a quarter, local +x points up the screen.
        {"turned", {1, 1, 1}, 90.0f, {1.5f, 0, 0, 0}, 0.5f, {0, 1.5f}, {1.5f, 0}},
    };
    MakeCamera();
    const Color green{0, 1, 0, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer* paper = MakeSprite("paper", SolidSprite(kWhite, {8, 4}));
        paper->transform()->SetLocalScale(c.scale);
        paper->transform()->SetLocalEulerAngles({0, 0, c.turn});
        paper->materialName = RenderEffects::kRevealShader;
        MaterialPropertyBlock block;
        block.SetColor("_Color_MainTex", green);
        block.SetTexture("_NewTex", Texture::Solid(4, 4, kWhite));
        block.SetColor("_Color_NewTex", kBlue);
        block.SetVector("_MaskPos", c.maskPos);
        block.SetFloat("_MaskSize", c.maskSize);
        paper->SetPropertyBlock(block);
        Frame();
        EXPECT_TRUE(Near(PixelAt(c.inside), kBlue));
        EXPECT_TRUE(Near(PixelAt(c.outside), green));
        world.DestroyImmediate(paper->gameObject());
    }
    EXPECT_FALSE(log.Contains("No draw effect"));
}

TEST_F(RevealEffectTest, AClosedWindowShowsTheMainPictureWhichReplacesTheSpritesOwn) {
    MakeCamera();
    SpriteRenderer* paper = MakeSprite("paper", SolidSprite(kWhite, {8, 4}));
    paper->materialName = RenderEffects::kRevealShader;
    MaterialPropertyBlock block;
    block.SetTexture("_MainTex", Texture::Solid(4, 4, kRed));
    block.SetTexture("_NewTex", Texture::Solid(4, 4, kBlue));
    block.SetFloat("_MaskSize", 0.0f);
    paper->SetPropertyBlock(block);
    Frame();
    EXPECT_TRUE(Near(PixelAt({0, 0}), kRed));
    EXPECT_TRUE(Near(PixelAt({3, 1}), kRed));
    EXPECT_TRUE(Near(PixelAt({4.5f, 0}), kBackground)); // beyond the picture

    // Opened wide, the new picture covers the whole of it and nothing beyond.
    block.SetFloat("_MaskSize", 100.0f);
    paper->SetPropertyBlock(block);
    Frame();
    EXPECT_TRUE(Near(PixelAt({0, 0}), kBlue));
    EXPECT_TRUE(Near(PixelAt({-3.8f, -1.8f}), kBlue));
    EXPECT_TRUE(Near(PixelAt({4.5f, 0}), kBackground));
}

} // namespace
} // namespace engine::test
