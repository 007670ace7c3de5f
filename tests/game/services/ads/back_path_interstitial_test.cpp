/*
 * Plays the back action from a room twice, before and at the moment an interstitial is due, and
 * checks how the ad, the scene load and the schedule affect one another. An ad must first be
 * loaded and the timer reset at a known clock time, so that both moments can be set exactly. When
 * due, the ad holds the load open until it is closed.
 */
#include "tests/game/services/ads/AdsTest.h"

#include "engine/ui/EventSystem.h"
#include "sdk/ads/AdOverlay.h"

#include <string>

namespace wobo::test {
namespace {

class BackPathInterstitialTest : public AdsTest {};

TEST_F(BackPathInterstitialTest, BackShowsTheDueInterstitialOverTheLoadAndRestartsTheScheduleWhenItCloses) {
    AdsHandler* handler = MakeHandler();
    Registry().IsRemoteConfigInitialised = true;
    SetOnline(true);
    ASSERT_TRUE(StepUntil([&] { return handler->IsInterstitialAdReady(AdPlacements::Default); }, 8.0));
    InterstitialAdViewer* viewer = handler->interstitialAdViewers.at(AdPlacements::Default).Get();

    manager->ChangeStack(std::vector<std::string>{"HomeScreen"});
    ASSERT_TRUE(LoadAndWait("Room"));
    const engine::DateTime start{2024, 5, 1, 10, 0, 0};
    engine().clock().SetNow(start);
    GameManager::ResetInterstitialAdTimer();

    // Not due yet: back goes straight home and nothing is shown.
    manager->OnBack();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(ActiveScene(), "HomeScreen");
    EXPECT_EQ(viewer->State(), AdLoadState::Loaded);

    ASSERT_TRUE(LoadAndWait("Room"));
    // Exactly one interval after the reset, so the due time itself must already count as due.
    engine().clock().SetNow(start.AddSeconds(manager->interstitialInterval));
    manager->OnBack();
    Step(30);
    EXPECT_EQ(viewer->State(), AdLoadState::Showing);
    EXPECT_TRUE(builder->isLoading) << "the load waits while the ad is up";
    EXPECT_EQ(ActiveScene(), "Room");
    ASSERT_NE(engine::EventSystem::FindActiveByPath(sdk::AdOverlay::kClosePath), nullptr);

    StepSeconds(1);
    std::string why;
    ASSERT_TRUE(engine().eventSystem().Click(sdk::AdOverlay::kClosePath, &why)) << why;
    const engine::DateTime closedAt = engine::Time::Now();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(ActiveScene(), "HomeScreen");
    // The next one is due a whole interval after the close, not after the request.
    const int64_t nextIn = GameManager::nextInterstitialTime.ToSeconds() - closedAt.ToSeconds();
    EXPECT_GE(nextIn, manager->interstitialInterval - 1);
    EXPECT_LE(nextIn, manager->interstitialInterval);
    // The ad was requested at one interval and stayed up for over a second, so counting from the
    // close must land later than two intervals after the start.
    EXPECT_GT(GameManager::nextInterstitialTime, start.AddSeconds(2 * manager->interstitialInterval));
}

} // namespace
} // namespace wobo::test
