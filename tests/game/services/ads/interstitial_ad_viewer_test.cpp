/*
 * Checks the interstitial viewer's life cycle against stepped time: request, load, show, close and
 * load again. A first load waits 2 s before it reaches the network, the load after a close waits 5
 * s, and failures wait longer each time until retries stop. A show request doubles as a load
 * request when no usable ad is held. Fill, expiry and unit ids come from settings and preferences,
 * so each outcome can be forced.
 */
#include "tests/game/services/ads/AdsTest.h"

#include "engine/ui/EventSystem.h"
#include "sdk/ads/AdOverlay.h"
#include "sdk/ads/MobileAds.h"

#include <string>
#include <vector>

namespace wobo::test {
namespace {

class InterstitialAdViewerTest : public AdsTest {
protected:
    // A viewer of its own, on a device with a network and a started ad network.
    InterstitialAdViewer* MakeViewer(bool startNetwork = true) {
        // Leaves the device online, so a test that wants it offline must change that after this
        // call.
        SetOnline(true);
        if (startNetwork) {
            sdk::MobileAds::Initialize(nullptr);
            Step();
        }
        return engine::GameObject::Create("InterstitialAdViewer")->AddComponent<InterstitialAdViewer>();
    }
    bool Click(const std::string& path, std::string* why = nullptr) { return engine().eventSystem().Click(path, why); }
};

// The failures are expected at about 2, 22, 62, 122, 202 and 302 s. The first includes the 2 s
// load wait; the retries follow their growing delay alone, without another 2 s on top.
TEST_F(InterstitialAdViewerTest, FailedLoadsBackOffTwentySecondsMoreEachTimeAndStopAfterTheSixth) {
    sdk::ServicesConfig::Get().Set("ads.fill", false);
    InterstitialAdViewer* viewer = MakeViewer();
    const float start = Now();
    viewer->LoadInterstitialAd();

    // The times of the failures, read off the engine's clock frame by frame.
    std::vector<float> failures;
    int seen = 0;
    for (int frame = 0; frame < 60 * 700; ++frame) {
        Step();
        // With ads withheld no load can succeed and reset the counter, so each change marks one
        // failure.
        if (viewer->adFailedRetryCounter != seen) {
            seen = viewer->adFailedRetryCounter;
            failures.push_back(Now() - start);
        }
    }
    ASSERT_EQ(failures.size(), 6u) << "no retry after the sixth failure in a row";
    EXPECT_NEAR(failures[0], 2.0f, 0.05f);
    // After failure i the wait is 20 * i seconds, from 20 s after the first to 100 s after the
    // fifth.
    for (std::size_t i = 1; i < failures.size(); ++i)
        EXPECT_NEAR(failures[i] - failures[i - 1], 20.0f * static_cast<float>(i), 0.05f) << "after failure " << i;
    EXPECT_EQ(viewer->State(), AdLoadState::Failed);
    EXPECT_EQ(viewer->GetDelayForReloadingAfterFail(), InterstitialAdViewer::kNoRetry);

    // A show request starts exactly one load again, whose failure schedules nothing.
    EXPECT_FALSE(viewer->ShowInterstitialAd());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Interstitial ad is not loaded yet. Loading Now!!"));
    // Just past the 2 s load wait, so the requested load has failed and raised the count from 6 to
    // 7.
    StepSeconds(2.1);
    EXPECT_EQ(viewer->adFailedRetryCounter, 7);
    // Three times the longest retry delay seen above, so a retry scheduled by the seventh failure
    // would have shown itself.
    StepSeconds(300);
    EXPECT_EQ(viewer->adFailedRetryCounter, 7);
    EXPECT_EQ(viewer->State(), AdLoadState::Failed);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Interstitial ad failed to load an ad with error : "));
}

TEST_F(InterstitialAdViewerTest, ALoadThatWorksResetsTheFailureCount) {
    sdk::ServicesConfig::Get().Set("ads.fill", false);
    InterstitialAdViewer* viewer = MakeViewer();
    viewer->LoadInterstitialAd();
    // Reaches 22.2 s, just after the second failure at 22 s. The next attempt is due 40 s later,
    // at 62 s.
    StepSeconds(2.1 + 20.1);
    ASSERT_EQ(viewer->adFailedRetryCounter, 2);
    // Changed while the retry is pending, so the retry itself picks up the new setting and
    // succeeds without another request.
    sdk::ServicesConfig::Get().Set("ads.fill", true);
    StepSeconds(40.1);
    EXPECT_TRUE(viewer->IsAdLoaded());
    EXPECT_EQ(viewer->adFailedRetryCounter, 0);
    EXPECT_TRUE(log.Contains("Interstitial ad loaded with response : "));
}

TEST_F(InterstitialAdViewerTest, AShowRequestWithoutAnAdStartsALoadOnlyWhenThereIsANetwork) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        log.Clear();
        InterstitialAdViewer* viewer = MakeViewer(false);
        // Must follow MakeViewer, which switches the network on; the other way round the offline
        // case would run online.
        SetOnline(online);
        EXPECT_FALSE(viewer->ShowInterstitialAd());
        EXPECT_EQ(viewer->State(), online ? AdLoadState::Loading : AdLoadState::None);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "No Internet Connection"), !online);
        // The load waits its 2 s before it asks the network.
        StepSeconds(1.9);
        // The requested unit stays empty until the network is really asked, so it tells a load
        // that is still waiting from one that has gone out.
        EXPECT_TRUE(viewer->requestedUnit().empty());
        StepSeconds(0.2);
        EXPECT_EQ(viewer->requestedUnit().empty(), !online);
        engine::Destroy(viewer->gameObject());
        Step();
    }
}

