#pragma once

#include "engine/anim/TweenHandle.h"
#include "engine/object/Ref.h"
#include "game/characters/expressions/AnimationInfo.h"
#include "game/world/objects/IOSimple.h"

namespace engine {
class SpriteRenderer;
} // namespace engine

namespace wobo {

class CharacterBehaviour;

// The copy of an expression a child pulls out of the strip and drags over a person's head. While it
// hovers a head the face shows the expression; let go there, the face keeps it; taken away again first,
// the face goes back. Let go anywhere, the copy shrinks away: it never lands in the room.
class AnimationThumbnail : public IOSimple {
public:
    engine::Ref<engine::SpriteRenderer> icon;
    AnimationInfo animationData;

    AnimationThumbnail() = default;
    AnimationThumbnail(const AnimationThumbnail& other) : IOSimple(other), icon(other.icon) {}

    void SetData(const AnimationInfo& info);

    void Init() override;
    bool OnHoverEnter(IEntity* interactor) override;
    void OnHoverExit(IEntity* interactor) override;
    bool IsOverlapAABB(IEntity& other) override;
    void OnReleased() override;

private:
    static CharacterBehaviour* Person(IEntity* entity);
    void PlaySound(const std::string& sound);
    engine::TweenHandle punch_;
    bool released_ = false;
};

} // namespace wobo
