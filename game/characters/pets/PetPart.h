#pragma once

#include "engine/object/Ref.h"
#include "game/world/objects/IEntity.h"

namespace wobo {

class PaletteObject;

// An entity inside a pet's template that takes drops of its own, as a person's parts do.
class PetPart : public IEntity {
public:
    engine::Ref<PaletteObject> pet;

    PetPart() = default;
    PetPart(const PetPart& other) : IEntity(other), pet(other.pet) {}

    void Init() override {}
    // Binds the part to its pet and joins the room (its own, else the current scene's).
    virtual void ReInitialize(PaletteObject* character);
    PaletteObject* Pet() const;
};

} // namespace wobo
