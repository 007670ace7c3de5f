#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "tests/engine/data/TempFolder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <gtest/gtest.h>

namespace engine::test {
namespace {

Image Sample() {
    Image image(3, 2);
    image.SetPixel32(0, 0, {255, 0, 0, 255}); // bottom left
    image.SetPixel32(1, 0, {0, 255, 0, 128});
    image.SetPixel32(2, 0, {0, 0, 255, 0});
    image.SetPixel32(0, 1, {10, 20, 30, 40}); // top left
    image.SetPixel32(1, 1, {255, 255, 255, 255});
    image.SetPixel32(2, 1, {1, 2, 3, 4});
    return image;
}

TEST(ImageTest, PixelsCountFromTheBottomLeftAndAreStoredTopRowFirst) {
    Image image = Sample();
    EXPECT_EQ(image.GetPixel32(0, 0), (Color32{255, 0, 0, 255}));
    const uint8_t* top = image.data();
    EXPECT_EQ(top[0], 10);
    EXPECT_EQ(top[3], 40);
    EXPECT_EQ(image.GetPixel32(-1, 0), Color32{});
    EXPECT_EQ(image.GetPixel32(3, 0), Color32{});
    image.SetPixel(5, 5, Color::white()); // ignored
    EXPECT_EQ(image, Sample());
}

TEST(ImageTest, PngRoundTripKeepsEveryPixelAndAlpha) {
    Image image = Sample();
    std::vector<uint8_t> png = image.EncodePng();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    std::optional<Image> decoded = Image::Decode(png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, image);

    TempFolder temp;
    ASSERT_TRUE(image.SavePng(temp / "sub/image.png"));
    std::optional<Image> loaded = Image::Load(temp / "sub/image.png");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, image);
}

TEST(ImageTest, BadBytesGiveNothingWithAReason) {
    LogCapture log;
    std::vector<uint8_t> png = Sample().EncodePng();
    std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    const std::vector<uint8_t> inputs[] = {{}, {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}, truncated};
    for (const auto& bytes : inputs) {
        std::string error;
        EXPECT_FALSE(Image::Decode(bytes, &error));
        EXPECT_FALSE(error.empty());
    }
    TempFolder temp;
    WriteRawFile(temp / "broken.png", "\x89PNG broken");
    EXPECT_FALSE(Image::Load(temp / "broken.png"));
    EXPECT_FALSE(Image::Load(temp / "missing.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing.png"));
    EXPECT_TRUE(Image().EncodePng().empty());
}

TEST(ImageTest, JpegDecodesWhereTheImageLibraryHasIt) {
    if (!(IMG_Init(IMG_INIT_JPG) & IMG_INIT_JPG))
        GTEST_SKIP() << "no JPEG support in this image library";
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 200, 40, 40));
    TempFolder temp;
    std::string path = temp / "photo.jpg";
    ASSERT_EQ(IMG_SaveJPG(surface, path.c_str(), 95), 0);
    SDL_FreeSurface(surface);
    std::optional<Image> image = Image::Load(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 8);
    Color32 p = image->GetPixel32(4, 4);
    EXPECT_NEAR(p.r, 200, 6);
    EXPECT_NEAR(p.g, 40, 6);
    EXPECT_EQ(p.a, 255);
}

} // namespace
} // namespace engine::test
