/*
 * Eases a panel between 150 below and 150 above its anchor, one step per room update, as shown is
 * switched.
 */
#include "game/catalogue/drone/DroneController.h"

#include "engine/base/Clock.h"
#include "engine/base/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "game/world/room/InteractiveSystem.h"

namespace wobo {

void DroneController::Awake() {
    if (InteractiveSystem* room = InteractiveSystem::JoinRoom(*this))
        room->onObjectsUpdated.Add(this, [this] { UpdateDroneControllerPosition(); });
}

void DroneController::UpdateDroneControllerPosition() {
    engine::RectTransform* rect = panel.Get();
    if (!rect)
        return;
    const float target = shown ? 1.0f : 0.0f;
    // Clamping the step keeps a long frame from overshooting: 0.025 s covers 0.2 of the gap, 0.125
    // s or more all of it.
    visibility += (target - visibility) * engine::Mathf::Clamp01(8.0f * engine::Time::deltaTime());
    engine::Vector2 anchored = rect->anchoredPosition();
    anchored.y = visibility < 0.0f ? -150.0f : visibility * 300.0f - 150.0f;
    rect->SetAnchoredPosition(anchored);
}

} // namespace wobo
