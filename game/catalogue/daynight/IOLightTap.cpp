#include "game/catalogue/daynight/IOLightTap.h"

#include "game/catalogue/daynight/IODayNight.h"
#include "game/world/room/InteractiveSystem.h"

namespace wobo {

bool IOLightTap::OnTap(engine::Vector2 worldPos, int pointerId) {
    const bool wasOn = IsOn();
    const bool handled = IOSimpleTap::OnTap(worldPos, pointerId);
    if (IsOn() != wasOn)
        Illuminate(IsOn() ? illuminateValue : -illuminateValue);
    return handled;
}

void IOLightTap::ToggleOnHandleByTrash() {
    if (!IsOn())
        return;
    currentState = 0;
    UpdateState();
    Illuminate(-illuminateValue);
}

void IOLightTap::Illuminate(float amount) {
    InteractiveSystem* room = ISystem();
    if (IODayNight* dayNight = room ? room->Part<IODayNight>() : nullptr)
        dayNight->IlluminateScene(amount);
}

} // namespace wobo
