/*
 * Asks for the player's age group, reports the answer to analytics and stores in the settings that
 * it was given. Init ties each toggle to its place in the list, and OnAgeSelected keeps the chosen
 * toggle, its index and the submit button in step. Both ways of answering end in Finish, which
 * closes the screen and brings back the back button that OnEnter hid. The separate
 * ScrollBottomToTop moves a scroll view upwards in a routine of its own.
 */
#include "game/frontend/screens/AgeGroupScreen.h"

#include "engine/anim/Ease.h"
#include "engine/base/Clock.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"
#include "game/core/game/GameManager.h"
#include "game/core/screens/ScreenManager.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/ParameterName.h"

#include <algorithm>

namespace wobo {

namespace {

// Changes the image that sits on the same object as the given component; without one nothing
// happens.
void ShowSprite(engine::Component* holder, const engine::AssetRef& sprite) {
    if (!holder)
        return;
    if (auto* image = holder->GetComponent<engine::UiImage>())
        image->spriteAsset = sprite;
}

void StoreInt(const char* key, int value) {
    if (engine::Engine* running = engine::Engine::Current()) {
        running->settings().SetInt(key, value);
        // Written out at once, so the answer doesn't depend on a later save.
        running->settings().Save();
    }
}

} // namespace

std::string AgeGroupScreen::AgeGroupName(int index) {
    static const char* const names[] = {"5-9", "10-12", "13-16", "16+"};
    // Valid places are 0 to 3: 2 gives "13-16", while -1, the value for no selection, gives an
    // empty text.
    return index >= 0 && index < 4 ? names[index] : "";
}

void AgeGroupScreen::Init() {
    for (std::size_t i = 0; i < ageToggleButtons.size(); ++i) {
        engine::Toggle* toggle = ageToggleButtons[i].Get();
        if (!toggle)
            continue;
        const int index = static_cast<int>(i);
        // The index is captured by value for each toggle. The event's own value is ignored, as
        // OnAgeSelected reads the toggle's state itself.
        toggle->onValueChanged.AddListener(this, [this, toggle, index](bool) { OnAgeSelected(toggle, index); });
    }
    if (submitButton)
        submitButton->interactable = true;
}

void AgeGroupScreen::OnEnter(UIScreen* /*prev*/) {
    GameManager::ShowBackButton(false);
}

// Handles both switching on and switching off. Toggle 2 going on stores index 2 and enables
// submit; a toggle going off clears the selection, stores -1 and disables submit.
void AgeGroupScreen::OnAgeSelected(engine::Toggle* toggle, int index) {
    if (currentSelectedToggle)
        ShowSprite(currentSelectedToggle.Get(), unSelectSprite);
    if (submitButton)
        submitButton->interactable = false;
    if (toggle && toggle->isOn()) {
        currentSelectedToggle = toggle;
        ShowSprite(toggle, selectedSprite);
    } else {
        currentSelectedToggle = nullptr;
        index = -1;
    }
    if (submitButton)
        submitButton->interactable = currentSelectedToggle.Get() != nullptr;
    currentSelectedIndex = index;
}

void AgeGroupScreen::OnSubmitButtonClicked() {
    AnalyticsManager::Builder("OnboardingAgeGroup")
        .Add(ParameterName::Category_01, AgeGroupName(currentSelectedIndex))
        .Send();
    StoreInt(kUserAgeDefinedKey, 1);
    Finish();
}

void AgeGroupScreen::OnButtonClicked(std::string age) {
    if (submitButton)
        ShowSprite(submitButton.Get(), selectedSprite);
    AnalyticsManager::Builder("OnboardingAgeGroup").Add(ParameterName::Category_01, age).Send();
    StoreInt(kUserAgeDefinedKey, 1);
    // The range is stored as 1 for exactly "Above16" and as 0 for any other text.
    StoreInt(kUserAgeRangeKey, age == "Above16" ? 1 : 0);
    Finish();
}

void AgeGroupScreen::Finish() {
    GameManager::ShowBackButton(true);
    ScreenManager::SetScreen(nullptr);
}

void ScrollBottomToTop::Start() {
    StartRoutine(Run());
}

engine::Routine ScrollBottomToTop::Run() {
    co_await engine::NextFrame{};
    engine::ScrollRect* scroll = scrollRect.Get();
    if (!scroll)
        co_return;
    const bool wasVertical = scroll->vertical;
    // Dragging is off during the move so the player can't pull against it; the earlier setting
    // comes back at the end, even if it was off.
    scroll->vertical = false;
    scroll->SetVerticalNormalizedPosition(0.0f);
    // Stepped here rather than by a free tween, so nothing outlives the scroll view.
    const float duration = std::max(0.0f, scrollDuration);
    for (float elapsed = 0.0f; elapsed < duration && scrollRect;) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
        // OutSine starts fast and slows down: halfway through the time the view is already at
        // about 0.71 of the way.
        const float value = engine::Evaluate(engine::Ease::OutSine, std::clamp(elapsed / duration, 0.0f, 1.0f));
        // The scroll view may have been destroyed during the wait above, so it is tested again
        // before use.
        if (scrollRect)
            scroll->SetVerticalNormalizedPosition(std::clamp(value, 0.0f, 1.0f));
    }
    if (scrollRect) {
        scroll->SetVerticalNormalizedPosition(1.0f);
        scroll->vertical = wasVertical;
    }
}

} // namespace wobo
