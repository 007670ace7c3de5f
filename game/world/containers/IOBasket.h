#pragma once

#include "engine/object/Ref.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/world/containers/IOContainer.h"

namespace wobo {

// A container a child carries about: it goes into hands, onto surfaces and into other baskets, and what
// it does not take but is let go above it lands on it.
class IOBasket : public IOContainer {
public:
    engine::Ref<engine::BoxCollider2D> obstructCollider;

    IOBasket() = default;
    IOBasket(const IOBasket& other) : IOContainer(other), obstructCollider(other.obstructCollider) {}

    void Init() override;
    bool OnObstructInteractee(IObject* interactee) override;
};

} // namespace wobo
