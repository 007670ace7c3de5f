/*
 * Builds sprites and derives their unit size, their box about the pivot and single pixels from the
 * texture rect.
 */
#include "engine/render/Sprite.h"

#include <cmath>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       Vector4 border) {
    auto sprite = std::make_shared<Sprite>();
    // Runs before texture is moved into the sprite, since the fallback reads its size.
    if (rect.width <= 0.0f || rect.height <= 0.0f)
        rect =
            texture ? Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())) : Rect();
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : kDefaultPixelsPerUnit;
    sprite->border = border;
    return sprite;
}

Vector2 Sprite::size() const {
    // Checked again because pixelsPerUnit is a public field that can change after Create, and zero
    // would divide by zero.
    float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : kDefaultPixelsPerUnit;
    return {rect.width / ppu, rect.height / ppu};
}

Bounds Sprite::bounds() const {
    Vector2 s = size();
    // With pivot (0, 0) and size 2 by 4 the centre is (1, 2); a pivot of (0.5, 0.5) puts it at the
    // origin.
    Vector3 center{(0.5f - pivot.x) * s.x, (0.5f - pivot.y) * s.y, 0.0f};
    return Bounds(center, Vector3(s.x, s.y, 0.0f));
}

Color Sprite::Sample(Vector2 normalised) const {
    // 1.0 is excluded because it would land one pixel past the rect.
    if (!texture || normalised.x < 0.0f || normalised.y < 0.0f || normalised.x >= 1.0f || normalised.y >= 1.0f)
        return Color::clear();
    int x = static_cast<int>(std::floor(rect.x + normalised.x * rect.width));
    int y = static_cast<int>(std::floor(rect.y + normalised.y * rect.height));
    return texture->GetPixel(x, y);
}

} // namespace engine
