/*
 * Turns a clip-art list into checked entries, and one entry with its image file into RGBA pixels
 * of a wanted size. ReadClipList validates the JSON and replaces or skips what it cannot use,
 * counting a warning each time. MakeClip then loads the file, cuts it to the crop, trims it to
 * what is visible, and works backwards from each output pixel to the source area it shows. Colours
 * stay premultiplied from Load through sampling and are divided by alpha only when the output
 * bytes are written.
 */
#include "tools/assetgen/ClipArt.h"

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace assetgen {

namespace {

using Json = nlohmann::ordered_json;

// Keys that raise no warning. "why" is accepted here but not read, as it is a note for people.
const std::set<std::string> kClipKeys = {"name",   "bundle", "file",       "crop", "align",
                                         "margin", "flipX",  "brightness", "fit",  "why"};

// Clip art is read as premultiplied floats, so averaging never bleeds the colour of clear pixels.
struct Pixel {
    // The defaults make a fully clear pixel, which sampling uses for places outside the box. Pure
    // red at alpha 0.5 is held as r 0.5, a 0.5.
    float r = 0, g = 0, b = 0, a = 0;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
    // Does no bounds check: callers keep x and y inside the picture. The cast makes the index
    // arithmetic wider than int where size_t is.
    const Pixel& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// On failure the library's message goes into error. Both surfaces are freed here, so the returned
// Picture owns plain memory only.
std::optional<Picture> Load(const std::string& path, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        error = IMG_GetError();
        return std::nullopt;
    }
    // RGBA32 means the bytes lie in the order R, G, B, A on any byte order, which the x * 4
    // indexing below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = SDL_GetError();
        return std::nullopt;
    }
    Picture p;
    p.width = rgba->w;
    p.height = rgba->h;
    p.pixels.resize(static_cast<size_t>(p.width) * p.height);
    for (int y = 0; y < p.height; ++y) {
        // Rows are stepped by pitch, since SDL may pad them beyond width * 4 bytes.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < p.width; ++x) {
            float a = row[x * 4 + 3] / 255.0f;
            p.pixels[static_cast<size_t>(y) * p.width + x] = {row[x * 4] / 255.0f * a, row[x * 4 + 1] / 255.0f * a,
                                                              row[x * 4 + 2] / 255.0f * a, a};
        }
    }
    SDL_FreeSurface(rgba);
    return p;
}

struct Box {
    int x0, y0, x1, y1; // x1, y1 past the end
};

// What the picture shows inside the crop: the smallest box round the pixels that are not (nearly) clear.
std::optional<Box> Trim(const Picture& p, Box within) {
    // Starts inside out, so the first visible pixel sets all four sides. If none is found the box
    // stays inverted and the check after the loop returns nothing.
    Box b{within.x1, within.y1, within.x0, within.y0};
    // The alpha threshold drops faint specks that would enlarge the box: 10 of 255 is 0.039 and
    // ignored, 11 is 0.043 and counts.
    for (int y = within.y0; y < within.y1; ++y)
        for (int x = within.x0; x < within.x1; ++x)
            if (p.At(x, y).a > 0.04f) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x + 1);
                b.y1 = std::max(b.y1, y + 1);
            }
    if (b.x0 >= b.x1 || b.y0 >= b.y1)
        return std::nullopt;
    return b;
}

