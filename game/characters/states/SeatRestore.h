#pragma once

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "game/world/objects/IObject.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Collider2D;
} // namespace engine

namespace wobo {

class PaletteObject;

// What a character's saved seat may be besides a chair or a bed.
struct SeatKinds {
    bool floors = false; // a floor that is no table top
    bool heads = false;  // a person's head
};

// The GUID a candidate answers to when a saved seat is looked for; the empty text for anything wrapped
// or anything that is no seat of the given kinds.
std::string SeatGuid(IEntity* candidate, SeatKinds kinds);

// The start of a restored state: a new idle offset for the animator, so that characters restored side by
// side do not idle in step, and the saved node's state name; nothing for a node that is no object.
std::optional<std::string> RestoredStateName(PaletteObject& character, const engine::Json* node);

// The main box takes the state's shape, when the state has one.
void TakeStateShape(PaletteObject* character, engine::Collider2D* shape);

// The first candidate under the character that answers to the GUID; none when nothing does.
IEntity* FindSavedSeat(IObject& character, const std::string& guid, SeatKinds kinds);

// Waits for the room to settle, then hands the character to the first candidate under it that answers
// to the GUID; drops it where it stands when there is none. The character is read through the state's
// own reference after every wait.
template <class Character>
engine::Routine RestoreToSeat(const engine::Ref<Character>& character, std::string guid, SeatKinds kinds, float delay) {
    co_await engine::WaitSeconds{delay};
    Character* self = character.Get();
    if (!self)
        co_return;
    engine::Ref<IEntity> seat;
    seat = FindSavedSeat(*self, guid, kinds);
    if (!seat) {
        self->OnReleased();
        co_return;
    }
    co_await engine::NextFrame{};
    self = character.Get();
    if (!self || !seat)
        co_return;
    self->OnSelected();
    self->OnHandleInteractor(seat.Get());
}

} // namespace wobo
