#pragma once

#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "game/services/ads/AdPlacements.h"

#include <map>
#include <string>

namespace wobo {

class InterstitialAdViewer;

// The ad entry point. This platform has neither an advertising SDK nor a network test yet:
// the start-up takes the offline branch, settles consent without ads at 3 s, and no ad is
// ever shown. Requests answer as they would with no ad ready.
class AdsHandler : public engine::Component {
public:
    static AdsHandler* Instance() { return instance_.Get(); }
    // Consent settled (with or without ads); a full-screen ad opened or closed.
    static engine::Event<>& OnConsentStatusSet();
    static engine::Event<>& AdShowEvent();
    static engine::Event<>& AdCloseEvent();

    bool isChildDirected = true;
    bool selfInitialize = true;
    bool MediationAds = false;
    std::string mediationAppKey;
    bool IsInitialized = false;
    bool hasInternet = false;
    std::map<AdPlacements, engine::Ref<InterstitialAdViewer>> interstitialAdViewers;
    float defaultBannerHeightInUnits = 0.0f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool IsCountryRussia() const;
    bool ShowAdsForRussia() const { return IsCountryRussia() && MediationAds; }
    // True unless the device reports no network; then logs "No Internet Connection".
    static bool IsNetworkReachable();

    bool ShowInterstitialAd(AdPlacements placement, InterstitialAdViewer*& viewer);
    bool ShowInterstitialAd(InterstitialAdViewer*& viewer);
    bool IsInterstitialAdReady(AdPlacements placement) const;
    void LoadInterstitialAd(AdPlacements placement);
    // Banners are never shown: these do nothing.
    void ShowBannerAd(AdPlacements placement);
    void HideBannerAd(AdPlacements placement);
    float GetBannerHeightInUnits(AdPlacements placement) const;

private:
    void Initialize();
    engine::Routine CheckInternetConnection();
    engine::Routine DelayRoutine(float seconds);
    engine::Routine WaitForInternetThenContinueChecking();
    void LoadHomeScreen(bool withAds);
    void InitializeAd();

    bool networkTestDone_ = false;
    inline static engine::Ref<AdsHandler> instance_;
};

} // namespace wobo
