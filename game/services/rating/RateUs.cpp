/*
 * Drives the choice among three faces and sends the answer on its way. Star records the choice and
 * enables the submit button, and Submit branches on starsGiven to either Rate or Feedback. Both
 * report through handler, true for a rating and false otherwise. The size animations are kept per
 * face, so a new choice or the screen's exit can stop them.
 */
#include "game/services/rating/RateUs.h"

#include "engine/anim/Tweens.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/screens/ScreenManager.h"
#include "game/services/feedback/FeedbackForm.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/rating/InAppRateUs.h"

#include <algorithm>

namespace wobo {

void RateUs::Init() {
    if (engine::Text* label = submit.Get())
        label->text = PluginManager::Text("submit", "Submit");
    if (engine::Text* label = title.Get())
        label->text = PluginManager::Text("love_playing_room_craft", "Love Playing Room Craft") + " ?";
    // Stays off until the first valid Star call, so nothing can be submitted without a choice.
    if (engine::Button* button = submitButton.Get())
        button->interactable = false;
}

// Changes a face's picture and animates its size. If the sprite list is too short for the index,
// the picture stays as it is but the size still changes.
void RateUs::Show(int index, bool selected) {
    if (index < 0 || index >= static_cast<int>(ratingImages.size()))
        return;
    engine::UiImage* image = ratingImages[static_cast<std::size_t>(index)].Get();
    if (!image)
        return;
    const std::vector<engine::AssetRef>& sprites = selected ? selectedSprites : unSelectedSprites;
    if (index < static_cast<int>(sprites.size()))
        image->spriteAsset = sprites[static_cast<std::size_t>(index)];
    auto* rect = dynamic_cast<engine::RectTransform*>(image->transform());
    if (!rect)
        return;
    sizeTweens_.resize(ratingImages.size());
    // Stops the face's previous animation; otherwise two would set the same size towards different
    // targets.
    sizeTweens_[static_cast<std::size_t>(index)].Kill();
    const float size = selected ? kSelectedSize : kUnselectedSize;
    // The animation may outlive the rectangle, so both callbacks check this reference before using
    // it.
    engine::Ref<engine::RectTransform> ref(rect);
    sizeTweens_[static_cast<std::size_t>(index)] =
        engine::Tweens::Size([ref] { return ref ? ref->sizeDelta() : engine::Vector2{}; },
                             [ref](engine::Vector2 v) {
                                 if (ref)
                                     ref->SetSizeDelta(v);
                             },
                             {size, size}, 0.25f, rect)
            .SetEase(engine::Ease::OutQuad);
}

void RateUs::Star(int index) {
    if (index == selectedRatingIndex)
        return;
    if (index < 0 || index > 2) {
        engine::Log::Warning("RateUs: there is no rating " + std::to_string(index));
        return;
    }
    // Before the first choice the index is -1, which becomes 0 here. If face 0 is then picked, it
    // is shown unselected and at once selected, and the second call stops the first one's
    // animation; the order of the two calls matters.
    selectedRatingIndex = std::clamp(selectedRatingIndex, 0, 2);
    Show(selectedRatingIndex, false);
    Show(index, true);
    if (engine::Text* label = feedbackText.Get(); label && index < static_cast<int>(answerFeedbacks.size()))
        label->text = answerFeedbacks[static_cast<std::size_t>(index)];
    // Indexes 0, 1 and 2 give 1, 2 and 3 stars; only the last passes the test in Submit.
    starsGiven = index + 1;
    selectedRatingIndex = index;
    if (!alreadyEnabled) {
        alreadyEnabled = true;
        if (engine::Button* button = submitButton.Get())
            button->interactable = true;
    }
}

void RateUs::Submit() {
    if (starsGiven < 3) {
        Feedback();
        return;
    }
    Rate();
    Close();
}

void RateUs::Rate() {
    // The review gets a game object of its own, so it can go on after this screen has closed.
    engine::GameObject* go = engine::GameObject::Create("InAppRateUs");
    // Launched as soon as it is prepared: a rating that never reaches the store is no rating.
    go->AddComponent<InAppRateUs>()->launchOnStart = true;
    engine::Log::Info("*************");
    Close();
    handler.Raise(true);
}

void RateUs::Feedback() {
    // The answer is given before the gate asks, so a refusal does not change it.
    handler.Raise(false);
    // The form writes to the maker: a grown-up's path, as everywhere else. Closed, the gate leaves
    // neither the form nor the prompt, whose answer is given.
    PluginManager* registry = PluginManager::Instance();
    if (!registry || !registry->UI) {
        engine::Log::Warning("RateUs: no parental gate to ask; the feedback form stays closed");
        Close();
        return;
    }
    // The callback captures nothing of this screen, so it does not matter whether the screen still
    // exists when the grown-up answers.
    registry->UI->ShowParentalDialog(
        [](bool granted) {
            UIScreen* next = granted ? ScreenManager::LoadScreen("Feedback") : nullptr;
            // A loaded screen of another type is destroyed rather than shown; the null then set as
            // the screen is the same outcome as a refusal.
            if (next && !dynamic_cast<FeedbackForm*>(next)) {
                engine::Destroy(next->gameObject());
                next = nullptr;
            }
            ScreenManager::SetScreen(next);
        },
        false);
}

void RateUs::NotNow() {
    handler.Raise(false);
    Close();
}

// Closes without raising handler, unlike NotNow, which answers false first.
void RateUs::Background() {
    engine::Log::Info("background called");
    Close();
}

void RateUs::OnExit(UIScreen* next) {
    // Stops the animations before the base class handles the exit, so none goes on resizing a face
    // of a screen that is leaving.
    for (const engine::TweenHandle& tween : sizeTweens_)
        tween.Kill();
    UIScreen::OnExit(next);
}

} // namespace wobo
