#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class RectTransform;
}

namespace wobo {

// The drone's on-screen controller: its panel slides in while the drone is shown.
class DroneController : public engine::Component {
public:
    engine::Ref<engine::RectTransform> panel;
    bool shown = false;
    float visibility = 0.0f;

    void UpdateDroneControllerPosition();
    // Joins the room it stands in, which moves the panel each frame.
    void Awake() override;
};

} // namespace wobo
