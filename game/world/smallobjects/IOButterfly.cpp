/*
 * Keeps a tilt target beside the actual rotation: dragging sets the target from the last move, and
 * each update eases the target upright and the rotation towards the target.
 */
#include "game/world/smallobjects/IOButterfly.h"

#include <cmath>

namespace wobo {

namespace {
constexpr float kRadToDeg = 57.29577951308232f;
} // namespace

void IOButterfly::Init() {
    IOSimple::Init();
    const engine::Vector3 at = transform()->position();
    transform()->SetPosition({at.x, at.y, zPosition});
    id = ID::BUTTERFLY;
    onReleaseFilter.Reset();
    onReleaseFilter.AddInteractors({ID::TRASH});
    elevationOffset = 0.7f;
}

void IOButterfly::OnMoved(engine::Vector2 move) {
    IOSimple::OnMoved(move);
    moveVector = move;
}

void IOButterfly::OnReleased() {
    const engine::Vector3 at = Position();
    transform()->SetPosition({at.x, at.y, zPosition});
    IOSimple::OnReleased();
}

void IOButterfly::IUpdate() {
    IOSimple::IUpdate();
    // A move to the right, (1, 0), gives atan2(-1, 0), a turn of -90 degrees; straight up gives 0.
    if (IsSelected() && (moveVector.x != 0.0f || moveVector.y != 0.0f))
        // The turn that points its up along the last move.
        tiltRotation = engine::Quaternion::EulerZ(std::atan2(-moveVector.x, moveVector.y) * kRadToDeg);
    // Runs while dragging too, which softens the lean; after release nothing sets the target
    // again, so it fades to upright.
    tiltRotation = engine::Quaternion::Lerp(tiltRotation, engine::Quaternion::identity(), 0.1f);
    SetLocalRotation(engine::Quaternion::Lerp(LocalRotation(), tiltRotation, 0.2f));
}

} // namespace wobo
