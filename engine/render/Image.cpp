/*
 * Turns encoded image bytes into RGBA pixels and back through SDL and SDL_image. Decode and
 * DecodeWithin both end in DecodeWith, which checks the bytes, runs a loader and copies the result
 * into an Image; DecodeWithin first reads the size from the header and refuses what is too large.
 * EncodePng wraps the pixels in a surface and collects the encoder's output in a MemoryStream.
 * Load and SavePng put file access round these.
 */
#include "engine/render/Image.h"

#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/data/FileSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace engine {

namespace {

// Adding 0.5 before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. The clamp comes first
// because casting a float outside the byte's range is undefined.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}

// A growable memory stream for the encoder, which writes through SDL_RWops.
struct MemoryStream {
    std::vector<uint8_t> bytes;
    // May lie past the end of bytes after a seek; reads there give nothing and a write fills the
    // gap with zeros.
    size_t position = 0;
};

MemoryStream* StreamOf(SDL_RWops* rw) {
    return static_cast<MemoryStream*>(rw->hidden.unknown.data1);
}

Sint64 StreamSize(SDL_RWops* rw) {
    return static_cast<Sint64>(StreamOf(rw)->bytes.size());
}

// Any whence other than SET and CUR counts from the end. A target before the start leaves the
// position as it was and returns the -1 of SDL_SetError.
Sint64 StreamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    MemoryStream* s = StreamOf(rw);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(s->position)
                                          : static_cast<Sint64>(s->bytes.size());
    Sint64 target = base + offset;
    if (target < 0)
        return SDL_SetError("seek before the start");
    s->position = static_cast<size_t>(target);
    return target;
}

// Reads whole items only and returns their number. With 10 bytes left, size 4 and count 3, it
// copies 2 items (8 bytes) and leaves the last 2 bytes unread.
size_t StreamRead(SDL_RWops* rw, void* ptr, size_t size, size_t count) {
    MemoryStream* s = StreamOf(rw);
    if (size == 0 || s->position >= s->bytes.size())
        return 0;
    size_t n = std::min(count, (s->bytes.size() - s->position) / size);
    std::memcpy(ptr, s->bytes.data() + s->position, n * size);
    s->position += n * size;
    return n;
}

// Overwrites in place and grows only for what passes the end, so an encoder can seek back and
// patch earlier bytes. With 10 bytes held and the position at 8, writing 4 bytes grows the stream
// to 12.
size_t StreamWrite(SDL_RWops* rw, const void* ptr, size_t size, size_t count) {
    MemoryStream* s = StreamOf(rw);
    size_t n = size * count;
    if (s->position + n > s->bytes.size())
        s->bytes.resize(s->position + n);
    std::memcpy(s->bytes.data() + s->position, ptr, n);
    s->position += n;
    return count;
}

// Frees only the SDL handle; the MemoryStream belongs to whoever opened it, so its bytes can still
// be read after the close.
int StreamClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

// The handle keeps a bare pointer to stream, which must outlive it. Closing the handle ends in
// StreamClose.
SDL_RWops* OpenStream(MemoryStream& stream) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw)
        return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = StreamSize;
    rw->seek = StreamSeek;
    rw->read = StreamRead;
    rw->write = StreamWrite;
    rw->close = StreamClose;
    rw->hidden.unknown.data1 = &stream;
    return rw;
}

// The image library reads a PNG chunk by chunk and takes a short read for a full one: past the end of
// the bytes it reads the last chunk header again and again, for ever. So the chunks must lie within the
// bytes, up to the end chunk.
bool PngChunksWithin(std::span<const uint8_t> bytes) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Length, type and checksum around each chunk's data.
    static constexpr size_t kFrame = 12;
    // Other formats pass, as this check concerns PNG chunks only; whether they can be read is left
    // to the loader.
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0)
        return true; // not a PNG
    size_t at = 8;
    while (bytes.size() - at >= kFrame) {
        const uint32_t length = (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
                                (uint32_t{bytes[at + 2]} << 8) | uint32_t{bytes[at + 3]};
        // The loop condition keeps this subtraction from going below zero, and comparing this way
        // round avoids a sum that could overflow. It also keeps the position within the bytes for
        // the next turn.
        if (length > bytes.size() - at - kFrame)
            return false;
        if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0)
            return true;
        // The length counts the data alone. A 13-byte header chunk at 8 moves the position to 8 +
        // 12 + 13 = 33.
        at += kFrame + length;
    }
    // Fewer than 12 bytes remain and no end chunk was met, so the file is cut short.
    return false;
}

} // namespace

