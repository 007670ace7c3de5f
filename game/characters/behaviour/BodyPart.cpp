/*
 * Leans a part by turning the resting position that Init stored, not the current one, so repeated
 * tilts don't add up: multiplier 2 and angle 10 turn it by -20 degrees.
 */
#include "game/characters/behaviour/BodyPart.h"

#include "engine/base/Quaternion.h"
#include "engine/object/Transform.h"

namespace wobo {

void BodyPart::Init() {
    startPos = transform()->localPosition();
}

void BodyPart::TiltPart(float angle, engine::Vector3 /*pivot*/) {
    transform()->SetLocalPosition(engine::Quaternion::EulerZ(-(rotationMultiplier * angle)) * startPos);
}

} // namespace wobo
