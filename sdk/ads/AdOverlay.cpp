/*
 * Builds the overlay of a full-screen ad, runs its countdown and passes taps, the finished
 * countdown and the close on to the ad. Open assembles the objects and sets the state; Update then
 * counts down each frame and RefreshCountdown brings the text and the close button in line with
 * the time left. The overlay shares ownership of the ad until Close hands it off, and closed_
 * makes that a one-time step.
 */
#include "sdk/ads/AdOverlay.h"

#include "engine/base/Clock.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "sdk/ads/FullScreenAd.h"

#include <algorithm>
#include <cmath>

namespace sdk {

namespace {

// Above every canvas the game makes.
constexpr int kSortingOrder = 32000;

// A size delta of zero makes the child fill exactly the area between its anchors. When both
// anchors are the same point that area is empty, so the caller must set a size itself.
engine::RectTransform* Child(const char* name, engine::Transform* parent, engine::Vector2 anchorMin,
                             engine::Vector2 anchorMax) {
    engine::RectTransform* rect = engine::RectTransform::CreateChild(name, parent);
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    return rect;
}

engine::Text* Label(engine::RectTransform* rect, const std::string& text, int size) {
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = engine::Color::white();
    // Lets a tap on the text reach the card or button behind it.
    label->raycastTarget = false;
    return label;
}

} // namespace

AdOverlay* AdOverlay::Open(std::shared_ptr<FullScreenAd> ad, float countdownSeconds, const char* rootName,
                           bool closableEarly) {
    engine::GameObject* root = engine::GameObject::Create(rootName);
    engine::DontDestroyOnLoad(root);
    engine::RectTransform::Ensure(root);
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    AdOverlay* overlay = root->AddComponent<AdOverlay>();
    overlay->ad_ = std::move(ad);
    overlay->closableEarly_ = closableEarly;
    // A NaN fails the comparison and becomes 0 without reaching std::min; 45 becomes 30 and -2
    // becomes 0.
    overlay->remaining_ = countdownSeconds > 0.0f ? std::min(countdownSeconds, kMaxCountdownSeconds) : 0.0f;

    engine::RectTransform* backdrop = Child("Backdrop", root->transform(), {0.0f, 0.0f}, {1.0f, 1.0f});
    backdrop->gameObject()->AddComponent<engine::UiImage>()->color = engine::Color(0.0f, 0.0f, 0.0f, 0.85f);

    engine::RectTransform* card = Child("Card", root->transform(), {0.1f, 0.12f}, {0.9f, 0.88f});
    card->gameObject()->AddComponent<engine::UiImage>()->color = engine::Color(0.98f, 0.62f, 0.16f, 1.0f);
    auto* cardButton = card->gameObject()->AddComponent<engine::Button>();
    cardButton->onClick.AddListener(overlay, [overlay] { overlay->OnCardClicked(); });

    Label(Child("Title", card, {0.0f, 0.55f}, {1.0f, 0.85f}), "Advertisement", 56);
    overlay->countdown_ = Label(Child("Countdown", card, {0.0f, 0.3f}, {1.0f, 0.5f}), "", 32);

    engine::RectTransform* close = Child("CloseButton", card, {1.0f, 1.0f}, {1.0f, 1.0f});
    close->SetPivot({1.0f, 1.0f});
    close->SetSizeDelta({160.0f, 72.0f});
    // With pivot and anchors both at the top right, the button's corner sits 24 units in from the
    // card's right and top edges.
    close->SetAnchoredPosition({-24.0f, -24.0f});
    close->gameObject()->AddComponent<engine::UiImage>()->color = engine::Color(0.15f, 0.15f, 0.2f, 1.0f);
    auto* closeButton = close->gameObject()->AddComponent<engine::Button>();
    closeButton->interactable = closableEarly || overlay->remaining_ <= 0.0f;
    closeButton->onClick.AddListener(overlay, [overlay] { overlay->OnCloseClicked(); });
    overlay->closeButton_ = closeButton;
    Label(Child("Label", close, {0.0f, 0.0f}, {1.0f, 1.0f}), "Close", 28);

    // Must come after the text and the button are stored, since it writes to both.
    overlay->RefreshCountdown();
    return overlay;
}

// Counts in unscaled time, so a game paused by time scale does not hold the ad up. The frame that
// reaches 0 also reports the ad as watched; an overlay opened with 0 does so on its first update.
// Closing before that means the ad is never told it was watched.
void AdOverlay::Update() {
    if (closed_)
        return;
    if (remaining_ > 0.0f) {
        remaining_ -= engine::Time::unscaledDeltaTime();
        if (remaining_ < 0.0f)
            remaining_ = 0.0f;
        RefreshCountdown();
    }
    if (remaining_ > 0.0f || watched_)
        return;
    // Set before the call, so the ad hears of it once only.
    watched_ = true;
    // Kept alive through the call: whoever hears of the watched ad may let it go.
    if (std::shared_ptr<FullScreenAd> ad = ad_)
        ad->NotifyWatched();
}

void AdOverlay::RefreshCountdown() {
    // Rounded up, so 4.2 reads "5" and 0.3 reads "1"; "0" is not shown while there is still time
    // to wait.
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(remaining_)));
    if (engine::Text* text = countdown_.Get()) {
        if (closableEarly_)
            text->text = remaining_ > 0.0f ? "Your prize comes in " + seconds : "You got your prize!";
        else
            text->text = remaining_ > 0.0f ? "You can close this ad in " + seconds : "You can close this ad now";
    }
    if (engine::Button* button = closeButton_.Get())
        button->interactable = closableEarly_ || remaining_ <= 0.0f;
}

void AdOverlay::OnCardClicked() {
    if (ad_ && !closed_)
        ad_->NotifyClicked();
}

void AdOverlay::OnCloseClicked() {
    // Repeats the button's own condition, so a click that arrives while the button is disabled
    // still closes nothing.
    if (closableEarly_ || remaining_ <= 0.0f)
        Close(true);
}

void AdOverlay::Close(bool notify) {
    if (closed_)
        return;
    // Set before anything is told of the close, so a handler that calls Close again returns at
    // once and the ad is notified no more than once.
    closed_ = true;
    engine::Destroy(gameObject());
    // Kept alive through the close event: the ad may be let go by whoever hears it.
    std::shared_ptr<FullScreenAd> ad = std::move(ad_);
    if (notify && ad)
        ad->NotifyClosed();
}

} // namespace sdk
