/*
 * Renders whole frames and reads pixels back to pin down how a sprite gets its final colour. The
 * first two tests cover light: the sprite's colour is multiplied by the global light's colour and
 * intensity, depending on sorting layer and scene. The other two cover material values, which are
 * looked up in the renderer's property block, then its material, then the shader globals. Most
 * sprites are white and stand apart on the x axis, so each sampled pixel shows the tint of one
 * sprite alone.
 */
#include "engine/render/Light2D.h"
#include "engine/render/Material.h"
#include "engine/render/RenderEffects.h"
#include "engine/render/Shader.h"
#include "tests/engine/render/RenderTest.h"

namespace engine::test {
namespace {

using LightingMaterialTest = RenderTest;

constexpr Color kWhite{1, 1, 1, 1};

// Sets no light type, so the tests count on a fresh Light2D acting as a global light.
Light2D* MakeGlobalLight(Color color, float intensity, Scene* scene = nullptr) {
    GameObject* go = GameObject::Create("Global Light", scene);
    Light2D* light = go->AddComponent<Light2D>();
    light->color = color;
    light->intensity = intensity;
    return light;
}

TEST_F(LightingMaterialTest, TheGlobalLightTintsOnlyTheLitLayer) {
    MakeCamera();
    SpriteRenderer* lit = MakeSprite("lit", kWhite, {-3, 0, 0});
    SpriteRenderer* unlit = MakeSprite("unlit", kWhite, {0, 0, 0});
    unlit->sortingLayerName = "Layer_NoLighting";
    SpriteRenderer* ui = MakeSprite("ui", kWhite, {3, 0, 0});
    ui->sortingLayerName = "UI";
    // The tint is a product per channel: sprite (1, 0.5, 1) times light (0.5, 1, 0.25) gives (0.5,
    // 0.5, 0.25). Green is halved by the sprite and red and blue are cut by the light, so losing
    // either factor fails the check.
    lit->color = Color(1, 0.5f, 1, 1);
    Light2D* light = MakeGlobalLight(Color(0.5f, 1.0f, 0.25f), 1.0f);
    Frame();
    EXPECT_TRUE(Near(PixelAt({-3, 0}), Color(0.5f, 0.5f, 0.25f)));
    EXPECT_TRUE(Near(PixelAt({0, 0}), kWhite));
    EXPECT_TRUE(Near(PixelAt({3, 0}), kWhite));

    // Intensity scales the light's colour, so half of it halves the last result to (0.25, 0.25,
    // 0.125).
    light->intensity = 0.5f;
    Frame();
    EXPECT_TRUE(Near(PixelAt({-3, 0}), Color(0.25f, 0.25f, 0.125f)));
    // Without an enabled light the lit layer falls back to the sprite's own colour instead of
    // going black.
    light->SetEnabled(false);
    Frame();
    EXPECT_TRUE(Near(PixelAt({-3, 0}), Color(1, 0.5f, 1)));
}

TEST_F(LightingMaterialTest, EachSceneHasItsLightAndThePersistentSceneTakesTheActiveOnes) {
    MakeCamera();
    Scene* other = world.CreateScene("Other");
    // The two lights differ in colour, so a sprite lit from the wrong scene, or by both lights,
    // shows at once.
    MakeGlobalLight(Color(0.5f, 0.5f, 0.5f), 1.0f, world.activeScene());
    MakeGlobalLight(Color(0, 0, 1), 1.0f, other);
    MakeSprite("active", kWhite, {-3, 0, 0});
    GameObject* inOther = GameObject::Create("other", other);
    inOther->AddComponent<SpriteRenderer>()->SetSprite(SolidSprite(kWhite));
    GameObject* kept = GameObject::Create("kept");
    // The persistent scene gets no light here. The kept sprite must come out in the active scene's
    // grey, not in the blue of the other scene.
    world.DontDestroyOnLoad(kept);
    kept->transform()->SetPosition({3, 0, 0});
    kept->AddComponent<SpriteRenderer>()->SetSprite(SolidSprite(kWhite));
    Frame();
    EXPECT_TRUE(Near(PixelAt({-3, 0}), Color(0.5f, 0.5f, 0.5f)));
    EXPECT_TRUE(Near(PixelAt({0, 0}), Color(0, 0, 1)));
    EXPECT_TRUE(Near(PixelAt({3, 0}), Color(0.5f, 0.5f, 0.5f)));
}

TEST_F(LightingMaterialTest, PropertyBlocksAndOwnMaterialsNeverChangeTheSharedMaterial) {
    MakeCamera();
    std::shared_ptr<Material> shared = Material::Shared("Sprites/Default");
    SpriteRenderer* a = MakeSprite("a", kWhite, {-3, 0, 0});
    SpriteRenderer* b = MakeSprite("b", kWhite, {0, 0, 0});
    MakeSprite("c", kWhite, {3, 0, 0});
    // All later checks on sharing rest on the sprites starting out with this very material.
    ASSERT_EQ(a->sharedMaterial(), shared);

    MaterialPropertyBlock block;
    a->GetPropertyBlock(block);
    EXPECT_TRUE(block.isEmpty());
    block.SetColor("_Color", Color(1, 0, 0, 1));
    a->SetPropertyBlock(block);
    // Asking for material() gives the renderer a material of its own, so this write must not reach
    // the shared one. Meanwhile sharedMaterial() goes on returning the shared material, as checked
    // below.
    b->material()->SetColor("_Color", Color(0, 1, 0, 1));
    Frame();
    EXPECT_TRUE(Near(PixelAt({-3, 0}), Color(1, 0, 0)));
    EXPECT_TRUE(Near(PixelAt({0, 0}), Color(0, 1, 0)));
    EXPECT_TRUE(Near(PixelAt({3, 0}), kWhite));
    // Neither the block's red nor the own material's green may have leaked into the shared
    // material.
    EXPECT_FALSE(shared->HasProperty("_Color"));
    EXPECT_EQ(b->sharedMaterial(), shared);

    // A change to the shared material reaches everyone without a value of their own.
    shared->SetColor("_Color", Color(0, 0, 1, 1));
    Frame();
    EXPECT_TRUE(Near(PixelAt({-3, 0}), Color(1, 0, 0)));
    EXPECT_TRUE(Near(PixelAt({0, 0}), Color(0, 1, 0)));
    EXPECT_TRUE(Near(PixelAt({3, 0}), Color(0, 0, 1)));
    // Setting an empty block is the way to remove one; afterwards the renderer reports that it has
    // none.
    a->SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_FALSE(a->HasPropertyBlock());

    // A copy of a renderer with its own material gets a copy of that material.
    GameObject* copy = world.Instantiate(*b->gameObject());
    Material* copied = copy->GetComponent<SpriteRenderer>()->material();
    EXPECT_NE(copied, b->material());
    // The copy starts with b's values but is separate: painting it white must leave b's green
    // alone.
    copied->SetColor("_Color", kWhite);
    EXPECT_EQ(b->material()->GetColor("_Color"), Color(0, 1, 0, 1));
}

TEST_F(LightingMaterialTest, EffectsAreChosenByShaderNameAndReadBlockMaterialThenGlobals) {
    MakeCamera();
    auto stripes = Texture::Solid(16, 16, Color(0, 1, 1, 1));
    // Each effect answers through a different field of the context: skip drops the sprite,
    // replacement swaps its picture and tint colours it. The second argument of a getter is the
    // value used when no block, material or global has the name.
    RenderEffects::Register("Test/Hide", [](EffectContext& fx) { fx.skip = fx.GetFloat("_Hidden", 0.0f) > 0.5f; });
    RenderEffects::Register("Test/Swap", [](EffectContext& fx) { fx.replacement = fx.GetTexture("_Swap"); });
    RenderEffects::Register("Test/Glow", [](EffectContext& fx) { fx.tint = fx.GetColor("_Glow", Color::black()); });

    SpriteRenderer* hidden = MakeSprite("hidden", kWhite, {-5, 0, 0});
    hidden->materialName = "Test/Hide";
    // Naming a material on the renderer leads to the shared material of that name, so a value set
    // there reaches this sprite although it was never touched directly.
    Material::Shared("Test/Hide")->SetFloat("_Hidden", 1.0f);
    SpriteRenderer* swapped = MakeSprite("swapped", kWhite, {-2, 0, 0});
    // This sprite picks its effect through the shader name of its own material instead of through
    // materialName.
    swapped->material()->SetShaderName("Test/Swap");
    swapped->material()->SetTexture("_Swap", stripes);
    SpriteRenderer* glowing = MakeSprite("glowing", kWhite, {1, 0, 0});
    glowing->materialName = "Test/Glow";
    // Neither a block nor a material sets _Glow yet, so yellow can only come from this global; the
    // effect's own fallback is black.
    Shader::SetGlobalColor("_Glow", Color(1, 1, 0, 1));
    SpriteRenderer* unknown = MakeSprite("unknown", kWhite, {4, 0, 0});
    unknown->materialName = "Test/Unknown";
    unknown->material()->SetColor("_Color", Color(1, 0, 0, 1));
    // Two frames are drawn so that the count of one warning below proves an unknown shader is
    // reported once, not once a frame.
    Frame();
    Frame();
    EXPECT_TRUE(Near(PixelAt({-5, 0}), kBackground));
    EXPECT_TRUE(Near(PixelAt({-2, 0}), Color(0, 1, 1)));
    EXPECT_TRUE(Near(PixelAt({1, 0}), Color(1, 1, 0)));
    EXPECT_TRUE(Near(PixelAt({4, 0}), Color(1, 0, 0))); // drawn as the default: tinted by _Color
    int warnings = 0;
    for (const auto& e : log.entries())
        warnings += e.message.find("Test/Unknown") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1);

    // The renderer's block wins over the material, the material over the globals.
    MaterialPropertyBlock block;
    // The block's 0 hides the material's 1, and since 0 is not above 0.5 the effect no longer
    // skips the sprite.
    block.SetFloat("_Hidden", 0.0f);
    hidden->SetPropertyBlock(block);
    Material::Shared("Test/Glow")->SetColor("_Glow", Color(0, 0, 1, 1));
    Frame();
    EXPECT_TRUE(Near(PixelAt({-5, 0}), kWhite));
    EXPECT_TRUE(Near(PixelAt({1, 0}), Color(0, 0, 1)));
}

} // namespace
} // namespace engine::test
