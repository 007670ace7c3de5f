#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include "engine/object/AssetRef.h"
#include "engine/render/Drawable2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteSlicing.h"

#include <memory>

namespace engine {

// Draws a sprite at its transform: tinted, flipped about the pivot, on a sorting layer and order.
class SpriteRenderer : public Drawable2D {
public:
    AssetRef spriteAsset; // the sprite by GUID, read through the sprite library when first needed
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size{1.0f, 1.0f}; // local units, for sliced and tiled

    // The sprite set, or the one spriteAsset names (nullptr when it cannot be had).
    const std::shared_ptr<Sprite>& sprite() const;
    void SetSprite(std::shared_ptr<Sprite> sprite);

    // Before the transform: the sprite's box, or size round the pivot when sliced or tiled.
    Bounds localBounds() const;
    Bounds bounds() const override;
    void CollectQuads(std::vector<SpriteQuad>& out) override;
    Texture* mainTexture() const override;

private:
    mutable std::shared_ptr<Sprite> sprite_;
    mutable std::string resolvedGuid_;
};

} // namespace engine
