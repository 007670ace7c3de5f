/*
 * Converts colours to and from hex text and HSV, and blends them. Hex text goes through ToByte on
 * the way out and HexDigit on the way in, with two digits per channel in the order red, green,
 * blue, alpha. Hue runs from 0 to 1 around the whole circle.
 */
#include "engine/base/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int ToByte(float v) {
    // NaN passes through std::clamp; lround(NaN) is unspecified and indexes the digit table.
    if (!(v > 0.0f))
        return 0;
    v = std::min(v, 1.0f);
    // Rounds to nearest, so 0.5 becomes 128 and is written as "80".
    return static_cast<int>(std::lround(v * 255.0f));
}
} // namespace

Color Color::Lerp(Color x, Color y, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

std::string Color::ToHtmlStringRGBA(Color c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(8);
    for (float v : {c.r, c.g, c.b, c.a}) {
        int byte = ToByte(v);
        out.push_back(kHex[byte >> 4]);
        out.push_back(kHex[byte & 15]);
    }
    return out;
}

std::optional<Color> Color::FromHtmlString(std::string_view text) {
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8)
        return std::nullopt;
    // Alpha starts at 1, so six digits give an opaque colour.
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        int hi = HexDigit(text[2 * i]);
        int lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
    float mx = std::max({c.r, c.g, c.b});
    float mn = std::min({c.r, c.g, c.b});
    float d = mx - mn;
    v = mx;
    // Black has no saturation, and the test avoids dividing by zero.
    s = mx > 0.0f ? d / mx : 0.0f;
    if (d <= 0.0f) {
        h = 0.0f;
        return;
    }
    // The largest channel picks the part of the circle, counted in sixths. Red with less green
    // than blue would go negative, so 6 is added: (1, 0, 0.5) gives -0.5 + 6 = 5.5, a hue of about
    // 0.917.
    if (mx == c.r)
        h = (c.g - c.b) / d + (c.g < c.b ? 6.0f : 0.0f);
    else if (mx == c.g)
        h = (c.b - c.r) / d + 2.0f;
    else
        h = (c.r - c.g) / d + 4.0f;
    h /= 6.0f;
}

Color Color::HSVToRGB(float h, float s, float v) {
    // Wraps any hue into one turn, so -0.25 becomes 0.75.
    h = h - std::floor(h);
    float f = h * 6.0f;
    // A tiny negative hue can round up to exactly 1 above, and the remainder brings that sixth
    // sector back to 0.
    int i = static_cast<int>(f) % 6;
    float frac = f - std::floor(f);
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * frac);
    float t = v * (1.0f - s * (1.0f - frac));
    switch (i) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
    }
}

} // namespace engine
