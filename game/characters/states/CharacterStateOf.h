#pragma once

#include "engine/object/Ref.h"
#include "game/characters/states/IState.h"
#include "game/characters/states/SeatRestore.h"

#include <string>
#include <utility>

namespace engine {
class Collider2D;
} // namespace engine

namespace wobo {

// The state names every kind of character shares.
struct CharacterStateNames {
    static constexpr const char* STAND = "Stand";
    static constexpr const char* SIT = "Sit";
    static constexpr const char* SLEEP = "Sleep";
};

// What the states of people, babies and pets have alike: the state names, the character the state
// drives, and the shape its main box takes in this state.
template <class Character> class CharacterStateOf : public IState {
public:
    static constexpr const char* STAND = CharacterStateNames::STAND;
    static constexpr const char* SIT = CharacterStateNames::SIT;
    static constexpr const char* SLEEP = CharacterStateNames::SLEEP;

    // How long a restored character waits for the room to settle before it looks for its seat.
    static constexpr float kRestoreDelay = 0.2f;

    engine::Ref<Character> character;
    engine::Ref<engine::Collider2D> touchCollider;

    CharacterStateOf() = default;
    CharacterStateOf(const CharacterStateOf& other) : IState(other), touchCollider(other.touchCollider) {}

protected:
    // A restored character looks for the saved seat a moment later; one whose node names no seat is let
    // go where it stands.
    void SeatAgain(std::string guid, SeatKinds kinds) {
        Character* self = character.Get();
        if (!self)
            return;
        if (guid.empty()) {
            self->OnReleased();
            return;
        }
        self->StartStateRestore(RestoreToSeat(character, std::move(guid), kinds, kRestoreDelay));
    }
};

} // namespace wobo
