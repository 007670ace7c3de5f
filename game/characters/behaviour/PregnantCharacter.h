#pragma once

#include "game/characters/behaviour/CharacterBehaviour.h"

namespace wobo {

// A person who puts on only clothes made for pregnancy.
class PregnantCharacter : public CharacterBehaviour {
public:
    bool OnHandleInteractee(IObject* interactee) override;
};

} // namespace wobo