Color32 Color32::From(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// Negative sides become 0, which gives an empty image. The cast to size_t comes before the
// multiplications so that they are not done in int.
Image::Image(int width, int height, Color fill) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    Fill(fill);
}

Color32 Image::GetPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return {};
    // Offset turns the bottom-up y into a top-first row. In an image 10 wide and 4 high, pixel (2,
    // 0) is in row 3, at byte (3 * 10 + 2) * 4 = 128.
    const uint8_t* p = pixels_.data() + Offset(x, y);
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel32(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    uint8_t* p = pixels_.data() + Offset(x, y);
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::Fill(Color c) {
    Color32 c32 = Color32::From(c);
    // Testing i + 3 rather than subtracting from the size keeps the loop from running on an empty
    // image, where the unsigned size would wrap.
    for (size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        pixels_[i] = c32.r;
        pixels_[i + 1] = c32.g;
        pixels_[i + 2] = c32.b;
        pixels_[i + 3] = c32.a;
    }
}

namespace {

using Loader = SDL_Surface* (*)(SDL_RWops*);

// Gives IMG_Load_RW the one-argument shape of Loader. The 0 tells it not to close the stream,
// since DecodeWith does that itself.
SDL_Surface* LoadAnyKind(SDL_RWops* rw) {
    return IMG_Load_RW(rw, 0);
}

// Shared end of both decode paths; load decides which formats are accepted. error may be null, and
// is written only on failure.
std::optional<Image> DecodeWith(std::span<const uint8_t> bytes, Loader load, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<Image> {
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };
    if (bytes.empty())
        return fail("no bytes");
    // SDL_RWFromConstMem takes the length as an int, so a larger size could not be passed on
    // intact.
    if (bytes.size() > static_cast<size_t>(INT_MAX))
        return fail("more bytes than an image can have");
    if (!PngChunksWithin(bytes))
        return fail("a PNG whose chunks run past its end");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw)
        return fail(SDL_GetError());
    SDL_Surface* loaded = load(rw);
    // Closed before the result is tested, so the stream is released whether or not loading worked.
    // It does not own the bytes.
    SDL_RWclose(rw);
    if (!loaded)
        return fail(std::string("not a readable image (") + IMG_GetError() + ")");
    // Whatever pixel format the loader chose, this gives bytes in R, G, B, A order on any
    // platform, as Image keeps them.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
        return fail(SDL_GetError());
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because the surface's pitch may include padding, while Image rows are
    // exactly width * 4 bytes. Both are top row first, so nothing is flipped.
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(image.data() + static_cast<size_t>(row) * image.pitch(),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch,
                    static_cast<size_t>(image.pitch()));
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

// Needs four readable bytes at p; callers check the length first. Building the value by shifts
// makes it independent of the machine's byte order.
uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

uint32_t BigEndian16(const uint8_t* p) {
    return (uint32_t{p[0]} << 8) | uint32_t{p[1]};
}

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool IsPng(std::span<const uint8_t> bytes) {
    return bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0;
}

bool IsJpeg(std::span<const uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// The first chunk of a PNG must be its header; a decoder takes the size from there.
std::optional<Image::HeaderSize> PngSize(std::span<const uint8_t> bytes) {
    // 24 bytes cover the signature (8), the chunk's length (4) and type (4), then width (4) and
    // height (4), hence the reads at 16 and 20. A PNG header chunk always holds 13 bytes.
    if (bytes.size() < 24 || BigEndian32(&bytes[8]) != 13 || std::memcmp(&bytes[12], "IHDR", 4) != 0)
        return std::nullopt;
    return Image::HeaderSize{BigEndian32(&bytes[16]), BigEndian32(&bytes[20])};
}

// The size is in the first start-of-frame segment; the segments before it are stepped over by their
// lengths, as a decoder reads them.
std::optional<Image::HeaderSize> JpegSize(std::span<const uint8_t> bytes) {
    // Starts after the two bytes of the start-of-image marker. Each turn expects a marker at this
    // position.
    size_t at = 2;
    while (at < bytes.size()) {
        if (bytes[at] != 0xFF)
            return std::nullopt;
        // A marker may be preceded by any number of 0xFF fill bytes, so the first other byte is
        // its code.
        while (at < bytes.size() && bytes[at] == 0xFF)
            ++at;
        if (at >= bytes.size())
            return std::nullopt;
        const uint8_t marker = bytes[at++];
        // Markers without a segment.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
            continue;
        // The end, or image data, before any frame header.
        if (marker == 0xD9 || marker == 0xDA || at + 2 > bytes.size())
            return std::nullopt;
        const uint32_t length = BigEndian16(&bytes[at]);
        // The length includes its own two bytes, so anything below 2 is malformed, and 0 would
        // leave the position where it is.
        if (length < 2)
            return std::nullopt;
        // Start-of-frame markers fill C0 to CF except C4 (Huffman tables), C8 (reserved) and CC
        // (arithmetic coding conditions), which carry no size.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || at + 7 > bytes.size())
                return std::nullopt;
            // After the length (2 bytes) and the sample precision (1) comes the height at 3, then
            // the width at 5, so they are read in swapped order.
            return Image::HeaderSize{BigEndian16(&bytes[at + 5]), BigEndian16(&bytes[at + 3])};
        }
        // From the length field, its value leads straight to the next marker. A jump past the end
        // stops the loop and gives no size.
        at += length;
    }
    return std::nullopt;
}

} // namespace

std::optional<Image> Image::Decode(std::span<const uint8_t> bytes, std::string* error) {
    return DecodeWith(bytes, LoadAnyKind, error);
}

std::optional<Image::HeaderSize> Image::ReadHeaderSize(std::span<const uint8_t> bytes) {
    if (IsPng(bytes))
        return PngSize(bytes);
    if (IsJpeg(bytes))
        return JpegSize(bytes);
    return std::nullopt;
}

// The order matters: the size is checked before any decoder runs, because decoding is what
// allocates the pixels.
std::optional<Image> Image::DecodeWithin(std::span<const uint8_t> bytes, int maxSide, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<Image> {
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };
    const std::optional<HeaderSize> size = ReadHeaderSize(bytes);
    if (!size)
        return fail("not a PNG or JPEG whose header gives its size");
    const std::string given = std::to_string(size->width) + " x " + std::to_string(size->height) + " pixels";
    if (size->width == 0 || size->height == 0)
        return fail("a picture of " + given);
    // Compared unsigned, so a header side above INT_MAX counts as too large instead of turning
    // negative. A negative maxSide becomes 0 and refuses every picture.
    const uint32_t most = static_cast<uint32_t>(std::max(maxSide, 0));
    if (size->width > most || size->height > most)
        return fail("a picture of " + given + ", more than the " + std::to_string(most) +
                    " a side it may have; it is not decoded");
    // Picks the loader by the same signature test that chose the header reader, rather than
    // letting the library detect the format again.
    return DecodeWith(bytes, IsPng(bytes) ? IMG_LoadPNG_RW : IMG_LoadJPG_RW, error);
}

std::vector<uint8_t> Image::EncodePng() const {
    if (empty()) {
        Log::Error("Cannot encode an empty image as PNG");
        return {};
    }
    // The surface borrows this image's pixels without copying them, so it must not outlive the
    // image. The const_cast is there because SDL takes a non-const pointer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(data()), width_, height_, 32,
                                                              pitch(), SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("Cannot encode the image as PNG: ") + SDL_GetError());
        return {};
    }
    MemoryStream stream;
    SDL_RWops* rw = OpenStream(stream);
    // The last argument makes the library close rw, so it is not closed here; the bytes stay in
    // stream.
    int result = rw ? IMG_SavePNG_RW(surface, rw, 1) : -1;
    SDL_FreeSurface(surface);
    if (result != 0) {
        Log::Error(std::string("Cannot encode the image as PNG: ") + IMG_GetError());
        return {};
    }
    // bytes is a member of a local, which a plain return would copy; the move hands the buffer
    // over.
    return std::move(stream.bytes);
}

std::optional<Image> Image::Load(const std::string& path) {
    FileSystem files("", "");
    std::string error;
    std::optional<std::vector<uint8_t>> bytes = files.ReadBytes(path, &error);
    if (!bytes) {
        Log::Error("Cannot read the image " + path + ": " + error);
        return std::nullopt;
    }
    std::optional<Image> image = Decode(*bytes, &error);
    if (!image)
        Log::Error("Cannot decode the image " + path + ": " + error);
    return image;
}

bool Image::SavePng(const std::string& path) const {
    std::vector<uint8_t> png = EncodePng();
    // EncodePng has logged the reason by now; returning here leaves the file at path untouched.
    if (png.empty())
        return false;
    FileSystem files("", "");
    return files.WriteBytes(path, png);
}

} // namespace engine
