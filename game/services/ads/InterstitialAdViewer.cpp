#include "game/services/ads/InterstitialAdViewer.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "game/core/util/ComponentExtensions.h"
#include "game/services/ads/AdsHandler.h"

namespace wobo {

void InterstitialAdViewer::Awake() {
    if (InterstitialAdViewer* existing = Instance(); existing && existing != this) {
        engine::Destroy(gameObject());
        return;
    }
    SingletonComponent::Awake();
    // Under the ad handler it is kept with it; alone it keeps itself.
    if (!transform()->parent())
        engine::DontDestroyOnLoad(gameObject());
}

void InterstitialAdViewer::StartLoadingAd() {
    ComponentExtensions::WaitUntilAndInvoke(
        this, [] { return AdsHandler::Instance() && AdsHandler::Instance()->IsInitialized; },
        [self = engine::Ref<InterstitialAdViewer>(this)] {
            if (self)
                self->LoadInterstitialAd();
        });
}

void InterstitialAdViewer::LoadInterstitialAd() {
    if (adLoadState == AdLoadState::Loading || !AdsHandler::IsNetworkReachable())
        return;
    engine::Log::Info("Loading the interstitial ad.");
    adLoadState = AdLoadState::Loading;
    StartRoutine(LoadRoutine(2.0f));
}

void InterstitialAdViewer::LoadInterstitialAd(float delay) {
    if (adLoadState == AdLoadState::Loading || adLoadState == AdLoadState::Loaded || delay < 0.0f)
        return;
    engine::Log::Info("Loading the interstitial ad.");
    adLoadState = AdLoadState::Loading;
    StartRoutine(LoadRoutine(delay));
}

engine::Routine InterstitialAdViewer::LoadRoutine(float delay) {
    co_await engine::WaitSeconds{delay};
    // No advertising SDK here: the request fails as a load without fill would.
    adLoadState = AdLoadState::Failed;
    ++adFailedRetryCounter;
    engine::Log::Error("Interstitial ad failed to load an ad with error : no advertising SDK on this platform");
    LoadInterstitialAd(GetDelayForReloadingAfterFail());
}

bool InterstitialAdViewer::ShowInterstitialAd() {
    engine::Log::Info("Inside ShowInterstitialAd");
    switch (adLoadState) {
    case AdLoadState::None:
    case AdLoadState::Failed:
        engine::Log::Warning("Interstitial ad is not loaded yet. Loading Now!!");
        LoadInterstitialAd();
        return false;
    case AdLoadState::Loading:
        engine::Log::Warning("Interstitial ad is not ready yet.");
        return false;
    default:
        engine::Log::Warning("Interstitial ad is not ready yet.");
        return false;
    }
}

float InterstitialAdViewer::GetDelayForReloadingAfterFail() const {
    if (adFailedRetryCounter > 5)
        return kNoRetry;
    return adFailedRetryDelay * static_cast<float>(adFailedRetryCounter) * 2.0f;
}

} // namespace wobo
