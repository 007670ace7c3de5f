/*
 * Draws the part of a texture chosen by uvRect, preferring a texture set from code to the asset's.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/SpriteLibrary.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::shared_ptr<Texture> RawImage::texture() const {
    if (texture_)
        return texture_;
    if (resolvedGuid_ != textureAsset.guid) {
        // Remembered before the lookup, so a failed one is not repeated until the guid changes.
        resolvedGuid_ = textureAsset.guid;
        std::shared_ptr<Sprite> sprite = ResolveSprite(textureAsset);
        resolved_ = sprite ? sprite->texture : nullptr;
    }
    return resolved_;
}

void RawImage::Draw(const UiDrawContext& context) {
    std::shared_ptr<Texture> tex = texture();
    RectTransform* rt = rectTransform();
    if (!tex || !rt || tex->width() <= 0 || tex->height() <= 0)
        return;
    float w = static_cast<float>(tex->width());
    float h = static_cast<float>(tex->height());
    // Normalised to texels: (0.5, 0, 0.5, 1) of a 256 by 128 texture is (128, 0, 128, 128).
    Rect source(uvRect.x * w, uvRect.y * h, uvRect.width * w, uvRect.height * h);
    DrawLocal(context, *tex, source, rt->rect(), drawColor());
}

} // namespace engine