// Blends the four pixels round a point given in source coordinates, where pixel n spans n to n +
// 1. Anything outside the box counts as clear, so edges fade out and nothing beyond the crop leaks
// in.
Pixel Bilinear(const Picture& p, const Box& b, double u, double v) {
    auto fetch = [&](int x, int y) {
        if (x < b.x0 || y < b.y0 || x >= b.x1 || y >= b.y1)
            return Pixel{};
        return p.At(x, y);
    };
    // Pixel centres lie at n + 0.5, hence the shift. For u = 3.25, fx is 2.75, so x is 2 and tx is
    // 0.75: a quarter of pixel 2 and three quarters of pixel 3.
    double fx = u - 0.5, fy = v - 0.5;
    // floor, not a plain cast, because fx can be negative at the left edge: -0.25 must give -1,
    // where a cast gives 0.
    int x = static_cast<int>(std::floor(fx)), y = static_cast<int>(std::floor(fy));
    float tx = static_cast<float>(fx - x), ty = static_cast<float>(fy - y);
    Pixel c00 = fetch(x, y), c10 = fetch(x + 1, y), c01 = fetch(x, y + 1), c11 = fetch(x + 1, y + 1);
    auto mix = [](const Pixel& a, const Pixel& c, float t) {
        return Pixel{a.r + (c.r - a.r) * t, a.g + (c.g - a.g) * t, a.b + (c.b - a.b) * t, a.a + (c.a - a.a) * t};
    };
    return mix(mix(c00, c10, tx), mix(c01, c11, tx), ty);
}

// The average over a source rectangle, each pixel weighted by how much of it the rectangle covers.
Pixel Area(const Picture& p, const Box& b, double u0, double v0, double u1, double v1) {
    Pixel sum;
    // The whole rectangle's area, including any part outside the box. That part adds nothing to
    // the sum, so an output pixel half over the edge comes out about half clear.
    double total = (u1 - u0) * (v1 - v0);
    int x0 = std::max(b.x0, static_cast<int>(std::floor(u0))), x1 = std::min(b.x1, static_cast<int>(std::ceil(u1)));
    int y0 = std::max(b.y0, static_cast<int>(std::floor(v0))), y1 = std::min(b.y1, static_cast<int>(std::ceil(v1)));
    for (int y = y0; y < y1; ++y) {
        double wy = std::min<double>(y + 1, v1) - std::max<double>(y, v0);
        for (int x = x0; x < x1; ++x) {
            // From u0 = 1.5 to u1 = 4, pixel 1 weighs 0.5 and pixels 2 and 3 weigh 1 each, which
            // adds up to the width of 2.5.
            double w = wy * (std::min<double>(x + 1, u1) - std::max<double>(x, u0));
            const Pixel& c = p.At(x, y);
            sum.r += static_cast<float>(c.r * w);
            sum.g += static_cast<float>(c.g * w);
            sum.b += static_cast<float>(c.b * w);
            sum.a += static_cast<float>(c.a * w);
        }
    }
    float inv = total > 0 ? static_cast<float>(1.0 / total) : 0.0f;
    return {sum.r * inv, sum.g * inv, sum.b * inv, sum.a * inv};
}

} // namespace

