/*
 * Turns a sprite and its draw settings into world quads. CollectQuads sizes the box, has
 * SliceSprite cut it into pieces, shifts and flips each piece about the pivot, and lets
 * SpriteQuad::Place apply the transform. The bounds methods take the same route without slicing,
 * and all of them get the sprite through sprite(), which looks it up on first use.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/object/Transform.h"
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>

namespace engine {

const std::shared_ptr<Sprite>& SpriteRenderer::sprite() const {
    // A failed lookup is remembered as well, so it is not repeated until the GUID changes.
    if (resolvedGuid_ != spriteAsset.guid) {
        resolvedGuid_ = spriteAsset.guid;
        sprite_ = ResolveSprite(spriteAsset);
    }
    return sprite_;
}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    spriteAsset.guid = sprite ? sprite->guid : std::string();
    // Marks the GUID as already resolved, so sprite() keeps this object instead of asking the
    // library.
    resolvedGuid_ = spriteAsset.guid;
    sprite_ = std::move(sprite);
}

Bounds SpriteRenderer::localBounds() const {
    const std::shared_ptr<Sprite>& s = sprite();
    if (!s)
        return Bounds();
    if (drawMode == SpriteDrawMode::Simple)
        return s->bounds();
    // The box takes its extent from size here, and the sprite supplies only the pivot.
    Vector3 center{(0.5f - s->pivot.x) * size.x, (0.5f - s->pivot.y) * size.y, 0.0f};
    return Bounds(center, Vector3(size.x, size.y, 0.0f));
}

Bounds SpriteRenderer::bounds() const {
    Bounds local = localBounds();
    QuadFrame frame = QuadFrame::Of(*transform());
    Rect r(local.min().x, local.min().y, local.size().x, local.size().y);
    // Only the geometry matters for bounds, so no texture, source or flips are passed.
    SpriteQuad q = SpriteQuad::Place(frame, r, nullptr, {}, false, false, color);
    return q.WorldBounds();
}

Texture* SpriteRenderer::mainTexture() const {
    const std::shared_ptr<Sprite>& s = sprite();
    return s ? s->texture.get() : nullptr;
}

void SpriteRenderer::CollectQuads(std::vector<SpriteQuad>& out) {
    const std::shared_ptr<Sprite>& s = sprite();
    if (!s || !s->texture)
        return;
    QuadFrame frame = QuadFrame::Of(*transform());
    if (!frame.visible())
        return;
    float ppu = s->pixelsPerUnit > 0.0f ? s->pixelsPerUnit : Sprite::kDefaultPixelsPerUnit;
    bool simple = drawMode == SpriteDrawMode::Simple;
    // Negative sizes are drawn by their magnitude; mirroring is left to flipX and flipY.
    Vector2 boxSize = simple ? s->size() : Vector2(std::fabs(size.x), std::fabs(size.y));
    if (boxSize.x <= 0.0f || boxSize.y <= 0.0f)
        return;

    // Reused between calls to spare the allocations.
    static std::vector<SpriteSlice> slices;
    // SliceSprite empties the list before filling it, so pieces from another renderer do not carry
    // over. Simple mode gives one piece covering the whole box.
    SliceSprite(*s, boxSize, 1.0f / ppu, drawMode, slices);
    // The box's corner relative to the pivot; flipping mirrors it about the pivot.
    float originX = -s->pivot.x * boxSize.x;
    float originY = -s->pivot.y * boxSize.y;
    for (const SpriteSlice& slice : slices) {
        float x0 = originX + slice.box.xMin();
        float x1 = originX + slice.box.xMax();
        float y0 = originY + slice.box.yMin();
        float y1 = originY + slice.box.yMax();
        // With a pivot of 0.25 and a box 2 wide, the edges -0.5 and 1.5 become -1.5 and 0.5. The
        // swap keeps the width positive.
        if (flipX) {
            std::swap(x0, x1);
            x0 = -x0;
            x1 = -x1;
        }
        if (flipY) {
            std::swap(y0, y1);
            y0 = -y0;
            y1 = -y1;
        }
        // The flips are passed on too, because moving the pieces alone would leave the picture
        // inside each one unmirrored.
        out.push_back(SpriteQuad::Place(frame, Rect(x0, y0, x1 - x0, y1 - y0), s->texture.get(), slice.source, flipX,
                                        flipY, color));
    }
}

} // namespace engine
