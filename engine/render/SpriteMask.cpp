/*
 * Finds the sprite a mask uses and places its rectangle in the world. The sprite is looked up on
 * demand and kept until spriteAsset's GUID changes, a null result included.
 */
#include "engine/render/SpriteMask.h"

#include "engine/object/Transform.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

const std::shared_ptr<Sprite>& SpriteMask::sprite() const {
    if (resolvedGuid_ != spriteAsset.guid) {
        resolvedGuid_ = spriteAsset.guid;
        sprite_ = ResolveSprite(spriteAsset);
    }
    return sprite_;
}

void SpriteMask::SetSprite(std::shared_ptr<Sprite> sprite) {
    spriteAsset.guid = sprite ? sprite->guid : std::string();
    // Keeping both GUIDs equal stops the next sprite() call from looking one up and replacing the
    // given sprite, even one with an empty GUID.
    resolvedGuid_ = spriteAsset.guid;
    sprite_ = std::move(sprite);
}

bool SpriteMask::Quad(SpriteQuad& out) const {
    const std::shared_ptr<Sprite>& s = sprite();
    if (!s || !s->texture)
        return false;
    QuadFrame frame = QuadFrame::Of(*transform());
    if (!frame.visible())
        return false;
    Bounds b = s->bounds();
    Rect local(b.min().x, b.min().y, b.size().x, b.size().y);
    out = SpriteQuad::Place(frame, local, s->texture.get(), s->rect, false, false, Color::white());
    return true;
}

Bounds SpriteMask::bounds() const {
    SpriteQuad q;
    // With nothing to mask, a zero-size box at the transform's position is returned.
    return Quad(q) ? q.WorldBounds() : Bounds(transform()->position(), Vector3::zero());
}

} // namespace engine
