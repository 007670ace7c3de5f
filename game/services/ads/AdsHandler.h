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

class BannerAdViewer;
class InterstitialAdViewer;
class MediationAdViewer;
class RewardedAdViewer;

// The one entry point of advertising, kept across scene loads. At start it tests the network and,
// 3 s later, either runs the consent flow (online) or settles consent at once without ads and
// starts them, without asking, once the device reports a network. Requests go by placement; on the
// second ad path (the remote country switch and MediationAds both set) every request goes to the
// mediation viewer. Banners are never shown: a placement that registers a banner viewer can load it.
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
    std::map<AdPlacements, engine::Ref<RewardedAdViewer>> rewardedAdViewers;
    std::map<AdPlacements, engine::Ref<BannerAdViewer>> bannerAdViewers;
    engine::Ref<MediationAdViewer> mediationAdViewer;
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
    bool IsRewardedAdReady(AdPlacements placement);
    void LoadRewardedAd(AdPlacements placement);
    // The viewer found is handed out even when nothing is shown; a caller that got true subscribes to
    // its OnRewardEarned.
    bool ShowRewardedAd(AdPlacements placement, RewardedAdViewer*& viewer);
    // Forwarded to the placement's banner viewer, when one is registered.
    void LoadBannerAd(AdPlacements placement);
    void DestroyBannerAd(AdPlacements placement);
    // Banners are never shown: these do nothing.
    void ShowBannerAd(AdPlacements placement);
    void HideBannerAd(AdPlacements placement);
    // A placement that wants a banner registers its viewer; the first one registered stays.
    void RegisterBannerAdViewer(AdPlacements placement, BannerAdViewer* viewer);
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
    RewardedAdViewer* FindRewardedViewer(AdPlacements placement);
    BannerAdViewer* FindBannerViewer(AdPlacements placement) const;
    // The mediation viewer while the second ad path is active, else null.
    MediationAdViewer* Mediation() const;

    bool started_ = false;
    bool flowStarted_ = false;
    bool networkTestDone_ = false;
    std::uint64_t networkTestRequest_ = 0;
    std::shared_ptr<sdk::ConsentForm> consentForm_;
    inline static engine::Ref<AdsHandler> instance_;
};

} // namespace wobo
