/*
 * Checks the filter that stands between renderer and display and holds back a frame whose drawing
 * repeats the one on screen, and the pacer that works out how long to sleep between frames. The
 * first fixture puts a call log behind the filter, so the tests see exactly which calls get
 * through and in what order. The second uses a real software backend and compares pixels, to show
 * that a skipped frame leaves the right picture standing. The pacer gets its times as arguments,
 * so its test needs no real waiting.
 */
#include "engine/platform/sdl/FramePacer.h"
#include "engine/platform/sdl/RedrawFilter.h"
#include "engine/render/Image.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteMask.h"
#include "tests/engine/render/RenderTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine::test {
namespace {

// Writes down every call that reaches the display's backend.
class CallLog : public RenderBackend {
public:
    std::vector<std::string> calls;
    TextureHandle current = 0;
    // Counted up before use, so handles begin at 1; 0 is left to mean the output itself.
    TextureHandle last = 0;

    int outputWidth() const override { return 64; }
    int outputHeight() const override { return 32; }
    TextureHandle CreateTexture(int, int, bool) override {
        calls.push_back("create");
        return ++last;
    }
    bool UpdateTexture(TextureHandle texture, RectInt, const uint8_t*, int) override {
        calls.push_back("update " + std::to_string(texture));
        return true;
    }
    void DestroyTexture(TextureHandle texture) override { calls.push_back("destroy " + std::to_string(texture)); }
    void BeginFrame() override { calls.push_back("begin"); }
    bool SetTarget(TextureHandle target) override {
        calls.push_back("target " + std::to_string(target));
        // Kept because the size reported below depends on it, as with a real backend.
        current = target;
        return true;
    }
    TextureHandle target() const override { return current; }
    // A texture target reports 8 and the output 64, so a test can tell from the size which one the
    // filter believes is current.
    int targetWidth() const override { return current ? 8 : 64; }
    int targetHeight() const override { return current ? 8 : 32; }
    void Clear(Color) override { calls.push_back("clear"); }
    void SetClip(const RectInt* clip) override { calls.push_back(clip ? "clip" : "noclip"); }
    void FillRect(Rect, Color, BlendMode) override { calls.push_back("fill"); }
    void DrawTexture(const TextureQuad& quad) override { calls.push_back("draw " + std::to_string(quad.texture)); }
    bool ReadPixels(RectInt, Image&) override {
        calls.push_back("read");
        return true;
    }
    void Present() override { calls.push_back("present"); }
};

// A 4 by 4 piece drawn at its own size; the tests start from this quad and change one thing at a
// time.
TextureQuad Quad(TextureHandle texture = 1) {
    TextureQuad q;
    q.texture = texture;
    q.source = RectInt{0, 0, 4, 4};
    q.dest = Rect(10, 10, 4, 4);
    return q;
}

class RedrawFilterTest : public ::testing::Test {
protected:
    RedrawFilterTest() {
        auto inner = std::make_unique<CallLog>();
        // The filter takes ownership on the next line, so this plain pointer is good only as long
        // as the filter lives.
        log = inner.get();
        filter = std::make_unique<RedrawFilter>(std::move(inner));
    }
    // One frame as the renderer draws it: clear, a fill, a clipped quad, back to the output.
    void Frame(const TextureQuad& quad = Quad(), Color fill = Color::red(), const RectInt* clip = nullptr) {
        filter->BeginFrame();
        filter->Clear(Color::black());
        filter->FillRect(Rect(0, 0, 5, 5), fill, BlendMode::Alpha);
        // Null lifts the clip and is passed on as a call of its own, logged as "noclip".
        filter->SetClip(clip);
        filter->DrawTexture(quad);
        filter->SetTarget(0);
        filter->Present();
    }
    // Hands over the calls so far and leaves an empty list, so each check sees only what came
    // since the one before.
    std::vector<std::string> TakeCalls() { return std::exchange(log->calls, {}); }

