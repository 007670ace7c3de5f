/*
 * Takes a banner view through a cycle: wait until the ad handler is initialized, create the view,
 * load it hidden, and start over after trouble. LoadBannerAd and DestroyAndReload both end in
 * Load, but the second replaces the view first. From there the view's own events take over: a
 * success stores the height in pixels and world units, a failure schedules DestroyAndReload.
 * Delayed callbacks hold a Ref and test it, because the viewer may be gone when they run.
 */
#include "game/services/ads/BannerAdViewer.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/core/util/ComponentExtensions.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/ads/AdsPreferencesSO.h"
#include "sdk/ServicesConfig.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/MobileAds.h"

namespace wobo {

namespace {
constexpr float kRetryAfterFailure = 10.0f;
constexpr float kRetryOffline = 30.0f;

bool AdsStarted() {
    return AdsHandler::Instance() && AdsHandler::Instance()->IsInitialized;
}
} // namespace

sdk::AdSize BannerAdViewer::SizeFor(BannerAdSizeEnum size) {
    switch (size) {
    case BannerAdSizeEnum::Banner:
        return sdk::AdSize::Banner();
    case BannerAdSizeEnum::MediumRectangle:
        return sdk::AdSize::MediumRectangle();
    case BannerAdSizeEnum::LeaderBoard:
        return sdk::AdSize::Leaderboard();
    case BannerAdSizeEnum::AdaptiveBanner:
        return sdk::AdSize::AnchoredAdaptiveFullWidth();
    }
    // The switch has no default, so this is reached by a number outside the enum, which a cast can
    // produce; such an entry gets the standard banner size.
    engine::Log::Error("Ad Size Not Proper");
    return sdk::AdSize::Banner();
}

void BannerAdViewer::Awake() {
    SingletonComponent::Awake();
    // A viewer under a parent shares the parent's lifetime, so just a root object is kept across
    // scene loads here.
    if (!transform()->parent())
        engine::DontDestroyOnLoad(gameObject());
}

void BannerAdViewer::OnDestroy() {
    // Handlers on the view hold a plain pointer to this viewer, so the view is given up before the
    // viewer goes.
    DestroyAd();
    SingletonComponent::OnDestroy();
}

bool BannerAdViewer::IsAdLoaded() const {
    // Both tests are needed: DestroyAd leaves adLoadState as it was, so the state can still read
    // Loaded when no view is held.
    return bannerView_ && adLoadState == AdLoadState::Loaded;
}

void BannerAdViewer::LoadBannerAd() {
    adLoadRoutine =
        ComponentExtensions::WaitUntilAndInvoke(this, AdsStarted, [self = engine::Ref<BannerAdViewer>(this)] {
            if (self)
                self->Load();
        });
}

void BannerAdViewer::DestroyAndReload() {
    // Cancels a wait that is still pending, so that it and the new one do not both load.
    if (adLoadRoutine)
        StopRoutine(adLoadRoutine);
    adLoadRoutine =
        ComponentExtensions::WaitUntilAndInvoke(this, AdsStarted, [self = engine::Ref<BannerAdViewer>(this)] {
            if (!self)
                return;
            self->DestroyAd();
            self->CreateBannerView();
            self->Load();
        });
}

void BannerAdViewer::DestroyAd() {
    if (!bannerView_)
        return;
    engine::Log::Info("Destroying banner ad.");
    bannerView_->Destroy();
    bannerView_.reset();
}

void BannerAdViewer::SetAdVisibility(bool visible) {
    // A request made without a view is dropped: IsShowing keeps its value, and a view created
    // later still starts hidden.
    if (!bannerView_)
        return;
    if (visible)
        bannerView_->Show();
    else
        bannerView_->Hide();
    IsShowing = visible;
}

engine::Vector2 BannerAdViewer::GetBannerAdSize() const {
    if (!bannerView_)
        return {0.0f, 0.0f};
    return {bannerView_->GetWidthInPixels(), bannerView_->GetHeightInPixels()};
}

void BannerAdViewer::CreateBannerView() {
    engine::Log::Info("Creating banner view");
    DestroyAd();
    AdsHandler* handler = AdsHandler::Instance();
    std::shared_ptr<AdsPreferencesSO> preferences = handler ? handler->adData.Get() : nullptr;
    std::string unit = adData.AdID();
    // Test units win over everything, then comes the entry's own id, and the services settings are
    // used when that id is empty.
    if (preferences && preferences->useTestAds)
        unit = sdk::MobileAds::TestUnit(sdk::AdFormat::Banner);
    else if (unit.empty())
        unit = sdk::ServicesConfig::Get().String("ads.units.banner");
    // The cast carries the plain number over, so the position values in AdInfo must stay numbered
    // like those of sdk::AdPosition.
    bannerView_ = std::make_shared<sdk::BannerView>(unit, SizeFor(adData.bannerAdSize),
                                                    static_cast<sdk::AdPosition>(adData.adPosition));
    // Once per view: a view loaded again keeps the handlers it has.
    Subscribe(*bannerView_);
}

void BannerAdViewer::Load() {
    if (!AdsHandler::IsNetworkReachable()) {
        // Offline, no view is created or loaded; the whole cycle is tried again later, including
        // the wait for the ad handler.
        Invoke(
            [self = engine::Ref<BannerAdViewer>(this)] {
                if (self)
                    self->DestroyAndReload();
            },
            kRetryOffline);
        return;
    }
    if (!bannerView_)
        CreateBannerView();
    engine::Log::Info("Loading banner ad.");
    bannerView_->LoadAd(sdk::AdRequest{});
    // Hidden straight after the request, so a finished load does not put the banner on screen
    // until SetAdVisibility(true).
    bannerView_->Hide();
    IsShowing = false;
    adLoadRoutine = {};
}

void BannerAdViewer::Subscribe(sdk::BannerView& view) {
    ++subscriptions_;
    view.OnBannerAdLoaded.Add(this, [this] {
        adLoadState = AdLoadState::Loaded;
        adFailedRetryCounter = 0;
        sdk::BannerView* current = bannerView_.get();
        BannerAdHeightInPixels = current ? current->GetHeightInPixels() : 0.0f;
        const int screenHeight = engine::Screen::height();
        engine::Camera* camera = engine::Camera::main();
        // An orthographic camera shows twice its orthographicSize in height, so pixels scale by
        // that over the screen height. With size 5, a 150 pixel banner on a 1500 pixel screen
        // gives 2 * 5 * 150 / 1500 = 1 world unit. Without a main camera or a screen height the
        // result is 0.
        BannerAdHeightInWorldUnits =
            camera && screenHeight > 0
                ? 2.0f * camera->orthographicSize * BannerAdHeightInPixels / static_cast<float>(screenHeight)
                : 0.0f;
        engine::Log::Info("Banner view loaded an ad with response : " +
                          (current ? current->GetResponseInfo() : std::string()));
    });
    view.OnBannerAdLoadFailed.Add(this, [this](sdk::LoadAdError error) {
        adLoadState = AdLoadState::Failed;
        // The counter does not change the delay here: each failure waits the same time, with no
        // limit on attempts.
        ++adFailedRetryCounter;
        engine::Log::Error("Banner view failed to load an ad with error : " + error.ToString());
        Invoke(
            [self = engine::Ref<BannerAdViewer>(this)] {
                if (self)
                    self->DestroyAndReload();
            },
            kRetryAfterFailure);
    });
    view.OnAdPaid.Add(this, [](sdk::AdValue value) {
        engine::Log::Info("Banner view paid " + std::to_string(value.Value()) + " " + value.currencyCode + ".");
    });
    view.OnAdImpressionRecorded.Add(this, [] { engine::Log::Info("Banner view recorded an impression."); });
    view.OnAdClicked.Add(this, [] { engine::Log::Info("Banner view was clicked."); });
    view.OnAdFullScreenContentOpened.Add(this, [] { engine::Log::Info("Banner view full screen content opened."); });
    view.OnAdFullScreenContentClosed.Add(this, [] { engine::Log::Info("Banner view full screen content closed."); });
}

} // namespace wobo
