/*
 * Steps a sculpture through a list of sprites, one step for a ChangeSprite call, and resizes its
 * colliders to what is shown. Init looks for a renderer if none is set; without one the stage
 * still advances but nothing is redrawn.
 */
#include "game/catalogue/toys/IOSculpture.h"

#include "engine/render/SpriteRenderer.h"
#include "game/core/assets/AssetLoader.h"

namespace wobo {

void IOSculpture::Init() {
    IOSimple::Init();
    id = ID::SCULPTURE;
    if (!sculptureRenderer)
        sculptureRenderer =
            spriteRenderer.Get() ? spriteRenderer.Get() : GetComponentInChildren<engine::SpriteRenderer>();
}

bool IOSculpture::ChangeSprite() {
    // Three sprites give stages 0 to 2: at stage 2, 2 + 1 >= 3 refuses. An empty list refuses at
    // once.
    if (currentStage + 1 >= static_cast<int>(stageSprites.size()))
        return false;
    ++currentStage;
    if (engine::ParticleSystem* poof = poofEffect.Get())
        poof->Play();
    engine::SpriteRenderer* renderer = sculptureRenderer.Get();
    const engine::AssetRef& next = stageSprites[static_cast<size_t>(currentStage)];
    std::shared_ptr<engine::Sprite> sprite =
        next.empty() ? nullptr : AssetLoader::LoadAssetByGUID<engine::Sprite>(next.guid);
    if (!renderer || !sprite)
        return true;
    renderer->SetSprite(sprite);
    if (engine::BoxCollider2D* box = MainCollider()) {
        const engine::Vector3 scale = renderer->transform()->localScale();
        const engine::Vector2 size = sprite->size();
        // A 2 by 3 sprite at scale 0.5 gives a 1 by 1.5 box.
        box->size = {size.x * scale.x, size.y * scale.y};
        if (engine::Collider2D* touch = TouchCollider())
            touch->CopyShapeFrom(*box);
    }
    return true;
}

} // namespace wobo
