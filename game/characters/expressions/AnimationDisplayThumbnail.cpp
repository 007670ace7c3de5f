/*
 * Handles one expression in the strip's row, from its picture to the copy a finger drags away. The
 * palette is reached through animationContent and its Palette, and while either is empty the
 * thumbnail neither switches itself on or off nor hands out copies. Init notes the place in the
 * row that SnapBackToContent later returns to, so the thumbnail must already stand there when Init
 * runs.
 */
#include "game/characters/expressions/AnimationDisplayThumbnail.h"

#include "engine/anim/Tweens.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/expressions/AnimationContent.h"
#include "game/characters/expressions/AnimationPalette.h"
#include "game/characters/expressions/AnimationThumbnail.h"
#include "game/core/assets/AssetLoader.h"

#include <utility>

namespace wobo {

namespace {
constexpr float kActiveMargin = 1.5f;
} // namespace

void AnimationDisplayThumbnail::SetInfo(const AnimationInfo& expression) {
    info = expression;
    if (engine::SpriteRenderer* renderer = displayRenderer.Get())
        if (!info.thumbnail.empty())
            renderer->SetSprite(AssetLoader::LoadAssetByGUID<engine::Sprite>(info.thumbnail.guid));
}

void AnimationDisplayThumbnail::Init() {
    LocalStartPos = transform()->localPosition();
}

// This has to be called for a switched-off thumbnail too, because the same check switches it on
// again. With a strip from -5 to 5 the limits are -6.5 and 6.5: at 7 it goes off, at 6 it comes
// back, and exactly on a limit it stays as it was.
void AnimationDisplayThumbnail::IEUpdate() {
    AnimationContent* content = animationContent.Get();
    AnimationPalette* palette = content ? content->Palette.Get() : nullptr;
    if (!palette || !palette->MainCollider())
        return;
    const float x = transform()->position().x;
    const float left = palette->Left() - kActiveMargin;
    const float right = palette->Right() + kActiveMargin;
    engine::GameObject* go = gameObject();
    if (go->activeSelf() && (x < left || x > right))
        go->SetActive(false);
    else if (!go->activeSelf() && x > left && x < right)
        go->SetActive(true);
}

AnimationThumbnail* AnimationDisplayThumbnail::GetNewInstance(engine::Transform* parent,
                                                              engine::Vector3 worldPosition) {
    AnimationContent* content = animationContent.Get();
    AnimationPalette* palette = content ? content->Palette.Get() : nullptr;
    AnimationThumbnail* original =
        palette ? AssetLoader::LoadReferencedAsset<AnimationThumbnail>(palette->animationTemplate) : nullptr;
    if (!original)
        return nullptr;
    engine::GameObject* made = engine::Instantiate(*original->gameObject(), parent);
    auto* copy = made->GetComponent<AnimationThumbnail>();
    if (!copy)
        return nullptr;
    // AnimationThumbnail's copy constructor takes over the icon but not the expression, so the
    // copy has to be given its info here.
    copy->SetData(info);
    copy->SetISystem(ISystem());
    copy->SetPosition(worldPosition);
    return copy;
}

// The move and the punches are joined, so they run side by side: the move acts on this object's
// transform, the punches on the renderer's. A direction.x of 0.5 turns by -14, while -0.5 or 0
// turns by 14.
void AnimationDisplayThumbnail::SnapBackToContent(engine::Vector2 direction, bool rotate) {
    // The old sequence ends before the new one starts, so the two do not pull on the same
    // transforms.
    std::exchange(animateSequence, {}).Kill(true);
    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence.Join(engine::Tweens::LocalMove(transform(), LocalStartPos, 0.23f).SetEase(engine::Ease::OutQuad));
    if (engine::SpriteRenderer* renderer = displayRenderer.Get()) {
        sequence.Join(engine::Tweens::PunchPosition(renderer->transform(),
                                                    engine::Vector3{direction.x, direction.y, 0.0f}, 0.7f, 8, 0.8f)
                          .SetEase(engine::Ease::OutQuad));
        if (rotate)
            sequence.Join(
                engine::Tweens::PunchRotation(renderer->transform(), direction.x > 0.0f ? -14.0f : 14.0f, 0.8f, 7, 0.8f)
                    .SetEase(engine::Ease::InOutQuad));
    }
    animateSequence = sequence;
}

} // namespace wobo
