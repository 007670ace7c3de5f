/*
 * Checks the image type by itself, with no renderer: how pixels are addressed, how files and bytes
 * turn into pictures and back, and how broken, oversized or unfamiliar input is refused. A tiny
 * reference picture is encoded and decoded for comparison, and its PNG bytes are also cut or
 * altered to make the bad inputs. Helpers produce BMP and JPEG bytes through SDL; the JPEG parts
 * are left out where the library cannot handle that format.
 */
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "tests/engine/data/TempFolder.h"
#include "tests/support/BlankPng.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// All six pixels differ, so a flipped or shifted picture cannot equal this one. The blue pixel
// with alpha 0 catches a path that loses colour under full transparency.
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
    // The first stored bytes are the top left pixel, (0, 1) in the image's coordinates, in the
    // order red, green, blue, alpha.
    const uint8_t* top = image.data();
    EXPECT_EQ(top[0], 10);
    EXPECT_EQ(top[3], 40);
    // Reading outside the picture gives a default colour instead of failing; 3 is the first column
    // past the width.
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
    // The test does not create the sub folder itself, so saving has to.
    ASSERT_TRUE(image.SavePng(temp / "sub/image.png"));
    std::optional<Image> loaded = Image::Load(temp / "sub/image.png");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, image);
}

TEST(ImageTest, BadBytesGiveNothingWithAReason) {
    // Decoding reports its reason through the string, while loading a file logs an error with the
    // file's name, so the capture has to exist before the loads below.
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
    // An image without pixels has no PNG form and encodes to no bytes.
    EXPECT_TRUE(Image().EncodePng().empty());
}

// The image library reads a PNG chunk by chunk and takes a short read for a full one: past the end it
// reads the last chunk header again and again, for ever. A PNG is decoded only when its chunks lie within
// its bytes and end in its end chunk.
TEST(ImageTest, APngWhoseChunksRunPastItsEndIsRefusedUnread) {
    const std::vector<uint8_t> png = Sample().EncodePng();
    // The signature and header chunk take 33 bytes and the end chunk 12, so anything above 45 has
    // picture data between them and can be split at 33.
    ASSERT_GT(png.size(), 45u);
    const auto header = png.begin() + 33; // signature and header chunk
    // Builds a PNG chunk whose stated length is independent of the data it carries, so a case can
    // claim more bytes than it has. The checksum is still computed correctly, which leaves the
    // length as the thing that is wrong.
    const auto chunk = [](uint32_t length, const char* type, std::vector<uint8_t> data) {
        std::vector<uint8_t> out = {static_cast<uint8_t>(length >> 24), static_cast<uint8_t>(length >> 16),
                                    static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)};
        out.reserve(12 + data.size());
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(type[i]));
        out.insert(out.end(), data.begin(), data.end());
        uint32_t crc = 0xFFFFFFFFu;
        // The checksum covers the type and the data but not the length, so it starts after the
        // first four bytes.
        for (auto byte = out.begin() + 4; byte != out.end(); ++byte) {
            crc ^= *byte;
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        crc = ~crc;
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<uint8_t>(crc >> shift));
        return out;
    };
    // Puts the extra bytes between the header chunk and the rest of a good PNG, so everything
    // before them parses normally.
    const auto with = [&](std::vector<uint8_t> inserted) {
        std::vector<uint8_t> out(png.begin(), header);
        out.insert(out.end(), inserted.begin(), inserted.end());
        out.insert(out.end(), header, png.end());
        return out;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // The first case claims 0x00780004 bytes, over 7 million, and carries 4. The length 0xFFFFFFF0
    // is 16 short of 2^32: added to the chunk's offset of 33 in 32 bits it would wrap to 17, back
    // inside the file. The end chunk is the last 12 bytes, and 6 bytes hold a length but only half
    // of a type.
    const Case cases[] = {
        {"a chunk longer than the file", with(chunk(0x00780004, "tRNS", {0xFF, 0xFF, 0xFF, 0x00}))},
        {"a chunk of the largest length", with(chunk(0x7FFFFFFF, "tEXt", {'a'}))},
        {"a length past what a chunk may have", with(chunk(0xFFFFFFF0, "tEXt", {'a'}))},
        {"no end chunk", std::vector<uint8_t>(png.begin(), png.end() - 12)},
        {"a chunk header cut short", std::vector<uint8_t>(png.begin(), header + 6)},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Image::Decode(c.bytes, &error)) << c.what;
        // The text is checked so that a refusal for some other reason does not pass.
        EXPECT_NE(error.find("past its end"), std::string::npos) << c.what << ": " << error;
    }
    // A chunk the decoder does not know, within the file, is no reason to refuse it.
    std::optional<Image> known = Image::Decode(with(chunk(1, "zzZz", {'a'})));
    ASSERT_TRUE(known);
    EXPECT_EQ(*known, Sample());
}

TEST(ImageTest, JpegDecodesWhereTheImageLibraryHasIt) {
    // The call returns the formats that are ready, so the bit is tested rather than the whole
    // value.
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
    // JPEG is lossy, so the colour may shift a little. The format stores no alpha, and the decoded
    // pixel must be opaque.
    EXPECT_NEAR(p.r, 200, 6);
    EXPECT_NEAR(p.g, 40, 6);
    EXPECT_EQ(p.a, 255);
}

// The surface borrows the image's pixels without copying, so the image must outlive it; saving
// only reads them, which is why the const cast does no harm. The buffer is fixed at 4096 bytes and
// cannot grow, so this suits small pictures such as the sample.
std::vector<uint8_t> Bmp(const Image& image) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.data()), image.width(), image.height(), 32, image.pitch(), SDL_PIXELFORMAT_RGBA32);
    std::vector<uint8_t> bytes(4096);
    SDL_RWops* rw = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 0 keeps the stream open after saving, because its position is still needed to trim the
    // buffer to what was written.
    SDL_SaveBMP_RW(surface, rw, 0);
    bytes.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    return bytes;
}