    CallLog* log = nullptr;
    std::unique_ptr<RedrawFilter> filter;
};

TEST_F(RedrawFilterTest, ARepeatedFrameNeverReachesTheDisplay) {
    Frame();
    // With nothing on screen to compare with, the first frame must come through whole and in its
    // original order.
    EXPECT_EQ(TakeCalls(),
              (std::vector<std::string>{"begin", "clear", "fill", "noclip", "draw 1", "target 0", "present"}));
    Frame();
    Frame();
    // Not even "begin" may get through: the filter cannot know that a frame is a repeat until it
    // ends, so it has to hold the calls until then.
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(filter->framesShown(), 1u);
    EXPECT_EQ(filter->framesSkipped(), 2u);
}

TEST_F(RedrawFilterTest, AnyDifferenceInTheDrawingShowsTheFrame) {
    const RectInt clip{1, 2, 3, 4};
    struct Case {
        const char* what;
        std::function<void(TextureQuad&)> change;
        Color fill = Color::red();
        const RectInt* clip = nullptr;
    };
    // Each entry differs from the plain frame in one input only, so a field left out of the
    // comparison fails under its own name. The quarter pixel shows that positions are compared
    // unrounded.
    const Case cases[] = {
        {"texture", [](TextureQuad& q) { q.texture = 2; }},
        {"source", [](TextureQuad& q) { q.source.x = 1; }},
        {"moved by a fraction of a pixel", [](TextureQuad& q) { q.dest.x += 0.25f; }},
        {"size", [](TextureQuad& q) { q.dest.height = 5; }},
        {"rotation centre", [](TextureQuad& q) { q.center.y = 1; }},
        {"angle", [](TextureQuad& q) { q.angle = 0.5f; }},
        {"flip x", [](TextureQuad& q) { q.flipX = true; }},
        {"flip y", [](TextureQuad& q) { q.flipY = true; }},
        {"tint", [](TextureQuad& q) { q.tint.a = 0.5f; }},
        {"blend", [](TextureQuad& q) { q.blend = BlendMode::Additive; }},
        {"fill colour", [](TextureQuad&) {}, Color::blue()},
        {"clip", [](TextureQuad&) {}, Color::red(), &clip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the plain frame back on screen, so each change is measured against it and not
        // against the case before.
        Frame();
        TextureQuad changed = Quad();
        c.change(changed);
        // Read after the plain frame, so it does not matter whether that one was shown or skipped.
        const uint64_t shown = filter->framesShown();
        Frame(changed, c.fill, c.clip);
        EXPECT_EQ(filter->framesShown(), shown + 1);
        Frame(changed, c.fill, c.clip);
        EXPECT_EQ(filter->framesShown(), shown + 1) << "the changed frame, repeated, is skipped again";
    }
}

TEST_F(RedrawFilterTest, NewTexturePixelsShowTheNextFrameThoughItsDrawingIsTheSame) {
    Frame();
    const uint8_t pixels[4] = {};
    // The quads still name texture 1, so the recorded drawing is equal; only the texture's pixels
    // are different, and the filter has to count that as a change by itself.
    filter->UpdateTexture(1, RectInt{0, 0, 1, 1}, pixels, 4);
    TakeCalls();
    Frame();
    EXPECT_EQ(TakeCalls().back(), "present");
    // One update forces one frame; the repeat after it is skipped again.
    Frame();
    EXPECT_TRUE(TakeCalls().empty());

    // Texture 2 is not part of the drawing, yet destroying a texture forces a frame as well. That
    // makes three shown: the first, the one after the update, and this one.
    filter->DestroyTexture(2);
    Frame();
    EXPECT_EQ(filter->framesShown(), 3u);
}

TEST_F(RedrawFilterTest, ATextureChangedInAFrameComesAfterTheQuadsDrawnBeforeIt) {
    Frame();
    TakeCalls();
    const uint8_t pixels[4] = {};
    filter->BeginFrame();
    filter->DrawTexture(Quad(1));
    // The quad before this is still held back at this point. It has to go out ahead of the update,
    // or it would be drawn with pixels that were set after it.
    filter->UpdateTexture(1, RectInt{0, 0, 1, 1}, pixels, 4);
    filter->DrawTexture(Quad(1));
    filter->Present();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"begin", "draw 1", "update 1", "draw 1", "present"}));
}

TEST_F(RedrawFilterTest, ReadingPixelsSeesTheFrameDrawnSoFar) {
    Frame();
    TakeCalls();
    filter->BeginFrame();
    filter->Clear(Color::black());
    filter->DrawTexture(Quad());
    // The display has not been given this frame's calls yet, so the answers have to fit the
    // drawing as recorded by the filter.
    EXPECT_EQ(filter->target(), 0u);
    EXPECT_EQ(filter->targetWidth(), 64);
    Image out;
    // A read needs real pixels, so the held calls go out first; the log shows "read" between the
    // two draws, and the rest of the frame follows in order.
    filter->ReadPixels(RectInt{0, 0, 1, 1}, out);
    filter->DrawTexture(Quad(3));
    filter->Present();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"begin", "clear", "draw 1", "read", "draw 3", "present"}));
}

