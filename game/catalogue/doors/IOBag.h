#pragma once

#include "game/catalogue/doors/IOAnimatedDoor.h"

namespace wobo {

// A bag that opens and closes on a tap, carrying the things that belong in it in its own node.
class IOBag : public IOAnimatedDoor {
public:
    std::vector<engine::Ref<IObject>> childObjects;

    IOBag() = default;
    IOBag(const IOBag& other) : IOAnimatedDoor(other), childObjects(other.childObjects) {}

    void Init() override;
    engine::Json ToJSON(engine::Json node) override;
    void FromJSON(const engine::Json* node) override;
    std::string_view HeldKey() const override { return "children"; }
};

// A tap-cycle mixer with nothing of its own.
class IOMixerColored : public IOSimpleTap {};

// A point an editor marks on an object; nothing reads it while the game runs.
class HoldPoint : public engine::Component {
public:
    engine::Vector2 holdPoint;
};

} // namespace wobo
