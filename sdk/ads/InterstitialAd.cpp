/*
 * Loads interstitial ads and decides whether one may be shown. Load creates the ad object only
 * once the network reports a fill. Show then asks WhyNotShowable and either reports the refusal or
 * puts up the overlay, which later calls NotifyClosed.
 */
#include "sdk/ads/InterstitialAd.h"
#include "engine/data/JsonHelpers.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/platform/Application.h"
#include "engine/platform/Engine.h"
#include "sdk/MainThread.h"
#include "sdk/ServicesConfig.h"
#include "sdk/ads/AdOverlay.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/ads/SimulatedNetwork.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace sdk {

namespace {

int& ResponseCounter() {
    static int counter = 0;
    engine::Statics::Register(&counter, [] { counter = 0; });
    return counter;
}

// The callback gets either an ad or an error, not both. Without a callback no ad is made and no
// response id is used up.
void Answer(const InterstitialAd::LoadCallback& onLoaded, const std::string& unit, std::optional<LoadAdError> error) {
    if (!onLoaded)
        return;
    if (error) {
        onLoaded(nullptr, std::move(error));
        return;
    }
    // The ad's age is counted from this moment, not from the request.
    const std::string responseId = "sim-" + std::to_string(++ResponseCounter());
    onLoaded(std::make_shared<InterstitialAd>(unit, engine::Time::realtimeSinceStartup(), responseId), std::nullopt);
}

} // namespace

InterstitialAd::InterstitialAd(std::string unit, double loadedAt, std::string responseId)
    : SimulatedAd(std::move(unit), std::move(responseId)), loadedAt_(loadedAt) {}

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& /*request*/, LoadCallback onLoaded) {
    SimulatedNetwork::DecideFill(
        MobileAds::IsInitialized(), "interstitial", adUnitId,
        [onLoaded, adUnitId](std::optional<LoadAdError> error) { Answer(onLoaded, adUnitId, std::move(error)); });
}

// The first reason that applies wins, so an ad marked as shown that is still on screen reports
// "already shown", not "another ad is showing".
std::optional<AdError> InterstitialAd::WhyNotShowable() const {
    auto error = [](int code, const char* message) { return AdError{code, message, "sdk.ads"}; };
    if (destroyed_)
        return error(AdErrorCode::kInternal, "The ad has been destroyed.");
    if (shown_)
        return error(AdErrorCode::kAlreadyShown, "The ad has already been shown.");
    const double expiry = SimulatedNetwork::NumberSetting("ads.interstitial.expirySeconds", 3600.0, 0.0);
    // With the default of 3600 seconds, an ad loaded at 100 can be shown up to and including 3700.
    if (engine::Time::realtimeSinceStartup() - loadedAt_ > expiry)
        return error(AdErrorCode::kExpired, "The ad has expired.");
    if (FullScreenAd::OnScreen())
        return error(AdErrorCode::kAnotherAdShowing, "Another ad is showing.");
    return std::nullopt;
}

bool InterstitialAd::CanShowAd() const {
    return !WhyNotShowable();
}

void InterstitialAd::Show() {
    if (std::optional<AdError> why = WhyNotShowable()) {
        PostShowFailed(weak_from_this(), *why);
        return;
    }
    // Needs an owning shared_ptr, as shared_from_this throws without one.
    PutUp(shared_from_this(), SimulatedNetwork::CountdownSeconds("ads.interstitial.countdownSeconds", 5.0),
          AdOverlay::kRootName, false, "ads.interstitial");
}

void InterstitialAd::Destroy() {
    TakeDown();
}

InterstitialAd* InterstitialAd::Showing() {
    // Null when nothing is on screen and also when the ad there is of another format.
    return dynamic_cast<InterstitialAd*>(FullScreenAd::OnScreen());
}

void InterstitialAd::NotifyClosed() {
    // EndShowing runs first in any case; a destroyed ad then raises no closed event.
    if (EndShowing() && !destroyed_)
        OnAdFullScreenContentClosed.Raise();
}

} // namespace sdk