// Returns nothing only when the text as a whole is unusable. An empty "pictures" array gives an
// empty list, and warnings is added to, not reset.
std::optional<ClipList> ReadClipList(const std::string& text, const std::string& fileName, int& warnings) {
    auto warn = [&](const std::string& where, const std::string& message) {
        ++warnings;
        std::fprintf(stderr, "wobo_assetgen: warning: %s: %s: %s\n", fileName.c_str(), where.c_str(), message.c_str());
    };
    Json root;
    try {
        root = Json::parse(text, nullptr, true, true);
    } catch (const Json::parse_error& e) {
        std::fprintf(stderr, "wobo_assetgen: error: %s: not valid JSON (%s)\n", fileName.c_str(), e.what());
        return std::nullopt;
    }
    if (!root.is_object() || !root.contains("pictures") || !root["pictures"].is_array()) {
        std::fprintf(stderr, "wobo_assetgen: error: %s: not an object with a \"pictures\" array\n", fileName.c_str());
        return std::nullopt;
    }
    ClipList list;
    std::set<std::string> seen;
    const Json& pictures = root["pictures"];
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Json& e = pictures[i];
        std::string where = "pictures[" + std::to_string(i) + "]";
        if (!e.is_object()) {
            warn(where, "not an object; skipped");
            continue;
        }
        ClipSpec c;
        c.name = e.value("name", std::string());
        if (e.contains("name") && !e["name"].is_string())
            c.name.clear();
        if (e.contains("bundle") && e["bundle"].is_string())
            c.bundle = e["bundle"].get<std::string>();
        if (!IsSafeName(c.name) || !IsSafeName(c.bundle)) {
            warn(where, "needs a \"name\" and \"bundle\" of letters, digits, '_', '-' or '.'; skipped");
            continue;
        }
        where += " \"" + c.name + "\"";
        // A file name climbs nowhere: it is a path below the clip-art folder.
        if (!e.contains("file") || !e["file"].is_string() || e["file"].get<std::string>().empty() ||
            e["file"].get<std::string>()[0] == '/' || e["file"].get<std::string>().find("..") != std::string::npos) {
            warn(where, "needs a \"file\" below the clip-art folder; skipped");
            continue;
        }
        c.file = e["file"].get<std::string>();
        // The name is claimed only after the file has been accepted, so an entry skipped for its
        // file does not block a later one with the same name. Among usable entries the first wins.
        if (!seen.insert(c.bundle + "/" + c.name).second) {
            warn(where, c.bundle + "/" + c.name + " is already listed; skipped");
            continue;
        }
        for (const auto& [key, value] : e.items())
            if (!key.empty() && key[0] != '_' && !kClipKeys.count(key))
                warn(where, "unknown key \"" + key + "\" ignored");
        if (e.contains("crop")) {
            const Json& k = e["crop"];
            // The order matters: shape and element types are checked before any element is read as
            // a number. A zero width or height is refused, a zero x or y is fine.
            bool ok = k.is_array() && k.size() == 4 &&
                      std::all_of(k.begin(), k.end(), [](const Json& n) { return n.is_number_integer(); }) &&
                      k[0].get<int>() >= 0 && k[1].get<int>() >= 0 && k[2].get<int>() > 0 && k[3].get<int>() > 0;
            if (ok)
                c.crop = std::array<int, 4>{k[0].get<int>(), k[1].get<int>(), k[2].get<int>(), k[3].get<int>()};
            else
                warn(where, "crop is not [x, y, width, height] in pixels; using the whole file");
        }
        if (e.contains("align")) {
            std::string a = e["align"].is_string() ? e["align"].get<std::string>() : std::string();
            if (a == "bottom" || a == "centre")
                c.alignBottom = a == "bottom";
            else
                warn(where, "align is not \"bottom\" or \"centre\"; using bottom");
        }
        if (e.contains("fit")) {
            std::string f = e["fit"].is_string() ? e["fit"].get<std::string>() : std::string();
            if (f == "contain" || f == "stretch")
                c.stretch = f == "stretch";
            else
                warn(where, "fit is not \"contain\" or \"stretch\"; keeping the shape");
        }
        // Both bounds are allowed. A value outside them is not clamped but replaced by the
        // fallback, so a margin of 0.5 becomes 0.
        auto number = [&](const char* key, double fallback, double lo, double hi) {
            if (!e.contains(key))
                return fallback;
            if (!e[key].is_number() || e[key].get<double>() < lo || e[key].get<double>() > hi) {
                warn(where, std::string(key) + " is not a number from " + std::to_string(lo) + " to " +
                                std::to_string(hi) + "; using the default");
                return fallback;
            }
            return e[key].get<double>();
        };
        // The upper bound keeps the room in MakeClip above zero: 1 - 2 * 0.45 leaves a tenth of
        // the box.
        c.margin = number("margin", 0.0, 0.0, 0.45);
        c.brightness = number("brightness", 1.0, 0.0, 2.0);
        if (e.contains("flipX")) {
            if (e["flipX"].is_boolean())
                c.flipX = e["flipX"].get<bool>();
            else
                warn(where, "flipX is not true or false; not flipping");
        }
        list.pictures.push_back(std::move(c));
    }
    return list;
}

