/*
 * Drives a banner viewer through loading, showing, failing and reloading, and reads the result
 * from its state, its view and the log. A load request starts a wait that ends when the handler's
 * IsInitialized is set, so the tests control that flag by hand to hold a load back or let it
 * through. The viewer made here stands alone; the handler knows it only after it has been
 * registered.
 */
#include "tests/game/services/ads/AdsTest.h"

#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/services/ads/BannerAdViewer.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/MobileAds.h"

#include <algorithm>
#include <string>

namespace wobo::test {
namespace {

class BannerAdViewerTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        SetOnline(true);
        // The ad network itself is running in every test, but the handler, made without entries,
        // still counts as not initialised. That flag is the one thing a load is left waiting for.
        sdk::MobileAds::Initialize(nullptr);
        handler = MakeHandler({});
        Step();
    }
    BannerAdViewer* MakeViewer() {
        AdInfo entry = Entry(AdPlacements::Default, "banner-unit");
        entry.adType = AdType::Banner;
        entry.adPosition = static_cast<int>(sdk::AdPosition::Bottom);
        BannerAdViewer* viewer = engine::GameObject::Create("BannerAdViewer")->AddComponent<BannerAdViewer>();
        viewer->SetData(entry);
        return viewer;
    }
    // Counts log entries containing the fragment, not occurrences, so the difference between two
    // calls is the number of new matching messages.
    int Lines(const std::string& fragment) const {
        return static_cast<int>(std::count_if(log.entries().begin(), log.entries().end(), [&](const auto& e) {
            return e.message.find(fragment) != std::string::npos;
        }));
    }
    AdsHandler* handler = nullptr;
};

TEST_F(BannerAdViewerTest, ALoadWaitsForTheAdNetworkAndTheBannerStaysHiddenUntilAsked) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    cameraObject->AddComponent<engine::Camera>()->orthographicSize = 5.0f;
    BannerAdViewer* viewer = MakeViewer();
    handler->RegisterBannerAdViewer(AdPlacements::Default, viewer);
    handler->LoadBannerAd(AdPlacements::Default);
    StepSeconds(1);
    EXPECT_EQ(viewer->view(), nullptr) << "nothing before the ad network has started";

    // Set by hand to release the waiting load, which then has half a second to finish.
    handler->IsInitialized = true;
    ASSERT_TRUE(StepUntil([&] { return viewer->IsAdLoaded(); }, 0.5));
    EXPECT_EQ(viewer->view()->adUnitId(), "banner-unit");
    EXPECT_FALSE(viewer->IsShowing);
    EXPECT_FALSE(viewer->view()->isVisible());
    EXPECT_EQ(engine::EventSystem::FindActiveByPath(sdk::BannerView::kRootName), nullptr);
    EXPECT_FLOAT_EQ(viewer->BannerAdHeightInPixels, 50.0f);
    // Twice the orthographic size is the visible height, so 50 of 720 pixels become 10 * 50 / 720,
    // about 0.694 units.
    EXPECT_FLOAT_EQ(viewer->BannerAdHeightInWorldUnits, 2.0f * 5.0f * 50.0f / 720.0f);
    // With a registered viewer the handler reports the real banner's height, not the fixed 150
    // pixels it uses without one.
    EXPECT_FLOAT_EQ(handler->GetBannerHeightInUnits(AdPlacements::Default), viewer->BannerAdHeightInWorldUnits);
    EXPECT_TRUE(log.Contains("Banner view loaded an ad with response : "));

    // The handler still shows nothing; the viewer itself can.
    handler->ShowBannerAd(AdPlacements::Default);
    EXPECT_FALSE(viewer->IsShowing);
    viewer->SetAdVisibility(true);
    EXPECT_NE(engine::EventSystem::FindActiveByPath(sdk::BannerView::kRootName), nullptr);
    EXPECT_TRUE(log.Contains("Banner view recorded an impression."));
    handler->DestroyBannerAd(AdPlacements::Default);
    EXPECT_EQ(viewer->view(), nullptr);
    EXPECT_TRUE(log.Contains("Destroying banner ad."));
}

TEST_F(BannerAdViewerTest, AViewLoadedAgainKeepsTheOneSetOfHandlersItHas) {
    handler->IsInitialized = true;
    BannerAdViewer* viewer = MakeViewer();
    // If every load added its own handlers, the loaded lines would total 1, 3 and 6 after the
    // three rounds instead of 1, 2 and 3.
    for (int load = 1; load <= 3; ++load) {
        viewer->LoadBannerAd();
        StepSeconds(0.1);
        EXPECT_EQ(Lines("Banner view loaded an ad with response : "), load) << "one answer heard once, load " << load;
    }
    EXPECT_EQ(viewer->view()->loadsAsked(), 3);
    EXPECT_EQ(viewer->subscriptions(), 1);
}

// Both waits are checked from either side. Online, no new view exists at 9.8 s and one does at
// 10.3 s; offline, the same holds at 29.8 s and 30.3 s.
TEST_F(BannerAdViewerTest, AFailedBannerComesBackAsAFreshViewTenSecondsLaterOrThirtyWhenOffline) {
    handler->IsInitialized = true;
    struct Case {
        bool online;
        double wait;
    };
    for (const Case c : {Case{true, 10.0}, Case{false, 30.0}}) {
        SCOPED_TRACE(c.online ? "online" : "offline");
        sdk::ServicesConfig::Get().Set("ads.banner.fill", false);
        SetOnline(c.online);
        log.Clear();
        BannerAdViewer* viewer = MakeViewer();
        viewer->LoadBannerAd();
        StepSeconds(0.1);
        EXPECT_EQ(viewer->State(), c.online ? AdLoadState::Failed : AdLoadState::None);
        // A baseline instead of a fixed number, because the two cases need not have created the
        // same number of views by now.
        const int created = Lines("Creating banner view");
        StepSeconds(c.wait - 0.3);
        EXPECT_EQ(Lines("Creating banner view"), created);
        StepSeconds(0.5);
        EXPECT_EQ(Lines("Creating banner view"), created + 1);
        if (c.online) {
            EXPECT_EQ(Lines("Destroying banner ad."), 1) << "the failed view goes, a fresh one takes its place";
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Banner view failed to load an ad with error : "));
            // Two failures: the first view's and that of its replacement, since ads are still
            // withheld when the retry goes out.
            EXPECT_EQ(viewer->adFailedRetryCounter, 2);
        }
        // Removing the viewer ends its pending retry, which could otherwise add lines to the next
        // case's log counts.
        engine::Destroy(viewer->gameObject());
        Step();
    }
}

TEST_F(BannerAdViewerTest, DestroyAndReloadWhileAWaitIsPendingTakesItsPlace) {
    BannerAdViewer* viewer = MakeViewer();
    viewer->LoadBannerAd();
    // Keeps the handle of the first wait, because DestroyAndReload stores a new one in the same
    // field.
    const engine::RoutineHandle first = viewer->adLoadRoutine;
    viewer->DestroyAndReload();
    EXPECT_FALSE(viewer->IsRunning(first));
    EXPECT_TRUE(viewer->IsRunning(viewer->adLoadRoutine));
    handler->IsInitialized = true;
    StepSeconds(0.2);
    // Both waits would be released by the same flag, so a surviving first one would show as a
    // second created view and a second load.
    EXPECT_EQ(Lines("Creating banner view"), 1);
    EXPECT_EQ(Lines("Loading banner ad."), 1);
    EXPECT_TRUE(viewer->IsAdLoaded());
}

} // namespace
} // namespace wobo::test
