#pragma once

#include <memory>

namespace sdk {

// What the full-screen overlay talks to: any ad that covers the screen, of whichever network. Only
// one is on screen at a time.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;

    // Called by the overlay: a tap on the ad, the close button, and the countdown running out (a
    // rewarded ad has then been watched to its end).
    virtual void NotifyClicked() = 0;
    virtual void NotifyClosed() = 0;
    virtual void NotifyWatched() {}

    // The ad whose overlay is up, or null.
    static FullScreenAd* OnScreen();
    static void SetOnScreen(const std::shared_ptr<FullScreenAd>& ad);
    // Clears it when it is this ad.
    static void LeaveScreen(const FullScreenAd* ad);
};

} // namespace sdk
