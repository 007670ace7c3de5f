#pragma once

#include "engine/base/Vector2.h"
#include "engine/object/Component.h"

namespace wobo {

// The grip point by which chairs and hands hold an object, and how a hand turns it.
class RestPoint : public engine::Component {
public:
    engine::Vector2 restPoint;
    float rotationInDegrees = 0.0f;
    bool flipEntity = false;
    bool isRightFacing = false;
};

} // namespace wobo
