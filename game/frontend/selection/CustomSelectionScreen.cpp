/*
 * Opens a town's further selections and animates the information pop-up. The opening and the
 * closing object each run their own copy of the same scale routine: StartPop launches it, Pop
 * moves the panel frame by frame, and OnPopEnded lets the closing object hide the background
 * afterwards. Both set the panel to zero scale in Init, so the first opening grows from nothing.
 */
#include "game/frontend/selection/CustomSelectionScreen.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "game/frontend/selection/TownHandler.h"

namespace wobo {

bool CustomSelectionScreen::OnTap(engine::Vector2, int) {
    if (TownHandler* handler = townHandler.Get())
        handler->LoadSceneSelection(openScene);
    else
        engine::Log::Warning("CustomSelectionScreen: " + gameObject()->name() + " has no town handler; " + openScene +
                             " does not open");
    return true;
}

void CustomSelectionScreenPopupAnimation::StartPop(engine::Vector3 target, float threshold) {
    popupTimer = 0.0f;
    // A routine still under way is stopped first, or two of them would scale the panel towards
    // different targets. The flag must be true before the loop tests it, otherwise the routine
    // would go straight to OnPopEnded.
    StopRoutine(pop_);
    isPopping = true;
    pop_ = StartRoutine(Pop(target, threshold));
}

engine::Routine CustomSelectionScreenPopupAnimation::Pop(engine::Vector3 target, float threshold) {
    while (isPopping) {
        popupTimer += engine::Time::deltaTime();
        engine::Log::Info("pop" + std::to_string(popupTimer));
        // With the default duration of 2 seconds, opening snaps at t = 0.55, after 1.1 seconds,
        // and closing at 0.25, after 0.5 seconds. A duration of zero or less gives t = 1 and
        // finishes in the first pass.
        const float t = popupDuration > 0.0f ? engine::Mathf::Clamp01(popupTimer / popupDuration) : 1.0f;
        if (engine::GameObject* panel = popUp.Get()) {
            engine::Transform* scaled = panel->transform();
            const engine::Vector3 scale = scaled->localScale();
            // The step is a share of what remains, not of the whole way: from 0 to 1, t = 0.05
            // gives 0.05, then t = 0.1 gives 0.05 + 0.95 * 0.1 = 0.145.
            scaled->SetLocalScale(scale + (target - scale) * t);
            if (t >= threshold)
                scaled->SetLocalScale(target);
        }
        if (t >= threshold) {
            isPopping = false;
            popupTimer = 0.0f;
        }
        co_await engine::NextFrame{};
    }
    OnPopEnded();
}

void CustomSelectionScreenPopup::Init() {
    IObject::Init();
    isStatic = true;
    if (engine::GameObject* background = popUpBg.Get())
        background->SetActive(false);
    if (engine::GameObject* panel = popUp.Get())
        panel->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
}

bool CustomSelectionScreenPopup::OnTap(engine::Vector2, int) {
    if (engine::GameObject* background = popUpBg.Get())
        background->SetActive(true);
    StartPop({1.0f, 1.0f, 1.0f}, kOpenThreshold);
    if (engine::GameObject* panel = popUp.Get())
        panel->SetActive(true);
    return true;
}

void CustomSelectionScreenPopupClose::Init() {
    IObject::Init();
    isStatic = true;
    if (engine::GameObject* panel = popUp.Get())
        panel->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
}

IObject* CustomSelectionScreenPopupClose::OnPointerDown(engine::Vector2, int) {
    StartPop({0.0f, 0.0f, 0.0f}, kCloseThreshold);
    if (engine::GameObject* panel = popUp.Get())
        panel->SetActive(true);
    return nullptr;
}

bool CustomSelectionScreenPopupClose::OnBackButton() {
    // False reports that the press was not used here, since a hidden pop-up has nothing to close.
    if (!gameObject()->activeInHierarchy())
        return false;
    OnPointerDown({}, 0);
    return true;
}

// Waits for the shrink to end, because hiding the background at the touch would cut the animation
// short.
void CustomSelectionScreenPopupClose::OnPopEnded() {
    gameObject()->SetActive(false);
}

} // namespace wobo
