#pragma once

#include "engine/routine/Routine.h"
#include "game/characters/states/CharacterStateOf.h"

#include <string>

namespace wobo {

class IEntity;
class PetBehaviouir;

// A pet's state: the main box takes the state's shape, the animator a new pace and the state's trigger,
// and the saved node says what the pet sat or lay on, or which special animation it played.
class PetCharacterState : public CharacterStateOf<PetBehaviouir> {
public:
    static constexpr const char* SIT_IDLE = "Sit_Idle";
    static constexpr const char* WALK = "Walk";
    static constexpr const char* TRAMPOLINE = "Trampoline";

    // The animator's names, shared by every pet.
    static constexpr const char* Offset = "offset";
    static constexpr const char* Idle = "Idle";
    static constexpr const char* Sit = "Sit";
    static constexpr const char* Sleep = "Sleep";
    static constexpr const char* Hold = "Hold";
    static constexpr const char* SitIdle = "Sit_Idle";
    static constexpr const char* Walk = "Walk";

    // The range of the animator's pace, drawn anew at every state entered.
    static constexpr float kMinSpeed = 0.85f;
    static constexpr float kMaxSpeed = 1.3f;
    bool isDoingSpecialAnimation = false;
    std::string specialAnimationName;

    PetCharacterState() = default;
    PetCharacterState(const PetCharacterState& other) : CharacterStateOf(other) {}

    void OnInit(PaletteObject* parent) override;
    void OnEnter(IState* prevState) override;
    void OnReset() override;
    engine::Json ToJSON() override;
    void FromJSON(const engine::Json* node) override;

    // The GUID a candidate answers to when a saved seat is looked for: a chair's, a bed's, a floor's
    // that is no table top, or a character's head; the empty text for anything wrapped or anything else.
    static std::string CheckingWrapper(IEntity* candidate);
};

} // namespace wobo
