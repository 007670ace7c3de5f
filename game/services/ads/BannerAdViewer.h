#pragma once

#include "engine/routine/RoutineRunner.h"
#include "game/core/util/SingletonComponent.h"
#include "game/services/ads/AdInfo.h"
#include "game/services/ads/AdPlacements.h"

#include <memory>

namespace sdk {
class BannerView;
struct AdSize;
} // namespace sdk

namespace wobo {

// One banner unit: creates the network's banner view once the ad network has started, loads it and
// keeps it hidden until asked, reports its height, and reloads a fresh view 10 s after a failure
// (30 s when offline). The view's events are listened to once per view, however often it loads.
class BannerAdViewer : public SingletonComponent<BannerAdViewer> {
public:
    float BannerAdHeightInWorldUnits = 0.0f;
    float BannerAdHeightInPixels = 0.0f;
    AdInfo adData;
    engine::RoutineHandle adLoadRoutine;
    bool IsShowing = false;
    int adFailedRetryCounter = 0;

    AdLoadState State() const { return adLoadState; }
    bool IsAdLoaded() const;
    // The view held, or null (tests).
    sdk::BannerView* view() const { return bannerView_.get(); }
    // How many times handlers were put on views so far (tests).
    int subscriptions() const { return subscriptions_; }

    void Awake() override;
    void OnDestroy() override;

    void SetData(const AdInfo& data) { adData = data; }
    void LoadBannerAd();
    void DestroyAndReload();
    void DestroyAd();
    void SetAdVisibility(bool visible);
    // The view's width and height in pixels; zero without a view.
    engine::Vector2 GetBannerAdSize() const;

    // The network's size for an entry's banner size.
    static sdk::AdSize SizeFor(BannerAdSizeEnum size);

private:
    void CreateBannerView();
    void Load();
    void Subscribe(sdk::BannerView& view);

    AdLoadState adLoadState = AdLoadState::None;
    std::shared_ptr<sdk::BannerView> bannerView_;
    int subscriptions_ = 0;
};

} // namespace wobo
