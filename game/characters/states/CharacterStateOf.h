#pragma once

#include "engine/object/Ref.h"
#include "game/characters/states/IState.h"

namespace engine {
class Collider2D;
} // namespace engine

namespace wobo {

// What the states of people, babies and pets have alike: the state names, the character the state
// drives, and the shape its main box takes in this state.
template <class Character> class CharacterStateOf : public IState {
public:
    static constexpr const char* STAND = "Stand";
    static constexpr const char* SIT = "Sit";
    static constexpr const char* SLEEP = "Sleep";

    // How long a restored character waits for the room to settle before it looks for its seat.
    static constexpr float kRestoreDelay = 0.2f;

    engine::Ref<Character> character;
    engine::Ref<engine::Collider2D> touchCollider;

    CharacterStateOf() = default;
    CharacterStateOf(const CharacterStateOf& other) : IState(other), touchCollider(other.touchCollider) {}
};

} // namespace wobo
