#include "game/catalogue/buttons/IOFloorButton.h"

#include "game/characters/palette/CharacterPalette.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/world/room/IOScrollingObject.h"
#include "game/world/room/InteractiveSystem.h"

#include <cmath>

namespace wobo {

namespace {
// Close enough to the floor's height that locking the view there shows no jump.
constexpr float kArrived = 0.01f;
} // namespace

void IOFloorButton::Init() {
    IObject::Init();
    isStatic = true;
    waitTime = kRelockWait;
}

bool IOFloorButton::OnTap(engine::Vector2 /*worldPos*/, int /*pointerId*/) {
    if (relockRoutine)
        StopRoutine(relockRoutine);
    InteractiveSystem* room = ISystem();
    if (IOScrollingObject* scroller = room ? room->Scroller() : nullptr) {
        scroller->lockY = false;
        scroller->SetMultilevelIndex(floorIndex, false);
    }
    if (SceneBuilder* builder = SceneBuilder::Instance())
        if (CharacterPalette* palette = builder->characterPalette.Get(); palette && palette->IsShowing == State::Visible)
            palette->TogglePalette();
    relockRoutine = StartRoutine(Relock());
    return true;
}

engine::Routine IOFloorButton::Relock() {
    co_await engine::WaitSeconds{waitTime};
    // A glide longer than the wait is let finish: locked midway, the view would stop between floors.
    engine::Ref<IOFloorButton> self(this);
    co_await engine::WaitUntil{[self] {
        IOFloorButton* button = self.Get();
        InteractiveSystem* room = button ? button->ISystem() : nullptr;
        IOScrollingObject* scroller = room ? room->Scroller() : nullptr;
        return !scroller || std::fabs(scroller->camPosition.y - scroller->targetPosition.y) < kArrived;
    }};
    InteractiveSystem* room = ISystem();
    if (IOScrollingObject* scroller = room ? room->Scroller() : nullptr) {
        scroller->camPosition.y = scroller->targetPosition.y;
        scroller->lockY = true;
    }
}

} // namespace wobo
