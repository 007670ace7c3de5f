/*
 * Draws small canvases of flat colours and reads single pixels back, picked so that a wrong order,
 * tint, clip or size would show another colour there. Images are placed by their centres and
 * ScreenAt takes points in the same coordinates, so a 40-wide image at 0 covers -20 to 20. Glyphs
 * have no such exact pixels, so the label tests count lit samples over the label and watch the
 * texture cache and the log. A change to a component shows in the pixels after the next Frame().
 */
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/RenderTest.h"
#include "tests/engine/ui/UiTest.h"

namespace engine::test {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
// Expected wherever nothing is drawn, so a black pixel here proves that an image ends where it
// should.
constexpr Color kBlack{0, 0, 0, 1};

using UiDrawTest = UiRenderTest;

TEST_F(UiDrawTest, LaterSiblingsAndHigherCanvasesDrawOnTop) {
    RectTransform* canvas = MakeCanvas("Main", 0);
    MakeImage("back", canvas, {0, 0}, {100, 100}, kRed);
    MakeImage("front", canvas, {0, 0}, {40, 40}, kBlue);
    // Order -1 puts this canvas under "Main" although it is made later, so its green square stays
    // hidden behind the blue one.
    RectTransform* other = MakeCanvas("Other", -1);
    MakeImage("other", other, {0, 0}, {20, 20}, kGreen);
    Frame();
    EXPECT_TRUE(Near(Pixel(ScreenAt({0, 0})), kBlue));
    // 30 lies outside the front image, which ends at 20, and inside the back one, which ends at
    // 50.
    EXPECT_TRUE(Near(Pixel(ScreenAt({30, 0})), kRed));
    EXPECT_TRUE(Near(Pixel(ScreenAt({80, 0})), kBlack));

    other->gameObject()->GetComponent<Canvas>()->sortingOrder = 1;
    canvas->Find("back")->SetAsLastSibling();
    Frame();
    EXPECT_TRUE(Near(Pixel(ScreenAt({0, 0})), kGreen));
    // 15 is past the green square's edge at 10 but within the 20 the blue image reaches, so red
    // here comes from the new sibling order alone.
    EXPECT_TRUE(Near(Pixel(ScreenAt({15, 0})), kRed)); // back now covers front
}

TEST_F(UiDrawTest, APropertyBlockTintsOneImageAndAMaskClipsItsChildren) {
    RectTransform* canvas = MakeCanvas();
    UiImage* left = MakeImage("left", canvas, {-100, 0}, {40, 40});
    MakeImage("right", canvas, {100, 0}, {40, 40});
    MaterialPropertyBlock block;
    block.SetColor("_Color", kGreen);
    // The block belongs to the left image; the right one has none and must stay white, which shows
    // that the tint does not leak into what they share.
    left->SetPropertyBlock(block);
    RectTransform* mask = MakeRect("mask", canvas, {0, 0}, {40, 40});
    mask->gameObject()->AddComponent<RectMask2D>();
    // The child reaches 60 to either side but its mask ends at 20, so x = 50 is inside the image
    // and still has to be black.
    MakeImage("wide", mask, {0, 0}, {120, 20}, kBlue);
    Frame();
    EXPECT_TRUE(Near(Pixel(ScreenAt({-100, 0})), kGreen));
    EXPECT_TRUE(Near(Pixel(ScreenAt({100, 0})), Color::white()));
    EXPECT_TRUE(Near(Pixel(ScreenAt({0, 0})), kBlue));
    EXPECT_TRUE(Near(Pixel(ScreenAt({50, 0})), kBlack));
}

TEST_F(UiDrawTest, ASlicedSpriteKeepsItsBordersAndAFilledOneShowsItsShare) {
    Image picture(16, 16, kRed);
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            picture.SetPixel(x, y, kBlue);
    auto sprite = Sprite::Create(Texture::Create(std::move(picture)), {}, {0.5f, 0.5f}, 100.0f, Vector4(4, 4, 4, 4));
    RectTransform* canvas = MakeCanvas();
    UiImage* sliced = MakeImage("sliced", canvas, {-80, 0}, {120, 80});
    sliced->SetSprite(sprite);
    sliced->type = ImageType::Sliced;
    UiImage* filled = MakeImage("filled", canvas, {100, 0}, {80, 80});
    filled->SetSprite(Sprite::Create(Texture::Solid(8, 8, kGreen)));
    filled->type = ImageType::Filled;
    filled->fillAmount = 0.25f;
    Frame();
    // Sliced: the 4-pixel border stays 4 pixels, the blue middle stretches.
    EXPECT_TRUE(Near(Pixel(ScreenAt({-80 - 60 + 2, 0})), kRed));
    // The left edge is at -140. Plain stretching would make the border 4/16 of 120, or 30 pixels,
    // and this point 8 pixels in would be red.
    EXPECT_TRUE(Near(Pixel(ScreenAt({-80 - 60 + 8, 0})), kBlue));
    EXPECT_TRUE(Near(Pixel(ScreenAt({-80, 38})), kRed));
    // Filled from the left: a quarter of 80 pixels.
    EXPECT_TRUE(Near(Pixel(ScreenAt({100 - 40 + 10, 0})), kGreen));
    // The rect starts at x = 60 and 0.25 of 80 is 20, so green ends at 80: the point at 70 is lit
    // and the one at 90 is not.
    EXPECT_TRUE(Near(Pixel(ScreenAt({100 - 40 + 30, 0})), kBlack));
}

TEST_F(UiDrawTest, ImagesFitTheirSpriteOrTextureAndAMissingSpriteDrawsItsColour) {
    RectTransform* canvas = MakeCanvas();
    // A 2:1 sprite kept in shape inside a square: bands above and below stay empty.
    UiImage* wide = MakeImage("wide", canvas, {-100, 0}, {80, 80});
    wide->SetSprite(Sprite::Create(Texture::Solid(32, 16, kGreen)));
    // 32 by 16 fits into 80 by 80 as 80 by 40, so the picture ends 20 above the centre and the
    // sample at y = 30 falls in the empty band.
    wide->preserveAspect = true;
    // The right half of a red-and-blue texture, stretched over the whole rect.
    Image halves(16, 16, kRed);
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 16; ++x)
            halves.SetPixel(x, y, kBlue);
    RawImage* raw = MakeRect("raw", canvas, {0, 0}, {60, 60})->gameObject()->AddComponent<RawImage>();
    raw->SetTexture(Texture::Create(std::move(halves)));
    // Starts halfway across the texture and takes half its width. With the full texture the sample
    // at x = -25 would be red.
    raw->uvRect = Rect(0.5f, 0.0f, 0.5f, 1.0f);
    UiImage* missing = MakeImage("missing", canvas, {100, 0}, {40, 40}, kRed);
    missing->spriteAsset.guid = "0123456789abcdef0123456789abcdef";
    Frame();
    EXPECT_TRUE(Near(Pixel(ScreenAt({-100, 0})), kGreen));
    EXPECT_TRUE(Near(Pixel(ScreenAt({-100, 30})), kBlack));
    EXPECT_TRUE(Near(Pixel(ScreenAt({-25, 0})), kBlue));
    EXPECT_TRUE(Near(Pixel(ScreenAt({25, 0})), kBlue));
    EXPECT_TRUE(Near(Pixel(ScreenAt({100, 0})), kRed));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "0123456789abcdef0123456789abcdef"));

    wide->SetNativeSize();
    // The rect takes the sprite's own size in place of the 80 by 80 it was made with.
    EXPECT_EQ(wide->rectTransform()->rect().size(), Vector2(32, 16));
}

