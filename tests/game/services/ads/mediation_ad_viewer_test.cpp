/*
 * Covers the viewer that serves rewarded ads, interstitials and banners through the mediation
 * network, first on its own and then behind the handler. The network reports through static
 * events, so the viewer has to subscribe once, stay subscribed once when toggled and unsubscribe
 * when destroyed. Counters of requested loads show when it asks for the next ad. In the handler
 * test, an interstitial placeholder carries the visible state while this viewer does the loading.
 */
#include "tests/game/services/ads/AdsTest.h"

#include "game/services/ads/MediationAdViewer.h"
#include "sdk/analytics/AnalyticsClient.h"
#include "sdk/mediation/MediationAds.h"

#include <fstream>
#include <string>
#include <vector>

namespace wobo::test {
namespace {

class MediationAdViewerTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // Shortened so that the waits before an ad is closed, 0.6 s or until the reward arrives
        // within 1 s, outlast it.
        sdk::ServicesConfig::Get().Set("mediation.countdownSeconds", 0.5);
        SetOnline(true);
    }
    // A viewer of its own on a started mediation network.
    MediationAdViewer* MakeViewer() {
        // The network is started, and given a frame, before the viewer exists.
        sdk::MediationAds::Init("app-key");
        Step();
        return engine::GameObject::Create("Mediation_RewardedAdViewer")->AddComponent<MediationAdViewer>();
    }
    bool Close() { return engine().eventSystem().Click(sdk::MediationAds::kClosePath); }
    // How many analytics events of that name the client wrote.
    int EventsNamed(const std::string& name) const {
        int count = 0;
        std::ifstream in(sdk::AnalyticsClient::EventsFile());
        for (std::string line; std::getline(in, line);)
            count += line.find("\"" + name + "\"") != std::string::npos ? 1 : 0;
        return count;
    }
};

TEST_F(MediationAdViewerTest, TheNetworksEventsAreHeardOnceHoweverOftenTheViewerIsEnabled) {
    MediationAdViewer* viewer = MakeViewer();
    // Each round switches the viewer off and on. If every enabling added a subscription, one
    // reward would be heard four times, counting the first enabling.
    for (int i = 0; i < 3; ++i) {
        viewer->SetEnabled(false);
        viewer->SetEnabled(true);
    }
    ASSERT_TRUE(viewer->subscribed());
    int rewards = 0;
    viewer->OnRewardEarned.Add([&] { ++rewards; });
    std::vector<std::string> fullScreen;
    AdsHandler::AdShowEvent().Add([&] { fullScreen.push_back("show"); });
    AdsHandler::AdCloseEvent().Add([&] { fullScreen.push_back("close"); });

    viewer->LoadRewardedAd();
    ASSERT_TRUE(StepUntil([&] { return viewer->State() == AdLoadState::Loaded; }, 0.5));
    // Taken once the first ad is loaded, so the difference below holds only the loads that showing
    // and closing bring about.
    const int loadsBefore = sdk::MediationAds::RewardedLoadsAsked();
    ASSERT_TRUE(viewer->ShowRewardedAd());
    EXPECT_EQ(viewer->State(), AdLoadState::Showing);
    ASSERT_TRUE(StepUntil([&] { return rewards > 0; }, 1.0));
    ASSERT_TRUE(Close());
    StepSeconds(0.5);

    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(EventsNamed("MediationAd"), 1) << "one analytics event per reward";
    EXPECT_EQ(sdk::MediationAds::RewardedLoadsAsked() - loadsBefore, 2) << "one after the reward, one after the close";
    EXPECT_TRUE(fullScreen.empty()) << "this path does not mute the game";
    EXPECT_EQ(viewer->State(), AdLoadState::Loaded);

    // Gone, it hears nothing more.
    engine::Ref<MediationAdViewer> alive(viewer);
    engine::Destroy(viewer->gameObject());
    Step();
    ASSERT_FALSE(alive);
    // The events outlive the viewer, so a subscription left behind would call into a destroyed
    // object.
    EXPECT_EQ(sdk::MediationAds::OnRewardedVideoRewarded().Count(), 0);
    EXPECT_EQ(sdk::MediationAds::OnInterstitialLoadFailed().Count(), 0);
}

