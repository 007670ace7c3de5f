#include "engine/render/SpriteSlicing.h"

#include "engine/render/Sprite.h"

#include <algorithm>

namespace engine {

namespace {

// A run of source pixels drawn over a run of box units, along one axis.
struct Segment {
    float src0, src1; // pixels from the start of the sprite rect
    float dst0, dst1; // units from the start of the box
};

void LayoutAxis(float srcLength, float border0, float border1, float dstLength, float unitsPerPixel, bool tile,
                std::vector<Segment>& out) {
    out.clear();
    float b0 = std::clamp(border0, 0.0f, srcLength);
    float b1 = std::clamp(border1, 0.0f, srcLength - b0);
    float d0 = b0 * unitsPerPixel;
    float d1 = b1 * unitsPerPixel;
    if (d0 + d1 > dstLength && d0 + d1 > 0.0f) {
        float k = dstLength / (d0 + d1);
        d0 *= k;
        d1 *= k;
    }
    if (d0 > 0.0f)
        out.push_back({0.0f, b0, 0.0f, d0});
    float midSrc = srcLength - b0 - b1;
    float midStart = d0;
    float midEnd = dstLength - d1;
    if (midSrc > 0.0f && midEnd > midStart) {
        if (!tile) {
            out.push_back({b0, srcLength - b1, midStart, midEnd});
        } else {
            float tileUnits = midSrc * unitsPerPixel;
            // A cap keeps a tiny tile from flooding the frame with draws.
            int count = 0;
            for (float d = midStart; d < midEnd - 1e-5f && count < 4096; d += tileUnits, ++count) {
                float len = std::min(tileUnits, midEnd - d);
                out.push_back({b0, b0 + len / unitsPerPixel, d, d + len});
            }
        }
    }
    if (d1 > 0.0f)
        out.push_back({srcLength - b1, srcLength, dstLength - d1, dstLength});
}

} // namespace

void SliceSprite(const Sprite& sprite, Vector2 boxSize, float unitsPerPixel, SpriteDrawMode mode,
                 std::vector<SpriteSlice>& out) {
    out.clear();
    if (boxSize.x <= 0.0f || boxSize.y <= 0.0f || unitsPerPixel <= 0.0f)
        return;
    // Reused between calls to spare the allocations.
    static std::vector<Segment> xs;
    static std::vector<Segment> ys;
    if (mode == SpriteDrawMode::Simple) {
        xs.assign(1, {0.0f, sprite.rect.width, 0.0f, boxSize.x});
        ys.assign(1, {0.0f, sprite.rect.height, 0.0f, boxSize.y});
    } else {
        bool tile = mode == SpriteDrawMode::Tiled;
        LayoutAxis(sprite.rect.width, sprite.border.x, sprite.border.z, boxSize.x, unitsPerPixel, tile, xs);
        LayoutAxis(sprite.rect.height, sprite.border.y, sprite.border.w, boxSize.y, unitsPerPixel, tile, ys);
    }
    for (const Segment& sy : ys)
        for (const Segment& sx : xs)
            out.push_back({Rect(sprite.rect.x + sx.src0, sprite.rect.y + sy.src0, sx.src1 - sx.src0, sy.src1 - sy.src0),
                           Rect(sx.dst0, sy.dst0, sx.dst1 - sx.dst0, sy.dst1 - sy.dst0)});
}

} // namespace engine
