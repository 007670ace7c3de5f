#pragma once

#include "engine/base/Bounds.h"
#include "engine/object/AssetRef.h"
#include "engine/object/Component.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteQuad.h"

#include <memory>

namespace engine {

// Where its sprite is more opaque than alphaCutoff, renderers that are visible inside masks show
// and those visible outside masks do not. A mask under a sorting group acts on that group only.
class SpriteMask : public Component {
public:
    SpriteMask() : Component(ComponentKind::SpriteMask) {}

    AssetRef spriteAsset;
    float alphaCutoff = 0.5f;

    const std::shared_ptr<Sprite>& sprite() const;
    void SetSprite(std::shared_ptr<Sprite> sprite);

    Bounds bounds() const;
    // The sprite's rectangle in the world; false when there is nothing to mask with.
    bool Quad(SpriteQuad& out) const;

private:
    mutable std::shared_ptr<Sprite> sprite_;
    mutable std::string resolvedGuid_;
};

} // namespace engine
