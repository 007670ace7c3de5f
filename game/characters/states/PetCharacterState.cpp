/*
 * Drives a pet through its named states: entering one sets its shape, picks a random animation
 * speed and fires the matching trigger. Saving writes the seat or bed GUID, or a standing pet's
 * special animation; restoring replays that animation or passes the GUID to SeatAgain.
 * isDoingSpecialAnimation and specialAnimationName carry the animation from a restore to the next
 * save.
 */
#include "game/characters/states/PetCharacterState.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/characters/pets/PetBehaviouir.h"
#include "game/characters/states/SeatRestore.h"
#include "game/world/objects/IEBed.h"

namespace wobo {

namespace {
// A pet sits again on chairs, beds, floors and people's heads.
constexpr SeatKinds kSeats{.floors = true, .heads = true};
} // namespace

void PetCharacterState::OnInit(PaletteObject* parent) {
    character = dynamic_cast<PetBehaviouir*>(parent);
}

void PetCharacterState::OnEnter(IState* /*prevState*/) {
    PetBehaviouir* pet = character.Get();
    if (!pet)
        return;
    // Comes before the animator check so that a pet without one still takes the shape.
    TakeStateShape(pet, touchCollider.Get());
    engine::Animator* animator = pet->Animator();
    if (!animator)
        return;
    // Pets side by side do not move in step.
    animator->speed = engine::Random::Shared().Range(kMinSpeed, kMaxSpeed);
    const std::string& name = Name();
    if (name == STAND)
        animator->SetTrigger(Idle);
    else if (name == SIT)
        animator->SetTrigger(Sit);
    else if (name == SLEEP)
        animator->SetTrigger(Sleep);
    else if (name == SIT_IDLE)
        animator->SetTrigger(SitIdle);
    else if (name == WALK)
        animator->SetTrigger(Walk);
}

void PetCharacterState::OnReset() {
    PetBehaviouir* pet = character.Get();
    // Logged even when there is no pet or animator to play it.
    engine::Log::Info(std::string("anim = ") + Idle);
    if (engine::Animator* animator = pet ? pet->Animator() : nullptr)
        animator->Play(Idle);
}

engine::Json PetCharacterState::ToJSON() {
    engine::Json node = IState::ToJSON();
    PetBehaviouir* pet = character.Get();
    if (!pet)
        return node;
    // SIT_IDLE and WALK match no branch and save the name alone.
    const std::string& name = Name();
    if (name == STAND) {
        if (isDoingSpecialAnimation && !specialAnimationName.empty())
            node["animation"] = specialAnimationName;
    } else if (name == SIT) {
        if (IEntity* seat = pet->Parent())
            node["chair"] = seat->GetPrefabGuidForStaticObject();
    } else if (name == SLEEP) {
        if (IEBed* bed = pet->GetCurrentBed())
            node["bed"] = bed->GetPrefabGuidForStaticObject();
    }
    return node;
}

void PetCharacterState::FromJSON(const engine::Json* node) {
    PetBehaviouir* pet = character.Get();
    if (!pet)
        return;
    const std::optional<std::string> restored = RestoredStateName(*pet, node);
    if (!restored)
        return;
    const std::string& name = *restored;
    std::string guid;
    if (name == STAND) {
        if (const std::optional<std::string> animation = engine::GetString(*node, "animation")) {
            if (engine::Animator* animator = pet->Animator())
                animator->Play(*animation);
            // Idle and "idle_2" are ordinary and clear both fields; another name, say "dance",
            // sets the flag and is kept, so the next ToJSON of this state writes "animation":
            // "dance" again. A node without the key leaves both fields as they were.
            const bool ordinary = *animation == Idle || *animation == "idle_2";
            isDoingSpecialAnimation = !ordinary;
            specialAnimationName = ordinary ? std::string() : *animation;
            engine::Log::Info("anim = " + *animation);
        }
    } else if (name == SIT) {
        // This loop only logs the candidates; the seat is looked for later by its GUID.
        for (IEntity* candidate : pet->GetCastedInteractors())
            engine::Log::Info("Seat candidate: " + candidate->gameObject()->name());
        guid = engine::GetString(*node, "chair", "");
    } else if (name == SLEEP) {
        guid = engine::GetString(*node, "bed", "");
    }
    // A standing pet arrives here with an empty GUID, so it is released where it is; a "chair" or
    // "bed" GUID starts the delayed search.
    SeatAgain(std::move(guid), kSeats);
}

std::string PetCharacterState::CheckingWrapper(IEntity* candidate) {
    return SeatGuid(candidate, kSeats);
}

} // namespace wobo
