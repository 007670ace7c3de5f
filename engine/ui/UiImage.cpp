/*
 * Draws a sprite in the object's rect as a plain, sliced, tiled or partly filled picture. Draw
 * finds the sprite through a cache keyed by its guid, falls back to a flat colour without one, and
 * sends sliced and tiled images to SliceSprite. The other types are fitted to the rect, and the
 * filled type then trims both the box and the source before one DrawLocal call.
 */
#include "engine/ui/UiImage.h"

#include "engine/base/Mathf.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteSlicing.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <vector>

namespace engine {

const std::shared_ptr<Sprite>& UiImage::sprite() const {
    // Looks the sprite up again only when the guid differs from the one last resolved, so
    // assigning spriteAsset directly is enough to change the picture. Whatever the lookup returned
    // is kept until then.
    if (resolvedGuid_ != spriteAsset.guid) {
        resolvedGuid_ = spriteAsset.guid;
        sprite_ = ResolveSprite(spriteAsset);
    }
    return sprite_;
}

void UiImage::SetSprite(std::shared_ptr<Sprite> sprite) {
    spriteAsset.guid = sprite ? sprite->guid : std::string();
    // Marks the guid as already resolved; otherwise the next sprite() call could replace the given
    // object with a looked-up one.
    resolvedGuid_ = spriteAsset.guid;
    sprite_ = std::move(sprite);
}

void UiImage::SetNativeSize() {
    const std::shared_ptr<Sprite>& s = sprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt)
        return;
    // With both anchors at the same point the parent's size no longer counts, so the size delta
    // below is the full size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(s->rect.size());
}

Rect UiImage::FittedRect(const Rect& r, const Sprite& s) const {
    // Zero or negative sizes are returned as they are, since the ratios below divide by both
    // heights and by the sprite's ratio.
    if (!preserveAspect || s.rect.width <= 0.0f || s.rect.height <= 0.0f || r.width <= 0.0f || r.height <= 0.0f)
        return r;
    float spriteAspect = s.rect.width / s.rect.height;
    float rectAspect = r.width / r.height;
    Vector2 pivot = rectTransform() ? rectTransform()->pivot() : Vector2(0.5f, 0.5f);
    // The sprite is relatively wider, so the width is filled and the spare height is shared by the
    // pivot: a 200x100 sprite in a 100x100 rect becomes 100x50, raised by 25 at pivot 0.5.
    if (spriteAspect > rectAspect) {
        float h = r.width / spriteAspect;
        return {r.x, r.y + (r.height - h) * pivot.y, r.width, h};
    }
    float w = r.height * spriteAspect;
    return {r.x + (r.width - w) * pivot.x, r.y, w, r.height};
}

void UiImage::Draw(const UiDrawContext& context) {
    RectTransform* rt = rectTransform();
    if (!rt)
        return;
    Rect r = rt->rect();
    Color tint = drawColor();
    const std::shared_ptr<Sprite>& s = sprite();
    if (!s || !s->texture) {
        FillLocal(context, r, tint);
        return;
    }
    Texture& texture = *s->texture;
    bool bordered = s->border.x > 0.0f || s->border.y > 0.0f || s->border.z > 0.0f || s->border.w > 0.0f;
    // A sliced image without borders has nothing to keep unstretched and takes the plain path
    // below; tiling needs no border.
    if ((type == ImageType::Sliced || type == ImageType::Tiled) && (bordered || type == ImageType::Tiled)) {
        // Shared by all images so its storage is reused between draws; the contents matter only
        // until the loop below ends.
        static std::vector<SpriteSlice> slices;
        float multiplier = pixelsPerUnitMultiplier > 0.0f ? pixelsPerUnitMultiplier : 1.0f;
        SliceSprite(*s, r.size(), 1.0f / multiplier,
                    type == ImageType::Sliced ? SpriteDrawMode::Sliced : SpriteDrawMode::Tiled, slices);
        // Slice boxes are relative to the rect's corner, hence the added offset.
        for (const SpriteSlice& slice : slices)
            DrawLocal(context, texture, slice.source,
                      Rect(r.x + slice.box.x, r.y + slice.box.y, slice.box.width, slice.box.height), tint);
        return;
    }
    Rect box = FittedRect(r, *s);
    Rect source = s->rect;
    if (type == ImageType::Filled) {
        // A fill amount that is NaN or infinite counts as full.
        float amount = Mathf::Clamp01(std::isfinite(fillAmount) ? fillAmount : 1.0f);
        if (amount <= 0.0f)
            return;
        bool vertical = fillMethod == FillMethod::Vertical;
        bool fromEnd = fillOrigin == 1;
        if (!vertical) {
            // Box and source lose the same share, so the picture is uncovered rather than
            // squashed. At 0.25 a box 200 wide loses 150: the first 50 stay, or the last 50 when
            // filling from the end.
            float cut = box.width * (1.0f - amount);
            float cutSource = source.width * (1.0f - amount);
            box = fromEnd ? Rect(box.x + cut, box.y, box.width - cut, box.height)
                          : Rect(box.x, box.y, box.width - cut, box.height);
            source = fromEnd ? Rect(source.x + cutSource, source.y, source.width - cutSource, source.height)
                             : Rect(source.x, source.y, source.width - cutSource, source.height);
        } else {
            float cut = box.height * (1.0f - amount);
            float cutSource = source.height * (1.0f - amount);
            box = fromEnd ? Rect(box.x, box.y + cut, box.width, box.height - cut)
                          : Rect(box.x, box.y, box.width, box.height - cut);
            source = fromEnd ? Rect(source.x, source.y + cutSource, source.width, source.height - cutSource)
                             : Rect(source.x, source.y, source.width, source.height - cutSource);
        }
    }
    DrawLocal(context, texture, source, box, tint);
}

} // namespace engine
