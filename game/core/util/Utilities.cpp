/*
 * Steps a loading ellipsis and resamples textures on the CPU. Scaling walks the target pixels,
 * blends four source pixels for each through a local sampler, and moves the finished image into a
 * new texture that keeps the source's name.
 */
#include "game/core/util/Utilities.h"

#include "engine/base/Mathf.h"
#include "engine/render/Texture.h"

#include <cmath>

namespace wobo {

std::string Utilities::GetIncreasingDots(std::string_view dots) {
    if (dots == ".")
        return "..";
    if (dots == "..")
        return "...";
    if (dots == "...")
        return "";
    return ".";
}

namespace {
// Bilinear sample at normalised (u, v) between pixel centres, clamped at the edges.
engine::Color SampleBilinear(const engine::Image& image, float u, float v) {
    // The half-pixel shift puts whole coordinates on pixel centres: with width 4, u = 0.5 gives x
    // = 1.5, an even blend of pixels 1 and 2.
    const float x = u * image.width() - 0.5f;
    const float y = v * image.height() - 0.5f;
    // floor rather than a plain cast, because x is -0.5 at u = 0: x0 becomes -1 with fx 0.5, and
    // the clamp in at() turns both neighbours into pixel 0.
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0;
    const float fy = y - y0;
    const auto at = [&image](int px, int py) {
        px = px < 0 ? 0 : (px >= image.width() ? image.width() - 1 : px);
        py = py < 0 ? 0 : (py >= image.height() ? image.height() - 1 : py);
        return image.GetPixel(px, py);
    };
    const auto mix = [](engine::Color a, engine::Color b, float t) {
        return engine::Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                             a.a + (b.a - a.a) * t};
    };
    return mix(mix(at(x0, y0), at(x0 + 1, y0), fx), mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
}
} // namespace

std::shared_ptr<engine::Texture> Utilities::ScaleTexture(const engine::Texture* source, int width, int height) {
    if (!source || source->image().empty() || width < 1 || height < 1) {
        engine::Log::Warning("Utilities.ScaleTexture: nothing to scale to " + std::to_string(width) + " x " +
                             std::to_string(height));
        return nullptr;
    }
    engine::Image scaled(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            scaled.SetPixel(
                x, y, SampleBilinear(source->image(), static_cast<float>(x) / width, static_cast<float>(y) / height));
    auto texture = engine::Texture::Create(std::move(scaled), source->name());
    texture->Apply();
    return texture;
}

} // namespace wobo
