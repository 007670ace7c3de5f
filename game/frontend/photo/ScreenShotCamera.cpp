#include "game/frontend/photo/ScreenShotCamera.h"

#include "engine/base/Clock.h"
#include "engine/base/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/palette/GameSystemHandler.h"
#include "game/core/game/GameManager.h"
#include "game/frontend/tutorial/TutorialSystem.h"

namespace wobo {

void ScreenShotCamera::FollowPlayMode() {
    static const engine::EventToken following = GameSystemHandler::OnControlsShown().Add([](State shown) {
        GameManager* manager = GameManager::Instance();
        if (IPhotoCamera* photo = manager ? manager->screenShotCamera.Get() : nullptr)
            photo->ToggleButtonVisibility(shown);
    });
    (void)following;
}

void ScreenShotCamera::UIUpdate() {
    const float target = static_cast<float>(static_cast<int>(state));
    visibility += (target - visibility) * engine::Mathf::Clamp01(8.0f * engine::Time::deltaTime());
    if (engine::RectTransform* rect = button.Get()) {
        engine::Vector2 at = rect->anchoredPosition();
        rect->SetAnchoredPosition({visibility * 200.0f - 100.0f, at.y});
    }
}

void ScreenShotCamera::ToggleButtonVisibility(State newState) {
    state = TutorialSystem::IsRunning() ? State::Hidden : newState;
    if (engine::RectTransform* rect = button.Get())
        if (auto* b = rect->gameObject()->GetComponent<engine::Button>())
            b->interactable = newState == State::Visible;
}

void ScreenShotCamera::SetUpScreenShotCamera(IRoom* /*room*/) {}

} // namespace wobo
