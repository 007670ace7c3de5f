#pragma once

#include "engine/base/Vector2.h"
#include "game/characters/states/NewBornState.h"

namespace wobo {

// A newborn lying in a bed: its touch shape follows the bed (vertical, or mirrored for a right-oriented
// bed) and gets its standing shape back when it is picked up.
class NewBornSleepState : public NewBornState {
public:
    engine::Vector2 originalOffset;
    engine::Vector2 originalSize;
    engine::Ref<engine::Collider2D> verticalCollider;

    NewBornSleepState() = default;
    NewBornSleepState(const NewBornSleepState& other) : NewBornState(other), verticalCollider(other.verticalCollider) {}

    void OnEnter(IState* prevState) override;
    void OnExit(IState* nextState) override;
};

} // namespace wobo
