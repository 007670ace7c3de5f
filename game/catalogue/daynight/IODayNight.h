#pragma once

#include "engine/base/Color.h"
#include "game/world/objects/IObject.h"

namespace wobo {

// The room's day-and-night controller, as far as the room saves and restores it; its cycle, light and
// animator states come with the catalogue.
class IODayNight : public IObject {
public:
    // Has the room file keep its "DayNightData" (at type registration).
    static void AddRoomFileSection();
    float illumination = 1.0f;
    int state = 0;
    engine::Color globalLightColor = engine::Color::white();

    // A lamp switched on adds its light, switched off (or thrown away) takes it out again.
    void IlluminateScene(float amount) { illumination += amount; }
    // Writes "illumination", "GlobalLightColor" and "state" into node (a new object when none) and gives it.
    engine::Json ToJSON(engine::Json node) override;
    // Nothing for an absent node; values of the wrong type keep what the controller had.
    void FromJSON(const engine::Json* node) override;
    // Joins the room it stands in, which saves it under "DayNightData".
    void Awake() override;
};

} // namespace wobo