TEST_F(UiDrawTest, AWorldCanvasDrawsThroughItsCamera) {
    GameObject* camGo = GameObject::Create("Camera");
    camGo->SetTag(Camera::kMainCameraTag);
    camGo->transform()->SetPosition({0, 0, -10});
    Camera* cam = camGo->AddComponent<Camera>();
    // The view is 6 units high, so 300 pixels, and world 0 lies at pixel 200, 150. The board spans
    // x from 1 to 3, which is pixels 250 to 350: 300 hits its middle and 240 just misses it.
    cam->orthographicSize = 3.0f; // 50 pixels a unit
    cam->backgroundColor = kBlack;
    GameObject* sign = GameObject::Create("Sign");
    Canvas* canvas = sign->AddComponent<Canvas>();
    canvas->renderMode = CanvasRenderMode::WorldSpace;
    canvas->rectTransform()->SetSizeDelta({2, 2});
    canvas->rectTransform()->SetPosition({2, 0, 0});
    MakeFill("board", canvas->rectTransform())->gameObject()->AddComponent<UiImage>()->color = kRed;
    Frame();
    EXPECT_TRUE(Near(Pixel({300, 150}), kRed));
    EXPECT_TRUE(Near(Pixel({240, 150}), kBlack));
}

// A few pixels over the label's rect; some must be the text's colour.
int LitPixels(UiRenderTest& t, RectTransform* label, Color32 (UiRenderTest::*pixel)(Vector2)) {
    Vector3 c[4];
    label->GetWorldCorners(c);
    int lit = 0;
    for (int i = 0; i < 40; ++i) {
        // Samples the centres of a grid of 10 columns by 4 rows between two opposite corners.
        // World corners are passed on as pixel positions, which fits a canvas laid out in screen
        // pixels but not a world-space one.
        Vector2 p{c[0].x + (c[2].x - c[0].x) * ((i % 10) + 0.5f) / 10.0f,
                  c[0].y + (c[2].y - c[0].y) * ((i / 10) + 0.5f) / 4.0f};
        Color32 px = (t.*pixel)(p);
        // Green is the channel that the yellow and the cyan label share. Yellow at 0.6 alpha over
        // black still gives about 153, above the limit of 100.
        lit += px.g > 100 ? 1 : 0;
    }
    return lit;
}

