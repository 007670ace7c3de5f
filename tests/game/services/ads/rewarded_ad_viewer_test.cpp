/*
 * Takes a rewarded ad viewer through loading, showing, paying and closing against a simulated ad
 * network whose countdown, unit and fill come from settings. Frames are stepped until a state is
 * reached, and the tests read the viewer's state, its failure counter, its reward subscriptions
 * and the log. Closing an ad normally starts the next load, so most tests go on to a second ad or
 * check that none is loaded. The network must be on and the ad service started before a viewer is
 * made.
 */
#include "tests/game/services/ads/AdsTest.h"

#include "engine/ui/EventSystem.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/ads/RewardedAd.h"

#include <string>
#include <vector>

namespace wobo::test {
namespace {

class RewardedAdViewerTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // Half a second of countdown lets an ad reach its reward inside the one-second limits the
        // tests give StepUntil.
        sdk::ServicesConfig::Get().Set("ads.rewarded.countdownSeconds", 0.5);
        sdk::ServicesConfig::Get().Set("ads.units.rewarded", "rewarded-from-settings");
    }
    // A viewer of its own, on a device with a network and a started ad network.
    RewardedAdViewer* MakeViewer() {
        SetOnline(true);
        sdk::MobileAds::Initialize(nullptr);
        Step();
        return engine::GameObject::Create("RewardedAdViewer")->AddComponent<RewardedAdViewer>();
    }
    RewardedAdViewer* LoadedViewer() {
        RewardedAdViewer* viewer = MakeViewer();
        viewer->LoadRewardedAd();
        // EXPECT is used because the ASSERT macros return without a value and so do not compile in
        // a function that returns a pointer.
        EXPECT_TRUE(StepUntil([&] { return viewer->IsAdLoaded(); }, 1.0));
        return viewer;
    }
    bool Close() { return engine().eventSystem().Click(sdk::RewardedAd::kClosePath); }
};

TEST_F(RewardedAdViewerTest, ARewardServesItsSubscribersOnceAndThenDropsThem) {
    RewardedAdViewer* viewer = LoadedViewer();
    EXPECT_EQ(viewer->requestedUnit(), "rewarded-from-settings");
    std::vector<std::string> heard;
    // Show and close are announced through AdsHandler and the reward through the viewer; one
    // shared list proves the order across both sources.
    AdsHandler::AdShowEvent().Add([&] { heard.push_back("show"); });
    AdsHandler::AdCloseEvent().Add([&] { heard.push_back("close"); });
    int rewards = 0;
    viewer->OnRewardEarned.Add([&] {
        ++rewards;
        heard.push_back("reward");
    });

    ASSERT_TRUE(viewer->ShowRewardedAd());
    EXPECT_EQ(viewer->State(), AdLoadState::Showing);
    ASSERT_TRUE(StepUntil([&] { return rewards > 0; }, 1.0)) << "watched to the end, it pays";
    EXPECT_EQ(viewer->State(), AdLoadState::Rewarded);
    EXPECT_EQ(viewer->OnRewardEarned.Count(), 0) << "each subscription serves one reward";
    EXPECT_TRUE(log.Contains("User has earned the reward. Reward type : star Reward amount : 1"));

    ASSERT_TRUE(Close());
    EXPECT_EQ(heard, (std::vector<std::string>{"show", "reward", "close"}));
    EXPECT_EQ(viewer->State(), AdLoadState::Loading) << "the next ad is asked for at once";
    // Nothing here asks for this load: the close itself started it.
    ASSERT_TRUE(StepUntil([&] { return viewer->IsAdLoaded(); }, 0.2));

    // The next ad's reward reaches nobody who subscribed before.
    ASSERT_TRUE(viewer->ShowRewardedAd());
    ASSERT_TRUE(StepUntil([&] { return viewer->State() == AdLoadState::Rewarded; }, 1.0));
    ASSERT_TRUE(Close());
    // The second ad did reach Rewarded, so a count still at 1 shows that the old subscription was
    // dropped and not that the payment failed.
    EXPECT_EQ(rewards, 1);
}

