#pragma once

#include "engine/base/Vector3.h"
#include "engine/object/Component.h"

namespace wobo {

// A piece of a person that leans while the person is dragged: it swings its resting place about the
// depth axis.
class BodyPart : public engine::Component {
public:
    float rotationMultiplier = 1.0f;
    engine::Vector3 startPos;

    BodyPart() = default;
    BodyPart(const BodyPart& other) : Component(other), rotationMultiplier(other.rotationMultiplier) {}

    virtual void Init();
    virtual void TiltPart(float angle, engine::Vector3 pivot);
};

} // namespace wobo
