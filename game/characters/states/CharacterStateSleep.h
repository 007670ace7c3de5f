#pragma once

#include "engine/base/Vector2.h"
#include "game/characters/states/CharacterState.h"

namespace wobo {

// A person lying in a bed: its touch shape follows the bed (vertical or mirrored for a right-oriented
// bed) and gets its standing shape back when it gets up.
class CharacterStateSleep : public CharacterState {
public:
    engine::Vector2 originalOffset;
    engine::Vector2 originalSize;
    engine::Ref<engine::Collider2D> verticalCollider;

    CharacterStateSleep() = default;
    CharacterStateSleep(const CharacterStateSleep& other)
        : CharacterState(other), verticalCollider(other.verticalCollider) {}

    void OnEnter(IState* prevState) override;
    void OnExit(IState* nextState) override;
};

} // namespace wobo
