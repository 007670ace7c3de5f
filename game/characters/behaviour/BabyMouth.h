#pragma once

#include "game/characters/behaviour/CharacterMouth.h"

namespace wobo {

// A baby's mouth: the food shrinks away and stays in the room.
class BabyMouth : public CharacterMouth {
public:
    BabyMouth() = default;
    BabyMouth(const BabyMouth& other) = default;

    bool OnHandleInteractee(IObject* interactee) override;

protected:
    bool IsOwnerUnableToEat() const override;
};

} // namespace wobo
