#pragma once

#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "game/core/util/DataAsset.h"
#include "game/services/ads/AdPlacements.h"
#include "game/services/ads/AdsPreferencesSO.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace sdk {
class ConsentForm;
struct FormError;
} // namespace sdk

namespace wobo {

class InterstitialAdViewer;

// The one entry point of advertising, kept across scene loads. At start it tests the network and,
// 3 s later, either runs the consent flow (online) or settles consent at once without ads and
// starts them, without asking, once the device reports a network. Requests go by placement.
// Rewarded ads, banners and the second ad path answer "no ad" on this platform.
class AdsHandler : public engine::Component {
public:
    static AdsHandler* Instance() { return instance_.Get(); }
    // Consent settled (with or without ads); a full-screen ad opened or closed.
    static engine::Event<>& OnConsentStatusSet();
    static engine::Event<>& AdShowEvent();
    static engine::Event<>& AdCloseEvent();

    // Limit of the waits for remote configuration, unless the services settings give one.
    static constexpr float kRemoteConfigWaitSeconds = 10.0f;

    DataAssetRef<AdsPreferencesSO> adData;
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

    // Makes this handler the single instance, kept across scene loads; a later one removes its object.
    // Runs on creation when selfInitialize is set; otherwise whoever owns the handler calls it, and the
    // start-up flow begins at the handler's start or at this call, whichever comes later.
    void Initialize();

    bool IsCountryRussia() const;
    bool ShowAdsForRussia() const { return IsCountryRussia() && MediationAds; }
    // True unless the device reports no network; then logs "No Internet Connection".
    static bool IsNetworkReachable();

    bool ShowInterstitialAd(AdPlacements placement, InterstitialAdViewer*& viewer);
    bool ShowInterstitialAd(InterstitialAdViewer*& viewer);
    bool IsInterstitialAdReady(AdPlacements placement);
    void LoadInterstitialAd(AdPlacements placement);
    // No rewarded viewer exists on this platform: never ready, nothing loads, nothing shows.
    bool IsRewardedAdReady(AdPlacements placement) const;
    void LoadRewardedAd(AdPlacements placement);
    bool ShowRewardedAd(AdPlacements placement);
    // Banners are never shown: these do nothing.
    void LoadBannerAd(AdPlacements placement);
    void DestroyBannerAd(AdPlacements placement);
    void ShowBannerAd(AdPlacements placement);
    void HideBannerAd(AdPlacements placement);
    float GetBannerHeightInUnits(AdPlacements placement) const;

    // The consent form kept after loading, or null.
    const std::shared_ptr<sdk::ConsentForm>& consentForm() const { return consentForm_; }

private:
    void StartFlow();
    engine::Routine CheckInternetConnection();
    engine::Routine DelayRoutine(float seconds);
    engine::Routine CheckConsentUpdate();
    engine::Routine WaitForInternetThenContinueChecking();
    engine::Routine CreateAdViewers();
    // Waits until remote configuration (and, when asked, the registry) is ready, at most the limit.
    engine::Routine WaitForRemoteConfig(bool registryToo);
    void CheckConsentStatus();
    void OnConsentInfoUpdated(const std::optional<sdk::FormError>& error);
    void LoadConsentForm();
    void OnLoadConsentForm(std::shared_ptr<sdk::ConsentForm> form, const std::optional<sdk::FormError>& error);
    void OnShowForm(const std::optional<sdk::FormError>& error);
    void LoadHomeScreen(bool withAds);
    void InitializeAd();
    // The live viewer of a placement; entries whose viewer is gone are dropped on the way.
    InterstitialAdViewer* FindInterstitialViewer(AdPlacements placement);

    bool started_ = false;
    bool flowStarted_ = false;
    bool networkTestDone_ = false;
    std::uint64_t networkTestRequest_ = 0;
    std::shared_ptr<sdk::ConsentForm> consentForm_;
    inline static engine::Ref<AdsHandler> instance_;
};

} // namespace wobo
