/*
 * Drives a person's standing, sitting and sleeping: entering a state sets the collider shape and
 * fires a trigger, saving writes the GUID of what holds the person, and restoring reads that GUID
 * back and hands it to SeatAgain. The key differs by state: "stand", "chair" or "bed". Until
 * OnInit has bound a CharacterBehaviour, entering, resetting and restoring do nothing and saving
 * gives the name alone.
 */
#include "game/characters/states/CharacterState.h"

#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/characters/behaviour/CharacterBehaviour.h"
#include "game/characters/states/SeatRestore.h"

namespace wobo {

namespace {
// A person sits again on chairs, beds and floors.
constexpr SeatKinds kSeats{.floors = true};
} // namespace

void CharacterState::OnInit(PaletteObject* parent) {
    character = dynamic_cast<CharacterBehaviour*>(parent);
}

void CharacterState::OnEnter(IState* /*prevState*/) {
    CharacterBehaviour* person = character.Get();
    if (!person)
        return;
    // The shape is taken before the animator is looked at, so a person without one still gets it.
    TakeStateShape(person, touchCollider.Get());
    engine::Animator* animator = person->Animator();
    const std::string& name = Name();
    // A state with another name, such as TRAMPOLINE, takes the shape but fires no trigger here.
    if (name == STAND) {
        if (animator)
            animator->SetTrigger(engine::Random::Shared().Below(2) == 0 ? Idle1 : Idle2);
    } else if (name == SIT) {
        if (animator)
            animator->SetTrigger(Sit);
    } else if (name == SLEEP) {
        // A person put to sleep by anything but a bed lies down as in a bed of its own.
        BedPose::LieDown(*person, animator);
    }
}

void CharacterState::OnReset() {
    if (CharacterBehaviour* person = character.Get())
        if (engine::Animator* animator = person->Animator())
            animator->Play(Idle1);
}

engine::Json CharacterState::ToJSON() {
    engine::Json node = IState::ToJSON();
    CharacterBehaviour* person = character.Get();
    if (!person)
        return node;
    const std::string& name = Name();
    if (name == STAND) {
        // With no parent the key is left out, and a restore then releases the person instead of
        // seeking a seat.
        if (IEntity* holder = person->Parent())
            node["stand"] = holder->GetPrefabGuidForStaticObject();
    } else if (name == SIT) {
        if (IEntity* seat = person->Parent())
            node["chair"] = seat->GetPrefabGuidForStaticObject();
    } else if (name == SLEEP) {
        // Without a bed there is nothing to lie in again: the restore drops the person where it lay.
        BedPose::WriteBed(*person, node);
    }
    return node;
}

void CharacterState::FromJSON(const engine::Json* node) {
    CharacterBehaviour* person = character.Get();
    if (!person)
        return;
    const std::optional<std::string> restored = RestoredStateName(*person, node);
    if (!restored)
        return;
    const std::string& name = *restored;
    // Stays empty for a missing key or another state name; SeatAgain then calls OnReleased at once
    // instead of starting the delayed search.
    std::string guid;
    if (name == STAND) {
        if (const std::optional<std::string> animation = engine::GetString(*node, "animation"))
            if (engine::Animator* animator = person->Animator())
                animator->Play(*animation);
        guid = engine::GetString(*node, "stand", "");
    } else if (name == SIT) {
        guid = engine::GetString(*node, "chair", "");
    } else if (name == SLEEP) {
        guid = engine::GetString(*node, "bed", "");
    }
    SeatAgain(std::move(guid), kSeats);
}

std::string CharacterState::CheckingWrapper(IEntity* candidate) {
    return SeatGuid(candidate, kSeats);
}

} // namespace wobo
