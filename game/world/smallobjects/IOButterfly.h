#pragma once

#include "engine/base/Quaternion.h"
#include "engine/base/Vector2.h"
#include "game/world/objects/IOSimple.h"

namespace wobo {

// A butterfly: leans into the direction it is dragged and rights itself once let go.
class IOButterfly : public IOSimple {
public:
    float zPosition = 0.0f;
    engine::Vector2 moveVector;
    engine::Quaternion tiltRotation = engine::Quaternion::identity();

    IOButterfly() = default;
    IOButterfly(const IOButterfly& other) : IOSimple(other), zPosition(other.zPosition) {}

    void Init() override;
    void OnMoved(engine::Vector2 move) override;
    void OnReleased() override;
    void IUpdate() override;
};

} // namespace wobo
