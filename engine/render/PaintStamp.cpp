/*
 * Paints one turned square stamp by walking the pixels of the target, not those of the brush, so
 * an enlarged or turned stamp leaves no holes. The stamp's bounding box is clipped to the image,
 * and each pixel centre in it is turned back into the brush's own frame. The coverage found there,
 * times the opacity, then either lowers the pixel's alpha or lays the colour over it.
 */
#include "engine/render/PaintStamp.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The brush's coverage at a point of the stamp, u and v from -0.5 to 0.5 across it.
float Coverage(const Image* brush, float u, float v) {
    if (!brush || brush->empty()) {
        const float r = std::sqrt(u * u + v * v) * 2.0f; // 0 at the middle, 1 at the rim
        // Full cover up to r = 0.85, then a straight fall to 0 at the rim: r = 0.925 gives 0.5.
        // The clamp also zeroes the square's corners, where r passes 1.
        return std::clamp((1.0f - r) / 0.15f, 0.0f, 1.0f);
    }
    // The box around a turned stamp has corners outside the brush. Without this test the clamps
    // below would smear the brush's border pixels into them.
    if (u < -0.5f || u >= 0.5f || v < -0.5f || v >= 0.5f)
        return 0.0f;
    const int x = std::clamp(static_cast<int>((u + 0.5f) * brush->width()), 0, brush->width() - 1);
    const int y = std::clamp(static_cast<int>((v + 0.5f) * brush->height()), 0, brush->height() - 1);
    return brush->GetPixel32(x, y).a / 255.0f;
}

} // namespace

RectInt StampBrush(Image& target, const Image* brush, const BrushStamp& stamp) {
    // Written as !(size > 0) so that a NaN size is turned away too.
    if (target.empty() || !(stamp.size > 0.0f) || !std::isfinite(stamp.center.x) || !std::isfinite(stamp.center.y))
        return {};
    // A turned square stays within its diagonal.
    const float reach = stamp.size * 0.7072f;
    // The extra pixel makes up for floor moving the start back. Size 10 at x = 20 reaches 7.072,
    // so the box runs from 12 for 16 pixels, past the far edge at 27.072.
    const RectInt area = RectInt{static_cast<int>(std::floor(stamp.center.x - reach)),
                                 static_cast<int>(std::floor(stamp.center.y - reach)),
                                 static_cast<int>(std::ceil(2.0f * reach)) + 1,
                                 static_cast<int>(std::ceil(2.0f * reach)) + 1}
                             .Intersect(RectInt{0, 0, target.width(), target.height()});
    if (area.empty())
        return {};
    // Negative because the loop goes from the picture back to the brush: at 90 degrees, a pixel
    // straight above the centre reads the brush's right side.
    const float radians = -stamp.rotation * 3.14159265f / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float strength = std::clamp(stamp.opacity, 0.0f, 1.0f);
    for (int y = area.y; y < area.yMax(); ++y) {
        for (int x = area.x; x < area.xMax(); ++x) {
            const float dx = x + 0.5f - stamp.center.x;
            const float dy = y + 0.5f - stamp.center.y;
            const float u = (dx * c - dy * s) / stamp.size;
            const float v = (dx * s + dy * c) / stamp.size;
            const float cover = Coverage(brush, u, v) * strength;
            if (cover <= 0.0f)
                continue;
            Color dst = target.GetPixel(x, y);
            if (stamp.erase) {
                dst.a *= 1.0f - cover;
                target.SetPixel(x, y, dst);
                continue;
            }
            // Straight alpha, the stamp over what is there.
            const float a = cover * std::clamp(stamp.color.a, 0.0f, 1.0f);
            // Colours are stored unmultiplied, so mix weighs both by alpha and divides by the
            // result: 0.5 over 0.5 gives 0.75, of which the stamp supplies two thirds.
            const float outA = a + dst.a * (1.0f - a);
            if (outA <= 0.0f)
                continue;
            const auto mix = [&](float src, float old) { return (src * a + old * dst.a * (1.0f - a)) / outA; };
            target.SetPixel(x, y, Color(mix(stamp.color.r, dst.r), mix(stamp.color.g, dst.g), mix(stamp.color.b, dst.b),
                                        outA));
        }
    }
    return area;
}

} // namespace engine