TEST_F(RedrawFilterTest, FramesDrawingIntoATextureAreAlwaysShown) {
    auto frame = [this] {
        filter->BeginFrame();
        filter->Clear(Color::black());
        // The target and its size must answer for texture 7 at once, in the middle of the frame.
        EXPECT_TRUE(filter->SetTarget(7));
        EXPECT_EQ(filter->target(), 7u);
        EXPECT_EQ(filter->targetWidth(), 8);
        filter->DrawTexture(Quad());
        filter->SetTarget(0);
        filter->DrawTexture(Quad(7));
        filter->Present();
    };
    frame();
    EXPECT_EQ(TakeCalls(),
              (std::vector<std::string>{"begin", "clear", "target 7", "draw 1", "target 0", "draw 7", "present"}));
    // Call for call the same as the frame before, and still shown, because it draws into a
    // texture.
    frame();
    EXPECT_EQ(filter->framesShown(), 2u);
    // The next plain frame differs from what such a frame left on screen.
    Frame();
    EXPECT_EQ(filter->framesShown(), 3u);
}

TEST_F(RedrawFilterTest, AnInvalidatedDisplayGetsTheFrameAgain) {
    Frame();
    // For when the display has lost its picture: the next frame is shown though it is a repeat,
    // and the one after it is skipped, giving two shown and one skipped.
    filter->Invalidate();
    Frame();
    Frame();
    EXPECT_EQ(filter->framesShown(), 2u);
    EXPECT_EQ(filter->framesSkipped(), 1u);
}

// The filter in front of a real software backend: what the screen holds after each frame is the
// scene as it stands, whether the frame was drawn or skipped.
class RedrawFilterSceneTest : public RenderTest {
protected:
    void SetUp() override {
        auto offscreen = SdlRenderBackend::CreateOffscreen(kWidth, kHeight);
        ASSERT_NE(offscreen, nullptr);
        auto owned = std::make_unique<RedrawFilter>(std::move(offscreen));
        // The renderer will own the filter; this pointer is kept to read the counters and is valid
        // while the renderer lives.
        filter = owned.get();
        renderer = std::make_unique<Renderer>(std::move(owned));
    }
    void Shown() {
        renderer->RenderFrame();
        renderer->Present();
    }
    RedrawFilter* filter = nullptr;
};

TEST_F(RedrawFilterSceneTest, TheScreenFollowsTheSceneThroughSkippedFrames) {
    constexpr Color kRed{1, 0, 0, 1};
    MakeCamera();
    SpriteRenderer* box = MakeSprite("box", SolidSprite(Color::white()));
    box->color = kRed;
    Shown();
    Shown();
    // The second call drew the same scene, so the pixel checked next has to be the one left
    // standing by the first.
    EXPECT_EQ(filter->framesSkipped(), 1u);
    EXPECT_TRUE(Near(PixelAt({0, 0}), kRed));

    box->transform()->SetPosition({3, 0, 0});
    Shown();
    EXPECT_TRUE(Near(PixelAt({3, 0}), kRed));
    // The place the box left must be background again, so the changed frame is redrawn in full and
    // not painted over the old one.
    EXPECT_TRUE(Near(PixelAt({0, 0}), kBackground));

    box->color = Color{0, 1, 0, 1};
    Shown();
    EXPECT_TRUE(Near(PixelAt({3, 0}), Color{0, 1, 0, 1}));

    box->SetEnabled(false);
    Shown();
    EXPECT_TRUE(Near(PixelAt({3, 0}), kBackground));
    Shown();
    // Shown are the first frame, the move, the new colour and the hidden box; skipped are the
    // second frame and the last.
    EXPECT_EQ(filter->framesShown(), 4u);
    EXPECT_EQ(filter->framesSkipped(), 2u);
}

