#pragma once

#include "engine/object/Event.h"

#include <string>

namespace sdk {

// What the mediation network says about the ad it served.
struct MediationAdInfo {
    std::string adUnit;
    std::string adNetwork = "SimulatedMediation";
    std::string instanceId;
    std::string ToString() const {
        return "{adUnit: " + adUnit + ", adNetwork: " + adNetwork + ", instanceId: " + instanceId + "}";
    }
};

struct MediationError {
    int code = 0;
    std::string description;
    std::string ToString() const { return "{code: " + std::to_string(code) + ", description: " + description + "}"; }
};

// The placement a rewarded video paid out for.
struct MediationPlacement {
    std::string placementName = "DefaultRewardedVideo";
    std::string rewardName;
    int rewardAmount = 0;
};

// The second ad network, a simulated mediation SDK: initialised with an application key, it loads and
// shows rewarded videos, interstitials and one banner, and reports through the static events below,
// on the main thread and never inside the call that caused them. Loads fill or fail by the services
// settings "mediation.<rewarded|interstitial|banner>.fill" (else "ads.fill"), or by the host's answer
// as the other formats do; offline or before the start every load fails. A full-screen ad is the
// overlay "MediationAdOverlay": a rewarded video can be closed at once and pays when its countdown
// ("mediation.countdownSeconds") runs out; an interstitial can be closed once it has.
class MediationAds {
public:
    static constexpr const char* kRootName = "MediationAdOverlay";
    static constexpr const char* kClosePath = "MediationAdOverlay/Card/CloseButton";

    static void ValidateIntegration();
    // An empty key starts nothing (logged).
    static void Init(const std::string& appKey);
    static bool IsInitialized();

    static void LoadRewardedVideo();
    static bool IsRewardedVideoAvailable();
    static void ShowRewardedVideo();

    static void LoadInterstitial();
    static bool IsInterstitialReady();
    static void ShowInterstitial();

    enum class BannerSize { Banner, Large, Rectangle, Smart };
    enum class BannerPosition { Top, Bottom };
    static void LoadBanner(BannerSize size, BannerPosition position);
    static void DisplayBanner();
    static void HideBanner();
    static void DestroyBanner();
    static bool IsBannerLoaded();
    static bool IsBannerShowing();

    // How many loads of each kind were asked for since the start (tests, logs).
    static int RewardedLoadsAsked();
    static int InterstitialLoadsAsked();
    static int BannerLoadsAsked();

    static engine::Event<>& OnInitializationCompleted();
    static engine::Event<MediationAdInfo>& OnRewardedVideoAvailable();
    static engine::Event<>& OnRewardedVideoUnavailable();
    static engine::Event<MediationAdInfo>& OnRewardedVideoClosed();
    static engine::Event<MediationPlacement, MediationAdInfo>& OnRewardedVideoRewarded();
    static engine::Event<MediationAdInfo>& OnInterstitialReady();
    static engine::Event<MediationError>& OnInterstitialLoadFailed();
    static engine::Event<MediationAdInfo>& OnInterstitialClosed();
    static engine::Event<MediationAdInfo>& OnBannerLoaded();
    static engine::Event<MediationError>& OnBannerLoadFailed();
};

} // namespace sdk