class UiTextTest : public UiRenderTest {
protected:
    // Makes a new canvas for the label. The samples in Lit lie 30 by 15 pixels apart on this rect,
    // so the large bold letters matter: thin strokes could fall between them.
    Text* MakeLabel(const std::string& words) {
        RectTransform* canvas = MakeCanvas();
        Text* text = MakeRect("Label", canvas, {0, 0}, {300, 60})->gameObject()->AddComponent<Text>();
        text->text = words;
        text->fontSize = 48;
        text->color = Color(1, 1, 0, 1);
        text->alignment = TextAnchor::MiddleCenter;
        text->bold = true;
        return text;
    }
    int Lit(Text* text) { return LitPixels(*this, text->rectTransform(), &UiTextTest::Pixel); }
};

TEST_F(UiTextTest, ALabelDrawsItsTextInItsColourAndIsCached) {
    Text* text = MakeLabel("Hello WWW");
    Frame();
    EXPECT_GT(Lit(text), 0);
    EXPECT_TRUE(Near(Pixel({5, 5}), kBlack));
    Frame();
    // The count is static and shared by the labels drawn, so the exact numbers here need a cache
    // that starts empty and no second label in the test.
    EXPECT_EQ(FontLibrary::cachedTextureCount(), 1);
    text->color = Color(1, 1, 0, 0.6f); // a fade draws the same texture more faintly
    Frame();
    EXPECT_GT(Lit(text), 0);
    EXPECT_EQ(FontLibrary::cachedTextureCount(), 1);
    text->color = Color(0, 1, 1, 1); // another colour is another texture
    Frame();
    EXPECT_EQ(FontLibrary::cachedTextureCount(), 2);
    text->text.clear();
    Frame();
    EXPECT_EQ(Lit(text), 0);
}

TEST_F(UiTextTest, AMissingFontIsLoggedOnceAndItsTextSkipped) {
    FontLibrary::SetFallbackFontPath(temp / "no-such-font.ttf");
    Text* text = MakeLabel("Hello");
    MakeImage("next", text->transform()->parent(), {0, 100}, {20, 20}, kRed);
    Frame();
    // The second frame asks for the same missing font again, so a message logged per frame would
    // be counted twice below.
    Frame();
    EXPECT_EQ(Lit(text), 0);
    // The image comes after the label in the same canvas, so it shows that a label without a font
    // does not stop the drawing of what follows.
    EXPECT_TRUE(Near(Pixel(ScreenAt({0, 100})), kRed));
    int lines = 0;
    for (const auto& e : log.entries())
        lines += e.message.find("no-such-font.ttf") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST_F(UiTextTest, AFontThatCannotBeOpenedGivesWayToTheNext) {
    FontLibrary::SetFallbackFontPaths({temp / "no-such-font.ttf", FontLibrary::kDefaultFallback});
    Text* text = MakeLabel("Hello");
    Frame();
    Frame();
    EXPECT_GT(Lit(text), 0);
    // The path that resolves is the second in the list, the one that opens, and not the first.
    EXPECT_EQ(FontLibrary::ResolveFontPath(""), FontLibrary::kDefaultFallback);
    int lines = 0;
    for (const auto& e : log.entries())
        lines += e.message.find("no-such-font.ttf") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

} // namespace
} // namespace engine::test
