/*
 * Drives a newborn's standing and sleeping and saves the bed it sleeps in. A restore with a bed
 * GUID runs as a routine that waits, finds the bed and drops the baby on it; without a GUID a
 * sleeping baby is released at once and a standing one is left where it is.
 */
#include "game/characters/states/NewBornState.h"

#include "engine/anim/Animator.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/characters/babies/BabyCharacter.h"
#include "game/characters/states/SeatRestore.h"

namespace wobo {

void NewBornState::OnInit(PaletteObject* parent) {
    // A parent of another kind leaves the reference empty, and the methods below then do no more
    // than save the name.
    character = dynamic_cast<BabyCharacter*>(parent);
}

void NewBornState::OnEnter(IState* /*prevState*/) {
    BabyCharacter* baby = character.Get();
    if (!baby)
        return;
    TakeStateShape(baby, touchCollider.Get());
    engine::Animator* animator = baby->Animator();
    const std::string& name = Name();
    if (name == STAND) {
        if (animator)
            animator->SetTrigger(Idle);
    } else if (name == SLEEP) {
        BedPose::LieDown(*baby, animator);
    }
}

engine::Json NewBornState::ToJSON() {
    engine::Json node = IState::ToJSON();
    BabyCharacter* baby = character.Get();
    if (baby && Name() == SLEEP)
        BedPose::WriteBed(*baby, node);
    return node;
}

void NewBornState::FromJSON(const engine::Json* node) {
    BabyCharacter* baby = character.Get();
    if (!baby || !node || !node->is_object())
        return;
    const std::string name = engine::GetString(*node, "name", "");
    std::string guid;
    if (name == STAND) {
        if (const std::optional<std::string> animation = engine::GetString(*node, "animation"))
            if (engine::Animator* animator = baby->Animator())
                animator->Play(*animation);
    } else if (name == SLEEP) {
        // A missing key gives an empty GUID, which sends the baby to OnReleased below.
        guid = engine::GetString(*node, "bed", "");
    }
    if (!guid.empty()) {
        baby->StartStateRestore(RestoreRoutine(std::move(guid)));
        return;
    }
    // A bed built into the room answers to no GUID: the baby lies down again where it lay, so that bed
    // takes it back. Awake, a baby stays where the tab placed it.
    if (name == SLEEP)
        baby->OnReleased();
}

engine::Routine NewBornState::RestoreRoutine(std::string guid) {
    // The baby can go away during a wait, so it is looked up again after each suspension instead
    // of keeping a pointer across it.
    co_await engine::WaitSeconds{kRestoreDelay};
    BabyCharacter* baby = character.Get();
    if (!baby)
        co_return;
    // Held as a Ref because the bed has to be checked again after the next frame.
    engine::Ref<IEntity> bed;
    bed = FindSavedSeat(*baby, guid, SeatKinds{});
    if (!bed)
        co_return;
    co_await engine::NextFrame{};
    baby = character.Get();
    if (baby && bed)
        baby->SimulateInteractionWith(bed.Get());
}

std::string NewBornState::CheckingWrapper(IEntity* candidate) {
    return SeatGuid(candidate, SeatKinds{});
}

} // namespace wobo
