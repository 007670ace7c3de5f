#pragma once

#include "engine/object/Ref.h"
#include "game/world/objects/IEntity.h"

namespace wobo {

class PaletteObject;

// An entity inside a character's template that takes drops of its own: a hand, the head, the mouth.
class CharacterPart : public IEntity {
public:
    engine::Ref<PaletteObject> character;

    // Binds the part to its character and to the character's room.
    virtual void ReInitialize(PaletteObject* owner);
    PaletteObject* Character() const;

protected:
    CharacterPart() = default;
    CharacterPart(const CharacterPart& other) : IEntity(other), character(other.character) {}
};

} // namespace wobo