// Encodes a picture of the given size by way of a temporary file. It gives nothing when JPEG is
// not supported or the file cannot be read back, and callers then skip their JPEG checks.
std::optional<std::vector<uint8_t>> Jpeg(int width, int height) {
    if (!(IMG_Init(IMG_INIT_JPG) & IMG_INIT_JPG))
        return std::nullopt;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    TempFolder temp;
    const std::string path = temp / "photo.jpg";
    IMG_SaveJPG(surface, path.c_str(), 90);
    SDL_FreeSurface(surface);
    std::optional<std::string> text = ReadRawFile(path);
    if (!text)
        return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

TEST(ImageTest, TheHeaderGivesAPngsOrAJpegsSizeWithoutDecodingIt) {
    // Only the header: nothing that could be decoded follows it.
    std::vector<uint8_t> huge = testing_support::BlankPng(30000, 20000);
    huge.resize(33);
    std::vector<uint8_t> otherFirstChunk = Sample().EncodePng();
    // The first chunk's type stands at byte 12, after the 8-byte signature and the 4-byte length.
    std::copy_n("iCCP", 4, otherFirstChunk.begin() + 12);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::optional<std::pair<uint32_t, uint32_t>> size;
    };
    // A PNG's width is in bytes 16 to 19 and its height in the next four, so a cut at 20 loses the
    // height. In the hand-made JPEG the first segment's length of 4 includes its own two bytes,
    // which leads to the frame header at FF C2. There the height comes first: 01 E0 is 480, then
    // 02 80 is 640.
    std::vector<Case> cases = {
        {"encoded PNG", Sample().EncodePng(), std::pair{3u, 2u}},
        {"PNG header alone", huge, std::pair{30000u, 20000u}},
        {"PNG cut inside its header", std::vector<uint8_t>(huge.begin(), huge.begin() + 20), std::nullopt},
        {"PNG whose first chunk is no header", otherFirstChunk, std::nullopt},
        {"BMP", Bmp(Sample()), std::nullopt},
        {"no image", {'n', 'o', 'p', 'e'}, std::nullopt},
        {"JPEG markers only", {0xFF, 0xD8, 0xFF, 0xD9}, std::nullopt},
        // An application segment first, then a frame header of 640 x 480.
        {"JPEG frame header",
         {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xC2, 0x00, 0x0B, 0x08, 0x01, 0xE0, 0x02, 0x80, 0x01},
         std::pair{640u, 480u}},
    };
    if (std::optional<std::vector<uint8_t>> jpeg = Jpeg(24, 16))
        cases.push_back({"encoded JPEG", *jpeg, std::pair{24u, 16u}});
    for (const Case& c : cases) {
        std::optional<Image::HeaderSize> size = Image::ReadHeaderSize(c.bytes);
        // This has to stop the test on a mismatch, since the lines below read the expected size
        // without checking that it is there.
        ASSERT_EQ(size.has_value(), c.size.has_value()) << c.what;
        if (size) {
            EXPECT_EQ(size->width, c.size->first) << c.what;
            EXPECT_EQ(size->height, c.size->second) << c.what;
        }
    }
}

TEST(ImageTest, ABoundedDecodeRefusesAPictureLargerThanItsBoundOrOfUnknownSize) {
    // 5000 x 5000 pixels in a few kilobytes: the plain decode gives every one of them.
    const std::vector<uint8_t> large = testing_support::BlankPng(5000, 5000);
    ASSERT_LT(large.size(), 20000u);
    std::optional<Image> whole = Image::Decode(large);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->width(), 5000);
    // At 4 bytes a pixel this picture takes 100 million bytes, released before the test goes on.
    whole.reset();

    std::string error;
    EXPECT_FALSE(Image::DecodeWithin(large, 4096, &error));
    EXPECT_NE(error.find("5000 x 5000"), std::string::npos) << error;
    EXPECT_NE(error.find("4096"), std::string::npos) << error;

    // The bound is inclusive and applies to the longer side: 3 x 2 passes at 3 and is refused at
    // 2, although its height would fit.
    std::optional<Image> small = Image::DecodeWithin(Sample().EncodePng(), 3);
    ASSERT_TRUE(small);
    EXPECT_EQ(*small, Sample());
    EXPECT_FALSE(Image::DecodeWithin(Sample().EncodePng(), 2, &error));

    // The plain decode reads a BMP; a bounded one takes only what it can size first.
    ASSERT_TRUE(Image::Decode(Bmp(Sample())));
    // At 3 x 2 the picture is far below the bound, so it is the unreadable size that gets it
    // refused.
    EXPECT_FALSE(Image::DecodeWithin(Bmp(Sample()), 4096, &error));
    EXPECT_FALSE(error.empty());
    // A width of 0 is below any bound, yet a picture with no pixels must be refused as well.
    std::vector<uint8_t> header = testing_support::BlankPng(0, 4);
    EXPECT_FALSE(Image::DecodeWithin(header, 4096, &error));
    EXPECT_FALSE(Image::DecodeWithin({}, 4096, &error));

    if (std::optional<std::vector<uint8_t>> jpeg = Jpeg(24, 16)) {
        std::optional<Image> photo = Image::DecodeWithin(*jpeg, 24);
        ASSERT_TRUE(photo);
        EXPECT_EQ(photo->height(), 16);
        EXPECT_FALSE(Image::DecodeWithin(*jpeg, 23, &error));
    }
}

} // namespace
} // namespace engine::test