// Gives width * height RGBA pixels, row by row, with colours not premultiplied, or nothing with
// the reason in error. Averaging is used only when both axes shrink; a stretch that grows either
// one is blended instead.
std::optional<std::vector<uint8_t>> MakeClip(const ClipSpec& clip, const std::string& path, int width, int height,
                                             std::string& error) {
    std::optional<Picture> source = Load(path, error);
    if (!source)
        return std::nullopt;
    Box whole{0, 0, source->width, source->height};
    if (clip.crop) {
        const auto& k = *clip.crop;
        // A crop reaching past the file is cut to it: x 80 and width 50 in a file 100 wide gives
        // 80 to 100. One wholly outside becomes empty, and Trim then finds nothing.
        whole = {std::min(k[0], source->width), std::min(k[1], source->height), std::min(k[0] + k[2], source->width),
                 std::min(k[1] + k[3], source->height)};
    }
    std::optional<Box> shown = Trim(*source, whole);
    if (!shown) {
        error = "it shows nothing there (every pixel is clear)";
        return std::nullopt;
    }
    // Trim returns only boxes at least one pixel wide and high, so the divisions below are never
    // by zero.
    const double tw = shown->x1 - shown->x0, th = shown->y1 - shown->y0;
    const double roomW = width * (1 - 2 * clip.margin), roomH = height * (1 - 2 * clip.margin);
    // Contain takes the tighter axis for both. A 200 x 100 picture in a 64 x 64 box without margin
    // gets min(0.32, 0.64) = 0.32 and measures 64 x 20.48.
    const double scaleX = clip.stretch ? roomW / tw : std::min(roomW / tw, roomH / th);
    const double scaleY = clip.stretch ? roomH / th : scaleX;
    const double dw = tw * scaleX, dh = th * scaleY;
    const double dx = (width - dw) / 2;
    // In that example dy is 43.52 at the bottom and 21.76 in the centre. A margin lifts the
    // picture off the bottom edge.
    const double dy = clip.alignBottom ? height * (1 - clip.margin) - dh : (height - dh) / 2;

    // Filled with zeros, so pixels the loops skip stay fully clear.
    std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4, 0);
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Mirrors the output column: in a box 64 wide, column 0 shows what column 63 would.
            // The picture is centred across the box, so flipping does not shift it.
            double px = clip.flipX ? width - 1 - x : x;
            // Undoes placement and scale to find the source span of this pixel. At scale 0.32 each
            // output pixel spans 3.125 source pixels.
            double u0 = shown->x0 + (px - dx) / scaleX, u1 = shown->x0 + (px + 1 - dx) / scaleX;
            double v0 = shown->y0 + (y - dy) / scaleY, v1 = shown->y0 + (y + 1 - dy) / scaleY;
            if (u1 <= shown->x0 || v1 <= shown->y0 || u0 >= shown->x1 || v0 >= shown->y1)
                continue;
            // Shrinking averages what a pixel covers; growing blends the nearest four.
            Pixel c = std::max(scaleX, scaleY) < 1 ? Area(*source, *shown, u0, v0, u1, v1)
                                                   : Bilinear(*source, *shown, (u0 + u1) / 2, (v0 + v1) / 2);
            // Guards the division by alpha below.
            if (c.a <= 0)
                continue;
            // Undoes the premultiplying and applies the brightness in one factor. Alpha is left as
            // it is, and byte clamps colours pushed past 1: 0.6 at brightness 2 becomes 255.
            float inv = static_cast<float>(clip.brightness) / c.a;
            uint8_t* o = out.data() + (static_cast<size_t>(y) * width + x) * 4;
            o[0] = byte(c.r * inv);
            o[1] = byte(c.g * inv);
            o[2] = byte(c.b * inv);
            o[3] = byte(c.a);
        }
    }
    return out;
}

} // namespace assetgen