// The cases show the precedence: the test switch wins even over a given id, a given id wins over
// the settings, and the settings are used only when the id is empty.
TEST_F(InterstitialAdViewerTest, TheUnitRequestedFollowsTheTestSwitchThenTheEntryThenTheSettings) {
    struct Case {
        bool useTestAds;
        std::string id;
        std::string requested;
    };
    MakeHandler({}, false);
    for (const Case& c : {Case{false, "unit-x", "unit-x"}, Case{false, "", "unit-from-settings"},
                          Case{true, "unit-x", "sim-test-interstitial"}}) {
        SCOPED_TRACE(c.requested);
        // The preferences are shared by all rounds, so the switch is set again before each viewer
        // loads.
        preferences->useTestAds = c.useTestAds;
        InterstitialAdViewer* viewer = MakeViewer();
        viewer->SetData(Entry(AdPlacements::Default, c.id));
        viewer->LoadInterstitialAd();
        StepSeconds(2.1);
        EXPECT_EQ(viewer->requestedUnit(), c.requested);
        EXPECT_TRUE(viewer->IsAdLoaded());
        engine::Destroy(viewer->gameObject());
        Step();
    }
}

// The events are recorded in order together with the viewer's state, because listeners of the
// close event depend on when the state changes, not just on the event arriving.
TEST_F(InterstitialAdViewerTest, AShownAdRaisesShowAndCloseAndTheNextLoadGoesOutFiveSecondsAfterTheClose) {
    InterstitialAdViewer* viewer = MakeViewer();
    viewer->LoadInterstitialAd();
    ASSERT_TRUE(StepUntil([&] { return viewer->IsAdLoaded(); }, 3.0));

    std::vector<std::string> events;
    AdsHandler::AdShowEvent().Add([&] { events.push_back("show"); });
    AdsHandler::AdCloseEvent().Add([&] {
        // Reads the state inside the callback: the close must be announced while the viewer still
        // reports Showing, before the next load begins.
        events.push_back(std::string("close while ") + (viewer->State() == AdLoadState::Showing ? "showing" : "not"));
    });
    ASSERT_TRUE(viewer->ShowInterstitialAd());
    EXPECT_EQ(viewer->State(), AdLoadState::Showing);
    EXPECT_FALSE(viewer->ShowInterstitialAd()) << "the ad on screen is not shown twice";
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"show"});
    EXPECT_TRUE(log.Contains("Interstitial ad paid 1 USD."));
    EXPECT_TRUE(log.Contains("Interstitial ad recorded an impression."));
    ASSERT_TRUE(Click("InterstitialAdOverlay/Card"));
    EXPECT_TRUE(log.Contains("Interstitial ad was clicked."));

    StepSeconds(0.6);
    EXPECT_EQ(viewer->State(), AdLoadState::Showing) << "it stays up until closed";
    std::string why;
    ASSERT_TRUE(Click(sdk::AdOverlay::kClosePath, &why)) << why;
    EXPECT_EQ(events, (std::vector<std::string>{"show", "close while showing"}));
    EXPECT_EQ(viewer->State(), AdLoadState::Loading) << "none, then at once loading with a 5 s wait";
    const float closedAt = Now();
    ASSERT_TRUE(StepUntil([&] { return viewer->IsAdLoaded(); }, 6.0));
    // The 5 s replaces the usual 2 s load wait and is not added to it; together they would give 7
    // s.
    EXPECT_NEAR(Now() - closedAt, 5.0f, 0.05f);
}

// The ad expires after 1 s and is first requested 1.5 s after loading. The viewer still holds it
// as loaded, so the refusal is discovered only at the show call, which must then discard it and
// reload.
TEST_F(InterstitialAdViewerTest, AnAdTheNetworkWillNoLongerShowIsDroppedAndAFreshOneLoaded) {
    sdk::ServicesConfig::Get().Set("ads.interstitial.expirySeconds", 1.0);
    InterstitialAdViewer* viewer = MakeViewer();
    viewer->LoadInterstitialAd();
    ASSERT_TRUE(StepUntil([&] { return viewer->IsAdLoaded(); }, 3.0));
    StepSeconds(1.5);
    EXPECT_FALSE(viewer->ShowInterstitialAd());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Interstitial ad is not ready yet."));
    EXPECT_EQ(engine::EventSystem::FindActiveByPath("InterstitialAdOverlay"), nullptr);
    EXPECT_EQ(viewer->State(), AdLoadState::Loading);
    // Allows for the 2 s load wait. The second show follows as soon as the load is done, well
    // inside the new ad's 1 s lifetime.
    ASSERT_TRUE(StepUntil([&] { return viewer->IsAdLoaded(); }, 2.2));
    EXPECT_TRUE(viewer->ShowInterstitialAd());
}

} // namespace
} // namespace wobo::test
