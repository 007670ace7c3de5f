#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/core/game/State.h"

namespace engine {
class RectTransform;
}

namespace wobo {

class InteractiveSystem;

// The game-wide photo button. Taking and previewing photos is not built yet; the button's
// show state, its slide and the per-room hooks are.
class ScreenShotCamera : public engine::Component {
public:
    engine::Ref<engine::RectTransform> button;
    State state = State::Hidden;
    float visibility = 0.0f;

    void Init() {}
    void UIUpdate();
    // Takes the back action only while a photo preview shows; there is none yet.
    bool OnBack() { return false; }
    bool IsShowing() const { return state == State::Visible; }
    void ToggleButtonVisibility(State newState);
    void SetUpScreenShotCamera(InteractiveSystem* system);
    void OnSceneUnload() {}
};

} // namespace wobo
