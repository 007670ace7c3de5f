#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <memory>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace sdk {

class FullScreenAd;

// The full-screen face of a shown ad, drawn with the engine's UI on a canvas above everything:
//   InterstitialAdOverlay            canvas, kept across scene loads
//     Backdrop                       takes every pointer while the ad is up
//     Card                           the ad itself; a tap is a click on the ad
//       Title, Countdown             texts
//       CloseButton                  tappable once the countdown has run out
//         Label
// Stable names, so scripted runs can press "InterstitialAdOverlay/Card/CloseButton".
class AdOverlay : public engine::Component {
public:
    static constexpr const char* kRootName = "InterstitialAdOverlay";
    static constexpr const char* kClosePath = "InterstitialAdOverlay/Card/CloseButton";

    // The longest wait before the close button works, whatever the caller asks: a child must never be
    // locked out of the game behind an ad.
    static constexpr float kMaxCountdownSeconds = 30.0f;

    // Builds the overlay for the ad; countdownSeconds (held to 0..kMaxCountdownSeconds, anything not a
    // number reads as 0) before it can be closed. Other formats name their own root ("RewardedAdOverlay").
    // A rewarded ad can be closed at any time (its reward is then lost): closableEarly.
    static AdOverlay* Open(std::shared_ptr<FullScreenAd> ad, float countdownSeconds, const char* rootName = kRootName,
                           bool closableEarly = false);

    // Takes it down; with notify, the ad hears of the close.
    void Close(bool notify);
    float remaining() const { return remaining_; }

    void Update() override;

private:
    void OnCardClicked();
    void OnCloseClicked();
    void RefreshCountdown();

    std::shared_ptr<FullScreenAd> ad_;
    float remaining_ = 0.0f;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::Button> closeButton_;
    bool closed_ = false;
    bool watched_ = false;
    bool closableEarly_ = false;
};

} // namespace sdk
