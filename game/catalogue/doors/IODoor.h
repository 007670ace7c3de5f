#pragma once

#include "engine/object/Event.h"
#include "game/catalogue/doors/IODoorLike.h"

namespace wobo {

// A furniture door: it can carry lamps inside the furniture, and a wall-mounted door hands what is let
// go over it to the wall behind it.
class IODoor : public IODoorLike {
public:
    // Lamp sprites inside the furniture, switched through their "TurnOnnLight" and "TurnOffLight".
    std::vector<engine::Ref<engine::GameObject>> lights;
    std::string defaultOpenDoorSound = "wood door open";
    std::string defaultCloseDoorSound = "wood door close";
    engine::Event<IODoor*> OnTapped;

    IODoor() = default;
    IODoor(const IODoor& other) : IODoorLike(other), lights(other.lights) {}

    void Init() override;
    bool OnObstructInteractee(IObject* interactee) override;
    void TurnOnLights();
    void TurnOffLights();

protected:
    void RaiseTapped() override { OnTapped(this); }
};

} // namespace wobo
