#pragma once

#include "engine/routine/Routine.h"
#include "game/characters/states/BedPose.h"
#include "game/characters/states/CharacterStateOf.h"

#include <string>

namespace wobo {

class CharacterBehaviour;
class IEntity;

// A person's state: the main box takes the state's shape, the animator its trigger, and the saved node
// says what the person stood, sat or lay on so that a restore can seat it again.
class CharacterState : public CharacterStateOf<CharacterBehaviour> {
public:
    static constexpr const char* TRAMPOLINE = "Trampoline";

    // The animator's names, shared by every person.
    static constexpr const char* Offset = "offset";
    static constexpr const char* VerticalSleep = BedPose::SleepVertical;
    static constexpr const char* Sit = "sit";
    static constexpr const char* Idle1 = "idle";
    static constexpr const char* Idle2 = "idle2";
    static constexpr const char* SleepRight = BedPose::SleepRight;
    static constexpr const char* SleepLeft = BedPose::SleepLeft;

    CharacterState() = default;
    CharacterState(const CharacterState& other) : CharacterStateOf(other) {}

    void OnInit(PaletteObject* parent) override;
    void OnEnter(IState* prevState) override;
    void OnReset() override;
    engine::Json ToJSON() override;
    void FromJSON(const engine::Json* node) override;

    // The GUID a candidate answers to when a saved seat is looked for: a chair's or a bed's, or a
    // floor's that is no table top; the empty text for anything wrapped or anything else.
    static std::string CheckingWrapper(IEntity* candidate);
};

} // namespace wobo
