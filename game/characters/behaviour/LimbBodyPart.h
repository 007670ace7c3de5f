#pragma once

#include "game/characters/behaviour/BodyPart.h"

namespace wobo {

// An arm or a leg: it turns about its own joint instead.
class LimbBodyPart : public BodyPart {
public:
    float startAngle = 0.0f;

    LimbBodyPart() = default;
    LimbBodyPart(const LimbBodyPart& other) = default;

    void Init() override;
    void TiltPart(float angle, engine::Vector3 pivot) override;
};

} // namespace wobo
