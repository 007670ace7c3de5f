#pragma once

#include "game/characters/behaviour/CharacterMouth.h"

namespace wobo {

// A baby's mouth: eats as a person's does (the food shrinks away and leaves the room), except while the
// baby lies in a bed.
class BabyMouth : public CharacterMouth {
public:
    BabyMouth() = default;
    BabyMouth(const BabyMouth& other) = default;

protected:
    bool IsOwnerUnableToEat() const override;
};

} // namespace wobo
