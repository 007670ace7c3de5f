#pragma once

#include "engine/base/Color.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// One pixel as four bytes.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    static Color32 From(Color c);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    constexpr bool operator==(const Color32&) const = default;
};

// Pixels on the CPU, RGBA8. GetPixel and SetPixel count from the bottom-left corner, like the
// screen; the bytes are kept top row first, the order of image files and backends.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = Color::clear());

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    // Outside the image: clear on read, ignored on write.
    Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
    Color32 GetPixel32(int x, int y) const;
    void SetPixel(int x, int y, Color c) { SetPixel32(x, y, Color32::From(c)); }
    void SetPixel32(int x, int y, Color32 c);
    void Fill(Color c);

    // Top row first, width * 4 bytes a row.
    uint8_t* data() { return pixels_.data(); }
    const uint8_t* data() const { return pixels_.data(); }
    int pitch() const { return width_ * 4; }

    // PNG, and JPEG where the image library has it. Nothing (with the reason in error) for
    // bytes that are no image it can read.
    static std::optional<Image> Decode(std::span<const uint8_t> bytes, std::string* error = nullptr);

    // The width and height a PNG's or a JPEG's header gives, read without decoding anything; nothing
    // for bytes of any other kind.
    struct HeaderSize {
        uint32_t width = 0;
        uint32_t height = 0;
    };
    static std::optional<HeaderSize> ReadHeaderSize(std::span<const uint8_t> bytes);
    // Decode for pictures from outside the game: a decoder sizes its pixels by the header alone, so a
    // small file can ask for gigabytes. Only a PNG or JPEG whose header gives no side over maxSide is
    // decoded, by the decoder of that header's kind; anything else is refused unread.
    static std::optional<Image> DecodeWithin(std::span<const uint8_t> bytes, int maxSide, std::string* error = nullptr);
    // Empty (logged) when encoding fails or the image is empty.
    std::vector<uint8_t> EncodePng() const;

    // File helpers; both log their failure with the path.
    static std::optional<Image> Load(const std::string& path);
    bool SavePng(const std::string& path) const;

    bool operator==(const Image&) const = default;

private:
    size_t Offset(int x, int y) const { return (static_cast<size_t>(height_ - 1 - y) * width_ + x) * 4; }

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

} // namespace engine
