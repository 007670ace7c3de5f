#pragma once

#include "engine/object/AssetRef.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>

namespace engine {

enum class ImageType {
    Simple, // the sprite stretched over the rect
    Sliced, // borders kept, the middle stretched
    Tiled,  // borders kept, the middle repeated
    Filled, // a part of the sprite, fillAmount of it
};

// Radial fills are drawn as horizontal ones.
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A sprite on a canvas ("Image" in scene files; the name Image is the pixel buffer's). One canvas
// unit is one sprite pixel: SetNativeSize sizes the rect to the sprite's pixels, and sliced borders
// keep their pixel size times pixelsPerUnitMultiplier's inverse. Without a sprite, or when the
// sprite cannot be had (the library logs it), it draws a plain quad of its colour.
class UiImage : public Graphic {
public:
    AssetRef spriteAsset;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false; // simple and filled: the sprite's shape, fitted round the pivot
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    int fillOrigin = 0; // 0 fills from the left (bottom), 1 from the right (top)
    float pixelsPerUnitMultiplier = 1.0f;

    // The sprite set, or the one spriteAsset names; nullptr when there is none.
    const std::shared_ptr<Sprite>& sprite() const;
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // Sizes the rect to the sprite's pixels (anchors brought together first).
    void SetNativeSize();

    void Draw(const UiDrawContext& context) override;

private:
    Rect FittedRect(const Rect& r, const Sprite& s) const;

    mutable std::shared_ptr<Sprite> sprite_;
    mutable std::string resolvedGuid_;
};

} // namespace engine
