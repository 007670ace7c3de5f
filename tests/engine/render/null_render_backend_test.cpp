/*
 * Checks that the renderer runs its full frame on a backend that draws nothing, and that this
 * backend still keeps honest books. The first test renders one scene on the fixture's renderer and
 * on a second one over the null backend, then compares their statistics and the backend's
 * counters. The second test drives the backend directly through its texture handles, render
 * targets and pixel reads.
 */
#include "engine/render/NullRenderBackend.h"

#include "tests/engine/render/RenderTest.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// The same frame over the software backend and over the null one: the renderer decides the same,
// the null one just draws nothing.
class NullRenderBackendTest : public RenderTest {
protected:
    // Two sprites are in view, one lies outside it and one is disabled, so a frame must report two
    // drawn.
    void BuildScene() {
        MakeCamera();
        MakeSprite("seen", Color::red(), {0, 0, 0});
        MakeSprite("seen too", Color::blue(), {4, 2, 0});
        MakeSprite("off screen", Color::green(), {30, 0, 0});
        MakeSprite("hidden", Color::green(), {-4, 0, 0})->SetEnabled(false);
    }
};

TEST_F(NullRenderBackendTest, TheWholeFrameRunsWithoutAPixel) {
    BuildScene();
    renderer->RenderFrame();
    const Renderer::FrameStats software = renderer->stats();

    auto owned = std::make_unique<NullRenderBackend>(kWidth, kHeight);
    // The renderer takes ownership of the backend, so this pointer is fetched before the move and
    // is valid only while that renderer lives.
    NullRenderBackend* null = owned.get();
    Renderer drawing(std::move(owned));
    int passes = 0;
    drawing.AddOverlayPass([&passes](Renderer& r) {
        ++passes;
        r.FillRect(Rect(0, 0, 10, 10), Color::red());
    });
    // Two frames but one Present, so the frame and present counters cannot be mistaken for each
    // other.
    drawing.RenderFrame();
    drawing.RenderFrame();
    drawing.Present();

    EXPECT_EQ(drawing.width(), kWidth);
    EXPECT_EQ(drawing.height(), kHeight);
    EXPECT_EQ(drawing.stats().cameras, software.cameras);
    EXPECT_EQ(drawing.stats().drawn, 2);
    EXPECT_EQ(drawing.stats().drawn, software.drawn);
    EXPECT_EQ(drawing.stats().culled, software.culled);
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(null->frames(), 2u);
    EXPECT_GE(null->quadsDrawn(), 4u) << "two sprites a frame";
    EXPECT_GE(null->rectsFilled(), 2u);
    EXPECT_EQ(null->presented(), 1u);
    // The culled and the disabled sprite add no texture, which is why the count is two and not
    // more.
    EXPECT_EQ(null->textureCount(), 2) << "each sprite's texture made once, kept for the next frame";
}

TEST_F(NullRenderBackendTest, TexturesAndTargetsAreKeptButNoPixelIsRead) {
    // This capture hides the fixture's log of the same name, so the count at the end reads only
    // what is caught here.
    LogCapture log;
    NullRenderBackend null(64, 32);
    // The last argument decides whether the texture can be a render target, which SetTarget checks
    // below.
    const TextureHandle plain = null.CreateTexture(8, 4, false);
    const TextureHandle target = null.CreateTexture(16, 8, true);
    EXPECT_NE(plain, 0u);
    EXPECT_NE(target, plain);
    // A texture without area is refused with handle 0, which no real texture gets.
    EXPECT_EQ(null.CreateTexture(0, 4, false), 0u);
    EXPECT_TRUE(null.UpdateTexture(plain, RectInt{0, 0, 8, 4}, nullptr, 0));

    EXPECT_FALSE(null.SetTarget(plain)) << "only render targets take drawing";
    EXPECT_TRUE(null.SetTarget(target));
    EXPECT_EQ(null.targetWidth(), 16);
    EXPECT_EQ(null.targetHeight(), 8);
    // Destroying the bound target falls back to handle 0, the backend's own surface, and its width
    // of 64 instead of leaving a dead handle bound.
    null.DestroyTexture(target);
    EXPECT_EQ(null.target(), 0u);
    EXPECT_EQ(null.targetWidth(), 64);
    EXPECT_FALSE(null.UpdateTexture(target, RectInt{0, 0, 1, 1}, nullptr, 0));

    Image image;
    EXPECT_FALSE(null.ReadPixels(RectInt{0, 0, 4, 4}, image));
    EXPECT_FALSE(null.ReadPixels(RectInt{0, 0, 4, 4}, image));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "said once";
}

} // namespace
} // namespace engine::test
