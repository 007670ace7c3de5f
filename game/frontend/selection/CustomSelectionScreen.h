#pragma once

#include "engine/base/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "game/world/objects/IObject.h"

#include <string>

namespace wobo {

class TownHandler;

// Inside a town's selection: a tap opens another named selection under the same slot id.
class CustomSelectionScreen : public IObject {
public:
    engine::Ref<TownHandler> townHandler;
    std::string openScene;

    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
};

// What the information pop-up and its close share: the panel that grows and shrinks, and its animation.
// Each frame the scale closes t of the remaining way (t the time so far over popupDuration) and snaps
// onto the target once t reaches the threshold: opening at 0.55, closing at 0.25.
class CustomSelectionScreenPopupAnimation : public IObject {
public:
    static constexpr float kOpenThreshold = 0.55f;
    static constexpr float kCloseThreshold = 0.25f;

    engine::Ref<engine::GameObject> popUp;
    float popupDuration = 2.0f;
    float popupTimer = 0.0f;
    bool isPopping = false;

protected:
    // Restarts the animation from the current scale.
    void StartPop(engine::Vector3 target, float threshold);
    // Runs once the animation has ended and a frame has passed.
    virtual void OnPopEnded() {}

private:
    engine::Routine Pop(engine::Vector3 target, float threshold);
    engine::RoutineHandle pop_;
};

// A tap opens the pop-up: its background comes and the panel grows to full size.
class CustomSelectionScreenPopup : public CustomSelectionScreenPopupAnimation {
public:
    // The pop-up's background, which carries the close object.
    engine::Ref<engine::GameObject> popUpBg;

    void Init() override;
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
};

// On the pop-up's background: a touch shrinks the panel away and then hides the background.
class CustomSelectionScreenPopupClose : public CustomSelectionScreenPopupAnimation {
public:
    void Init() override;
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
    // Back closes an open pop-up, as a child expects of every overlay.
    bool OnBackButton() override;

protected:
    void OnPopEnded() override;
};

} // namespace wobo