TEST_F(RedrawFilterSceneTest, AStillMaskedSpriteIsCutOnceAndFollowsItsMask) {
    constexpr Color kRed{1, 0, 0, 1};
    MakeCamera();
    Image image(16, 16, Color::white());
    GameObject* maskObject = GameObject::Create("mask");
    SpriteMask* mask = maskObject->AddComponent<SpriteMask>();
    // Kept in a variable so that the test can change the mask's pixels later on.
    auto maskTexture = Texture::Create(std::move(image));
    // 16 pixels at 16 per unit make a mask one unit wide, and the middle pivot lays it from -0.5
    // to 0.5.
    mask->SetSprite(Sprite::Create(maskTexture, {}, {0.5f, 0.5f}, 16.0f));
    SpriteRenderer* red = MakeSprite("masked", SolidSprite(kRed, {4, 2}));
    red->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    // The first frame draws into a texture, so only the second can be compared with.
    for (int i = 0; i < 4; ++i)
        Shown();
    // Of the four frames the first two are shown: one draws the cut into a texture, the next is
    // the first plain one. The other two repeat it.
    EXPECT_EQ(filter->framesSkipped(), 2u) << "nothing moved, so nothing is cut, read back or shown again";
    EXPECT_TRUE(Near(PixelAt({0, 0}), kRed));
    // 1.5 lies outside the mask's half unit to the right, so the red must be cut away there.
    EXPECT_TRUE(Near(PixelAt({1.5f, 0}), kBackground));

    // The mask now covers 0.5 to 1.5, which takes in 1.2 and leaves out -0.8.
    maskObject->transform()->SetPosition({1, 0, 0});
    Shown();
    EXPECT_TRUE(Near(PixelAt({1.2f, 0}), kRed));
    EXPECT_TRUE(Near(PixelAt({-0.8f, 0}), kBackground));

    // The mask's own pixels change: the cut follows though nothing moved.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            maskTexture->SetPixel(x, y, Color(1, 1, 1, x < 8 ? 1.0f : 0.0f));
    // Columns 0 to 7 stay opaque and the others turn clear, so the mask shrinks to 0.5 to 1.0: 0.8
    // stays red and 1.2 becomes background.
    maskTexture->Apply();
    Shown();
    EXPECT_TRUE(Near(PixelAt({0.8f, 0}), kRed));
    EXPECT_TRUE(Near(PixelAt({1.2f, 0}), kBackground));
    // The two frames from the start, the one after the move and the one after the new pixels.
    EXPECT_EQ(filter->framesShown(), 4u);
}

// Delay takes the time now and a frame rate and returns the seconds to sleep. Its deadlines lie a
// whole number of periods after the first call, so a frame that runs late does not push back those
// that follow.
TEST(FramePacerTest, SleepsToAbsoluteDeadlinesAndStartsAfreshAfterAStall) {
    FramePacer pacer;
    const double period = 1.0 / 60.0;
    EXPECT_DOUBLE_EQ(pacer.Delay(10.0, 60), 0.0); // the first frame sets the beat
    struct Step {
        const char* what;
        double now;
        double sleep;
    };
    // With the beat at 10.0, the call at 10.004 waits for one period after it, and the next for
    // two. The late call has missed the third deadline by 5 ms and sleeps 0; the call after it
    // aims at the fourth, 6 ms of which have gone. At 12.0 the fifth lies nearly two seconds back,
    // so the count begins again there instead of rushing through the missed frames.
    const Step steps[] = {
        {"a quick frame sleeps the rest", 10.0 + 0.004, period - 0.004},
        {"a slower frame sleeps less", 10.0 + period + 0.003, period - 0.003},
        {"a late frame does not sleep", 10.0 + 3 * period + 0.005, 0.0},
        {"and the next catches up", 10.0 + 3 * period + 0.006, period - 0.006},
        {"a stall restarts the count", 12.0, 0.0},
        {"from the stall on", 12.0 + 0.01, period - 0.01},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // The expected values come from sums of rounded doubles, hence the tolerance.
        EXPECT_NEAR(pacer.Delay(s.now, 60), s.sleep, 1e-9);
    }
    EXPECT_DOUBLE_EQ(pacer.Delay(12.02, 0), 0.0); // no frame rate: no pacing
    // The call without a frame rate dropped the beat, so this one sets a new one at 12.03 and
    // sleeps 0. The next, 0.01 s later, waits for the rest of a thirtieth of a second.
    EXPECT_DOUBLE_EQ(pacer.Delay(12.03, 30), 0.0);
    EXPECT_NEAR(pacer.Delay(12.04, 30), 1.0 / 30.0 - 0.01, 1e-9);
}

} // namespace
} // namespace engine::test
