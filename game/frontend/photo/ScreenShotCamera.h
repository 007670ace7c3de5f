#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/core/game/GameHooks.h"
#include "game/core/game/State.h"

namespace engine {
class RectTransform;
}

namespace wobo {

// The game-wide photo button. Taking and previewing photos is not built yet; the button's
// show state, its slide and the per-room hooks are.
class ScreenShotCamera : public IPhotoCamera {
public:
    // The game manager's photo button shows and hides with play mode's controls (at type registration).
    static void FollowPlayMode();
    engine::Ref<engine::RectTransform> button;
    State state = State::Hidden;
    float visibility = 0.0f;

    void Init() override {}
    void UIUpdate() override;
    // Takes the back action only while a photo preview shows; there is none yet.
    bool OnBack() override { return false; }
    bool IsShowing() const override { return state == State::Visible; }
    void ToggleButtonVisibility(State newState) override;
    void SetUpScreenShotCamera(IRoom* room) override;
    void OnSceneUnload() override {}
};

} // namespace wobo