TEST_F(RewardedAdViewerTest, AnAdClosedBeforeItsEndPaysNothingAndItsSubscribersWaitForTheNextReward) {
    RewardedAdViewer* viewer = LoadedViewer();
    int rewards = 0;
    viewer->OnRewardEarned.Add([&] { ++rewards; });
    ASSERT_TRUE(viewer->ShowRewardedAd());
    Step();
    ASSERT_TRUE(Close()) << "a child can always leave a rewarded ad";
    // One second is longer than the countdown, so a reward wrongly left running would show up
    // here, and the next ad has time to load.
    StepSeconds(1);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(viewer->OnRewardEarned.Count(), 1);
    ASSERT_TRUE(viewer->IsAdLoaded());

    ASSERT_TRUE(viewer->ShowRewardedAd());
    ASSERT_TRUE(StepUntil([&] { return rewards > 0; }, 1.0));
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(viewer->OnRewardEarned.Count(), 0);
}

TEST_F(RewardedAdViewerTest, FailedLoadsBackOffTwentySecondsMoreEachTimeAndStopAfterTheSixth) {
    // With fill off each load fails, so the retries run without any success to reset the counter.
    sdk::ServicesConfig::Get().Set("ads.rewarded.fill", false);
    RewardedAdViewer* viewer = MakeViewer();
    const float start = Now();
    viewer->LoadRewardedAd();
    // When each failure came, from the first load.
    std::vector<float> failures;
    // At 60 frames a second this covers 700 seconds. The six failures need about 20 + 40 + 60 + 80
    // + 100 = 300, and the rest is silence in which a seventh attempt would be noticed.
    for (int frame = 0, seen = 0; frame < 60 * 700; ++frame) {
        Step();
        // A change of the counter marks a failure, so its time is known to within a frame.
        if (viewer->adFailedRetryCounter != seen) {
            seen = viewer->adFailedRetryCounter;
            failures.push_back(Now() - start);
        }
    }
    const std::vector<float> gaps = {20, 40, 60, 80, 100};
    // Six failures have five gaps between them, hence one more entry than gaps.
    ASSERT_EQ(failures.size(), gaps.size() + 1) << "no retry after the sixth failure in a row";
    for (std::size_t i = 0; i < gaps.size(); ++i)
        EXPECT_NEAR(failures[i + 1] - failures[i], gaps[i], 0.05f) << "after failure " << i + 1;
    EXPECT_EQ(viewer->State(), AdLoadState::Failed);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Rewarded ad(Default) failed to load an ad with error : "));
    // The delay is 20 seconds for each failure in a row, so the fifth gives 5 * 20 = 100.
    EXPECT_TRUE(log.Contains("Reward Ad Failed Retry Delay is increased to 100 secs as ad has failed consequently 5 "
                             "times"));
    EXPECT_TRUE(log.Contains("Reward Ad has failed 6 times. Ad Failed Retry Delay is set to -999f so that it will "
                             "never be called again"));

    // A show request starts one load again; its failure schedules nothing.
    EXPECT_FALSE(viewer->ShowRewardedAd());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Rewarded ad is not loaded yet. Loading Now!!"));
    // Three hundred seconds is well past the longest delay of 100, so a scheduled retry would have
    // pushed the counter beyond 7.
    StepSeconds(300);
    EXPECT_EQ(viewer->adFailedRetryCounter, 7);

    // A load that works resets the count.
    sdk::ServicesConfig::Get().Set("ads.rewarded.fill", true);
    viewer->LoadRewardedAd();
    StepSeconds(0.1);
    EXPECT_TRUE(viewer->IsAdLoaded());
    EXPECT_EQ(viewer->adFailedRetryCounter, 0);
}

TEST_F(RewardedAdViewerTest, OfflineAtTheCloseNoLoadStartsUntilTheNetworkIsBack) {
    RewardedAdViewer* viewer = LoadedViewer();
    ASSERT_TRUE(viewer->ShowRewardedAd());
    Step();
    // The network goes before the close, since the close is what would start the next load.
    SetOnline(false);
    ASSERT_TRUE(Close());
    EXPECT_EQ(viewer->State(), AdLoadState::None);
    StepSeconds(5);
    EXPECT_EQ(viewer->State(), AdLoadState::None);
    // Cleared so that the warning found below can only come from the show request that follows.
    log.Clear();
    EXPECT_FALSE(viewer->ShowRewardedAd());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No Internet Connection"));
    EXPECT_EQ(viewer->State(), AdLoadState::None);
    SetOnline(true);
    // Still false, as there is no ad to show yet, but with the network back the request starts a
    // load.
    EXPECT_FALSE(viewer->ShowRewardedAd());
    EXPECT_EQ(viewer->State(), AdLoadState::Loading);
}

} // namespace
} // namespace wobo::test
