#pragma once

#include "engine/routine/Routine.h"
#include "game/world/objects/IObject.h"

namespace wobo {

// A switch on one floor of a room with several: a tap glides the camera to its floor, then locks the
// view's height again.
class IOFloorButton : public IObject {
public:
    // The shortest time the view stays free to move up and down after a tap.
    static constexpr float kRelockWait = 0.5f;

    int floorIndex = 0;
    float waitTime = kRelockWait;

    IOFloorButton() = default;
    IOFloorButton(const IOFloorButton& other) : IObject(other), floorIndex(other.floorIndex) {}

    // Keeps the template's layer: a switch is never a drop target.
    void Awake() override {}
    void Init() override;
    IObject* OnPointerDown(engine::Vector2, int) override { return nullptr; }
    IObject* OnPointerDrag(engine::Vector2, int) override { return nullptr; }
    IObject* OnPointerUp(engine::Vector2, int) override { return nullptr; }
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;

private:
    engine::Routine Relock();
    engine::RoutineHandle relockRoutine;
};

} // namespace wobo