// Interstitials and banners run through the same steps: six failures in a row, one success, then a
// failure that must start the waits from the beginning.
TEST_F(MediationAdViewerTest, FailedInterstitialAndBannerLoadsBackOffAsTheInterstitialViewerDoes) {
    struct Case {
        const char* fillKey;
        // A member function pointer for the request and a plain one for the matching counter let
        // one loop body test both ad kinds.
        void (MediationAdViewer::*load)();
        int (*asked)();
    };
    for (const Case& c :
         {Case{"mediation.interstitial.fill", &MediationAdViewer::LoadInterstitialAd,
               &sdk::MediationAds::InterstitialLoadsAsked},
          Case{"mediation.banner.fill", &MediationAdViewer::LoadBannerAd, &sdk::MediationAds::BannerLoadsAsked}}) {
        SCOPED_TRACE(c.fillKey);
        sdk::ServicesConfig::Get().Set(c.fillKey, false);
        MediationAdViewer* viewer = MakeViewer();
        (viewer->*c.load)();
        // When each load was asked for, the first one included.
        std::vector<float> asks = {Now()};
        for (int frame = 0, seen = c.asked(); frame < 60 * 400; ++frame) {
            Step();
            if (c.asked() != seen) {
                seen = c.asked();
                asks.push_back(Now());
            }
        }
        const std::vector<float> gaps = {20, 40, 60, 80, 100};
        ASSERT_EQ(asks.size(), gaps.size() + 1) << "five retries, none after the sixth failure in a row";
        for (std::size_t i = 0; i < gaps.size(); ++i)
            EXPECT_NEAR(asks[i + 1] - asks[i], gaps[i], 0.1f) << "retry " << i + 1;

        // One that works clears the count: the next failure waits 20 s again.
        sdk::ServicesConfig::Get().Set(c.fillKey, true);
        (viewer->*c.load)();
        // Gives the load time to succeed before ads are withheld again; otherwise the failure
        // count would not be cleared.
        StepSeconds(0.2);
        sdk::ServicesConfig::Get().Set(c.fillKey, false);
        const int before = c.asked();
        (viewer->*c.load)();
        StepSeconds(19.5);
        // Only the new request itself so far, at 19.5 s. The retry appears by 20.5 s, which also
        // proves the reset, since a seventh failure in a row would schedule none.
        EXPECT_EQ(c.asked(), before + 1);
        StepSeconds(1);
        EXPECT_EQ(c.asked(), before + 2);
        engine::Destroy(viewer->gameObject());
        Step();
    }
}

TEST_F(MediationAdViewerTest, OnTheSecondPathTheInterstitialPlaceholderShowsUntilTheNetworkReportsTheClose) {
    sdk::ServicesConfig::Get().Set("ads.networkTestUrl", "http://127.0.0.1:9/");
    Registry().IsRemoteConfigInitialised = true;
    Registry().IsReady = true;
    Registry().IsCountryRussia = true;
    AdsHandler* handler = MakeHandler();
    // The switch and the key are set after the handler is made but before any frame is stepped, so
    // its flow finds both when it chooses the path.
    handler->MediationAds = true;
    handler->mediationAppKey = "app-key";
    ASSERT_TRUE(StepUntil([&] { return handler->mediationAdViewer.Get() != nullptr; }, 5.0));
    EXPECT_TRUE(handler->IsInitialized);
    MediationAdViewer* mediation = handler->mediationAdViewer.Get();
    ASSERT_TRUE(StepUntil([&] { return handler->IsInterstitialAdReady(AdPlacements::Default); }, 1.0))
        << "the viewer loads at start";
    ASSERT_TRUE(StepUntil([&] { return handler->IsRewardedAdReady(AdPlacements::Default); }, 1.0));

    InterstitialAdViewer* placeholder = nullptr;
    ASSERT_TRUE(handler->ShowInterstitialAd(AdPlacements::Default, placeholder));
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder, handler->interstitialAdViewers.at(AdPlacements::Mediation).Get());
    EXPECT_EQ(placeholder->State(), AdLoadState::Showing);
    // Past the 0.5 s countdown the placeholder still reports Showing, so the change seen later
    // comes from the close and not from time passing.
    StepSeconds(0.6);
    EXPECT_EQ(placeholder->State(), AdLoadState::Showing);
    const int loadsBefore = sdk::MediationAds::InterstitialLoadsAsked();
    ASSERT_TRUE(Close());
    StepSeconds(0.1);
    // Back to None instead of Loading: the placeholder does not load for itself, and the following
    // request is counted at the mediation network.
    EXPECT_EQ(placeholder->State(), AdLoadState::None);
    EXPECT_EQ(sdk::MediationAds::InterstitialLoadsAsked(), loadsBefore + 1) << "the next interstitial is asked for";

    RewardedAdViewer* viewer = nullptr;
    EXPECT_TRUE(handler->ShowRewardedAd(static_cast<AdPlacements>(3), viewer));
    // The pointers can be compared because the mediation viewer is itself a kind of rewarded
    // viewer, so callers need not know which path served them.
    EXPECT_EQ(viewer, mediation) << "every placement goes to the mediation viewer";
}

} // namespace
} // namespace wobo::test
