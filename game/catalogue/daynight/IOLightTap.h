#pragma once

#include "game/world/objects/IOSimpleTap.h"
#include "game/world/roles/IThrownAway.h"

namespace wobo {

// A lamp: taps switch it between off (state 0) and on (state 1), and a child's switching adds its light
// to the room's brightness or takes it away again. Its lit look and the light of its sprites come with
// the lamps of the catalogue.
class IOLightTap : public IOSimpleTap, public IThrownAway {
public:
    float illuminateValue = 0.1f;

    bool IsOn() const { return currentState == 1; }
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    // Thrown away: a lamp that is on goes off and takes its share of the room's light with it.
    void ToggleOnHandleByTrash();
    void OnThrownAway() override { ToggleOnHandleByTrash(); }

private:
    void Illuminate(float amount);
};

} // namespace wobo
