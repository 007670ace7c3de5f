/*
 * Covers drawing to somewhere other than the screen, and drawing over it. Cameras render into
 * textures, blits copy between them, an active target redirects direct drawing, screenshots go to
 * disk and overlay passes run after the cameras. Results are read back as pixels, with rows
 * counted from the bottom. Two tests cover misuse instead: calls made when no renderer exists, and
 * blits without a proper source.
 */
#include "engine/base/Precondition.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "tests/engine/data/TempFolder.h"
#include "tests/engine/render/RenderTest.h"

namespace engine::test {
namespace {

using RenderTextureTest = RenderTest;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

TEST_F(RenderTextureTest, ACameraRendersIntoItsTargetOnDemand) {
    Camera* screen = MakeCamera();
    Camera* photo = MakeCamera({2, 0, -50}, 1.0f); // two units tall, centred on the sprite
    photo->gameObject()->SetTag("Untagged");
    // Frame skips a disabled camera, while Render still draws it when asked.
    photo->SetEnabled(false);
    photo->backgroundColor = kGreen;
    auto target = RenderTexture::Create(40, 20);
    photo->targetTexture = target;
    MakeSprite("subject", SplitSprite(kRed, Color(0, 0, 1, 1)), {2, 0, 0});
    Frame();
    Image before = target->ReadPixels();
    EXPECT_EQ(before.GetPixel32(20, 10).a, 0); // a new target starts clear, and a disabled camera does not draw

    photo->Render();
    Image shot = target->ReadPixels();
    ASSERT_EQ(shot.width(), 40);
    // The target shows 4 by 2 units at 20 pixels a unit, starting at x = 0. The sprite, from 1.5
    // to 2.5, covers columns 10 to 30 with its colours meeting at 20, so column 2 is background,
    // 15 red and 22 blue.
    EXPECT_TRUE(Near(shot.GetPixel32(2, 10), kGreen));
    EXPECT_TRUE(Near(shot.GetPixel32(15, 10), kRed));
    EXPECT_TRUE(Near(shot.GetPixel32(22, 10), Color(0, 0, 1, 1)));
    // Areas count from the bottom left.
    Image corner;
    // Pixels of the area count from its own corner: (0, 0) is column 15 of the target, red, and
    // (9, 4) is column 24, blue.
    ASSERT_TRUE(target->ReadPixels(RectInt{15, 5, 10, 5}, corner));
    EXPECT_TRUE(Near(corner.GetPixel32(0, 0), kRed));
    EXPECT_TRUE(Near(corner.GetPixel32(9, 4), Color(0, 0, 1, 1)));
    // The screen saw the sprite through its own camera only.
    EXPECT_TRUE(Near(PixelAt({1.75f, 0}), kRed));
    EXPECT_TRUE(Near(PixelAt({0, 0}), kBackground));

    // Enabled, it renders into its target each frame, before the screen's cameras.
    photo->SetEnabled(true);
    // Wiping the earlier shot makes sure that the red found next was drawn by this Frame.
    target->Clear(Color::clear());
    Frame();
    EXPECT_TRUE(Near(target->ReadPixels().GetPixel32(15, 10), kRed));
    EXPECT_TRUE(Near(PixelAt({0, 0}), kBackground));
    EXPECT_EQ(screen->targetTexture, nullptr);
}

TEST_F(RenderTextureTest, BlitCopiesThroughTheMaterialAndDrawingGoesToTheActiveTarget) {
    auto target = RenderTexture::Create(8, 8);
    auto source = Texture::Solid(4, 4, Color(1, 1, 1, 1));
    source->SetPixel(0, 3, kRed); // top left
    source->Apply();
    Graphics::Blit(source.get(), target.get());
    Image copy = target->ReadPixels();
    // Each source pixel covers 2 by 2 pixels of the larger target, so the top left one ends up in
    // columns 0 and 1 of rows 6 and 7.
    EXPECT_TRUE(Near(copy.GetPixel32(0, 7), kRed));
    EXPECT_TRUE(Near(copy.GetPixel32(7, 0), Color(1, 1, 1, 1)));

    Material tint;
    tint.SetColor("_Color", Color(0, 1, 0, 0.5f));
    auto second = RenderTexture::Create(8, 8);
    Graphics::Blit(target.get(), second.get(), &tint);
    // White times the tint is the tint itself, and its alpha of 0.5 must arrive in the target too.
    EXPECT_TRUE(Near(second->ReadPixels().GetPixel32(7, 0), Color(0, 1, 0, 0.5f)));

    {
        // DrawTexture takes no target and draws into the active one. The scope sets it and puts
        // the former one, here none, back at the closing brace.
        RenderTexture::ActiveScope scope(target.get());
        EXPECT_EQ(RenderTexture::active(), target.get());
        target->Clear(Color(0, 0, 0, 1));
        Graphics::DrawTexture(Rect(0, 0, 4, 4), *Texture::Solid(2, 2, kGreen));
    }
    EXPECT_EQ(RenderTexture::active(), nullptr);
    Image drawn = target->ReadPixels();
    // The rectangle fills only the lower left quarter, so (6, 6) keeps the black of the clear.
    EXPECT_TRUE(Near(drawn.GetPixel32(1, 1), kGreen));
    EXPECT_TRUE(Near(drawn.GetPixel32(6, 6), Color(0, 0, 0, 1)));
}

TEST_F(RenderTextureTest, ScreenshotsAreDecodablePngsOfTheScreen) {
    MakeCamera();
    MakeSprite("subject", kRed, {-9.5f, -4.5f, 0}); // the bottom-left corner
    Frame();
    TempFolder temp;
    ASSERT_TRUE(renderer->Screenshot(temp / "shot.png"));
    std::optional<Image> shot = Image::Load(temp / "shot.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), kWidth);
    EXPECT_EQ(shot->height(), kHeight);
    // The sprite fills the first ten rows and columns. A file written upside down would have
    // background at (5, 5).
    EXPECT_TRUE(Near(shot->GetPixel32(5, 5), kRed));
    EXPECT_TRUE(Near(shot->GetPixel32(5, 15), kBackground));
}

TEST_F(RenderTextureTest, WithoutARendererNothingHappensButALogLine) {
    // Everything after this line runs without a renderer and must return instead of crashing; the
    // read reports failure.
    renderer.reset();
    auto target = RenderTexture::Create(4, 4);
    target->Clear(kRed);
    Image out;
    EXPECT_FALSE(target->ReadPixels(RectInt{0, 0, 4, 4}, out));
    Graphics::Blit(Texture::Solid(2, 2, kRed).get(), target.get());
    Camera* camera = MakeCamera();
    camera->Render();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no renderer"));
}

// Blitting nothing, or a texture onto itself, is a mistake in the calling code.
TEST_F(RenderTextureTest, ABlitWithoutADistinctSourceIsAFailedPrecondition) {
    auto target = RenderTexture::Create(4, 4);
    target->Clear(kGreen);
    // The build decides whether a failed precondition ends the process or is only logged, so each
    // kind of build checks its own outcome.
    if constexpr (kFatalPreconditions) {
        // The threadsafe style runs the test program anew for the child instead of going on from a
        // plain fork, which is risky once other threads exist.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // The dying child writes its log to the error stream, where the check reads it.
        auto toStderr = [] { Log::SetSink(nullptr); };
        // The comma runs the sink change inside the child, just before the fatal call. The cast
        // picks an overload, since a bare nullptr would fit both texture types.
        EXPECT_DEATH((toStderr(), Graphics::Blit(static_cast<Texture*>(nullptr), target.get())),
                     "Precondition failed: a source texture to blit \\(engine/render/Graphics.cpp:");
        EXPECT_DEATH((toStderr(), Graphics::Blit(target.get(), target.get())),
                     "Precondition failed: a blit source other than its target \\(engine/render/Graphics.cpp:");
    } else {
        Graphics::Blit(static_cast<Texture*>(nullptr), target.get());
        Graphics::Blit(target.get(), target.get());
        // The overload for render textures has to make the same check, which brings the count of
        // errors to three.
        Graphics::Blit(static_cast<RenderTexture*>(nullptr), target.get());
        EXPECT_EQ(log.Count(LogLevel::Error), 3);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Precondition failed: a source texture to blit"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Precondition failed: a blit source other than its target"));
        Image out;
        ASSERT_TRUE(target->ReadPixels(RectInt{0, 0, 4, 4}, out));
        EXPECT_TRUE(Near(out.GetPixel32(1, 1), kGreen)) << "the target is left as it was";
    }
}

TEST_F(RenderTextureTest, OverlayPassesRunAfterTheCamerasInOrder) {
    MakeCamera();
    MakeSprite("world", kRed);
    std::vector<int> ran;
    // This pass is added first but has order 10, so it runs after the one below, which gives no
    // order. The list of numbers records the real sequence.
    int late = renderer->AddOverlayPass(
        [&](Renderer& r) {
            ran.push_back(2);
            r.FillRect(Rect(95, 45, 10, 10), kGreen);
        },
        10);
    renderer->AddOverlayPass([&](Renderer& r) {
        ran.push_back(1);
        // The bar is 200 wide but the clip starts at x = 100, so pixel 150 turns blue and pixel 50
        // keeps the background.
        r.PushClip(Rect(100, 0, 100, 100));
        r.FillRect(Rect(0, 0, 200, 10), Color(0, 0, 1, 1));
        r.PopClip();
    });
    Frame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_TRUE(Near(renderer->ReadPixel(100, 50), kGreen));
    EXPECT_TRUE(Near(renderer->ReadPixel(150, 5), Color(0, 0, 1, 1)));
    EXPECT_TRUE(Near(renderer->ReadPixel(50, 5), kBackground));
    // The value returned by AddOverlayPass names the pass to remove. With its green square gone,
    // the red sprite at the centre shows again.
    renderer->RemoveOverlayPass(late);
    Frame();
    EXPECT_TRUE(Near(renderer->ReadPixel(100, 50), kRed));
}

} // namespace
} // namespace engine::test
