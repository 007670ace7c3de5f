#pragma once

#include "engine/anim/Sequence.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/object/Ref.h"
#include "game/characters/expressions/AnimationInfo.h"
#include "game/world/objects/IEntity.h"

namespace engine {
class SpriteRenderer;
class Transform;
} // namespace engine

namespace wobo {

class AnimationContent;
class AnimationThumbnail;

// One expression in the strip's row: shows its thumbnail, hands out copies to drag, and springs back
// to its place in the row when let go.
class AnimationDisplayThumbnail : public IEntity {
public:
    engine::Ref<engine::SpriteRenderer> displayRenderer;
    AnimationInfo info;
    engine::Ref<AnimationContent> animationContent;
    engine::Vector3 LocalStartPos;
    engine::Sequence animateSequence;

    AnimationDisplayThumbnail() = default;
    AnimationDisplayThumbnail(const AnimationDisplayThumbnail& other)
        : IEntity(other), displayRenderer(other.displayRenderer), info(other.info) {}

    // Shows the expression's thumbnail and keeps it.
    void SetInfo(const AnimationInfo& expression);

    void Init() override;
    // Outside the strip by more than 1.5 units it is switched off, inside switched on again.
    void IEUpdate() override;
    // A copy to drag, under parent at the world position, in this thumbnail's room.
    virtual AnimationThumbnail* GetNewInstance(engine::Transform* parent, engine::Vector3 worldPosition);
    void SnapBackToContent(engine::Vector2 direction, bool rotate);
};

} // namespace wobo
