/*
 * Runs the dragged copy of an expression from hover to release. SetData gives it the expression,
 * which OnHoverEnter tries on a person's face and OnHoverExit takes off again. OnReleased hands
 * the expression to the person still held in hoverInteractor, if there is one, and then shrinks
 * and destroys the copy in either case.
 */
#include "game/characters/expressions/AnimationThumbnail.h"

#include "engine/anim/Tweens.h"
#include "engine/base/Bounds.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/behaviour/CharacterBehaviour.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/audio/SoundManager.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventName.h"
#include "game/services/analytics/ParameterName.h"

#include <utility>

namespace wobo {

void AnimationThumbnail::SetData(const AnimationInfo& info) {
    animationData = info;
    if (engine::SpriteRenderer* renderer = icon.Get())
        if (!info.thumbnail.empty())
            renderer->SetSprite(AssetLoader::LoadAssetByGUID<engine::Sprite>(info.thumbnail.guid));
}

void AnimationThumbnail::Init() {
    IOSimple::Init();
    id = ID::HOVER_ANIM;
    onReleaseFilter.AddInteractors({ID::CHARACTER});
}

// The cast gives null for an empty pointer as well as for an entity that is no person, so callers
// may pass either and need just one check.
CharacterBehaviour* AnimationThumbnail::Person(IEntity* entity) {
    return dynamic_cast<CharacterBehaviour*>(entity);
}

void AnimationThumbnail::PlaySound(const std::string& sound) {
    InteractiveSystem* room = ISystem();
    if (SoundManager* audio = room ? room->Audio() : nullptr)
        audio->PlayOneShot(sound, 1.0f);
}

// For a person the copy counts as a point, its own position, tested against the head collider's
// box in x and y. With a head centred at x 2 and an extent of 0.5, 2.4 is inside and 2.5, on the
// edge, is not. A person without a head collider is never hit; other entities go through the base
// test.
bool AnimationThumbnail::IsOverlapAABB(IEntity& other) {
    CharacterBehaviour* person = Person(&other);
    if (!person)
        return IOSimple::IsOverlapAABB(other);
    engine::BoxCollider2D* head = person->headCollider.Get();
    if (!head)
        return false;
    const engine::Bounds box = head->bounds();
    const engine::Vector3 at = Position();
    const engine::Vector3 centre = box.center;
    const engine::Vector3 extents = box.extents;
    return at.x > centre.x - extents.x && at.x < centre.x + extents.x && at.y > centre.y - extents.y &&
           at.y < centre.y + extents.y;
}

bool AnimationThumbnail::OnHoverEnter(IEntity* interactor) {
    CharacterBehaviour* person = Person(interactor);
    // The head is tested before anything changes, so a refused hover leaves the face, the sound
    // and the punch alone.
    if (!person || !IsOverlapAABB(*person))
        return false;
    // This only shows the expression; the person keeps it when OnReleased calls KeepExpression.
    person->ChangeAnimationSprite(animationData);
    PlaySound(animationData.interactSfx);
    // A punch still running from an earlier hover is ended first, so two punches do not work on
    // the same scale.
    std::exchange(punch_, {}).Kill(true);
    punch_ = engine::Tweens::PunchScale(transform(), engine::Vector3{0.06f, 0.06f, 0.06f}, 0.85f, 6, 0.85f)
                 .SetEase(engine::Ease::InSine);
    return true;
}

void AnimationThumbnail::OnHoverExit(IEntity* interactor) {
    // Taken off the head again: the face goes back to what the child left on it before.
    if (CharacterBehaviour* person = Person(interactor))
        person->ShowKeptExpression();
}

void AnimationThumbnail::OnReleased() {
    IsGeneratedFromPalette = false;
    // A second release must stop here, or it would start another shrink and another DestroyObject.
    if (released_)
        return;
    released_ = true;
    if (CharacterBehaviour* person = Person(hoverInteractor.Get())) {
        // Only a change the child makes here is reported; a restored face never comes this way.
        if (person->KeepExpression(animationData))
            AnalyticsManager::Builder(EventName::AnimationSelected)
                .Add(ParameterName::Entity, animationData.animationName)
                .Add(ParameterName::Interaction, person->gameObject()->name())
                .Send();
    }
    // Cleared only now, because the person to keep the expression was read from it above.
    hoverInteractor = nullptr;
    std::exchange(punch_, {}).Kill();
    // The copy may be gone before the 0.25 seconds are over, so the callback holds a Ref and
    // checks it instead of using a bare this.
    engine::Ref<AnimationThumbnail> self(this);
    engine::Tweens::Scale(transform(), engine::Vector3{0.0f, 0.0f, 0.0f}, 0.25f)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self] {
            if (AnimationThumbnail* copy = self.Get())
                copy->DestroyObject();
        });
}

} // namespace wobo
