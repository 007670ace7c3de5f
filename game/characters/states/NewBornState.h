#pragma once

#include "engine/routine/Routine.h"
#include "game/characters/states/BedPose.h"
#include "game/characters/states/CharacterStateOf.h"

#include <string>

namespace wobo {

class BabyCharacter;
class IEntity;

// A newborn's state: the main box takes the state's shape and the animator its trigger; asleep, the
// saved node names the bed, so that a restore lays the baby in it again.
class NewBornState : public CharacterStateOf<BabyCharacter> {
public:
    // The animator's names, shared by every baby.
    static constexpr const char* SleepVertical = BedPose::SleepVertical;
    static constexpr const char* SleepRight = BedPose::SleepRight;
    static constexpr const char* SleepLeft = BedPose::SleepLeft;
    static constexpr const char* Idle = "idle";

    NewBornState() = default;
    NewBornState(const NewBornState& other) : CharacterStateOf(other) {}

    void OnInit(PaletteObject* parent) override;
    void OnEnter(IState* prevState) override;
    engine::Json ToJSON() override;
    void FromJSON(const engine::Json* node) override;

    // The GUID a candidate answers to when a saved bed is looked for: a chair's or a bed's; the empty
    // text for anything wrapped or anything else.
    static std::string CheckingWrapper(IEntity* candidate);

protected:
    // Waits, then lays the baby in the first candidate under it that answers to the GUID; with none
    // the baby stays where it was placed.
    engine::Routine RestoreRoutine(std::string guid);
};

} // namespace wobo
