#include "game/characters/behaviour/LimbBodyPart.h"

#include "engine/base/Quaternion.h"
#include "engine/object/Transform.h"

namespace wobo {

void LimbBodyPart::Init() {
    BodyPart::Init();
    // Read as -180..180, so a multiplier other than 1 scales the limb's own slant, not a full turn.
    float angle = transform()->eulerAngles().z;
    while (angle > 180.0f)
        angle -= 360.0f;
    while (angle <= -180.0f)
        angle += 360.0f;
    startAngle = angle;
}

void LimbBodyPart::TiltPart(float angle, engine::Vector3 /*pivot*/) {
    transform()->SetLocalRotation(engine::Quaternion::EulerZ((startAngle - angle) * rotationMultiplier));
}

} // namespace wobo
