/*
 * Drives the intro frame by frame at 60 steps a second and checks when it moves on to the
 * promotion page, and that it does so once. StartIntro sets the reachability and loads a scene
 * holding only a SkipVideo; offline that component counts down, online it waits for consent or a
 * timeout. The tests then advance time with Seconds and Step and read the outcome from the active
 * scene, the manager's history and the log, which Lines and Loads filter.
 */
#include "engine/platform/Application.h"
#include "game/frontend/intro/SkipVideo.h"
#include "game/services/ads/AdsHandler.h"
#include "sdk/ServicesConfig.h"
#include "tests/game/core/game/CoreGameTest.h"
#include "tests/game/frontend/FrontendTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wobo::test {
namespace {

// The game manager and scene loader made in code, and a scene holding only the intro.
class IntroTest : public CoreGameTest {
protected:
    std::vector<std::pair<std::string, std::string>> ExtraContent() override {
        engine::Json intro = {{"name", "Intro"}, {"components", engine::Json::array({{{"type", "SkipVideo"}}})}};
        return {{"Intro.scene.json",
                 engine::DumpJson(engine::Json{{"name", "Intro"}, {"objects", engine::Json::array({intro})}}, 2)}};
    }
    // Reachability is set before the scene loads, so it is already in place when the intro starts
    // and takes the countdown or the consent wait. Returns null if the load fails; the one step
    // taken here counts towards the times that follow.
    SkipVideo* StartIntro(engine::NetworkReachability reachability) {
        engine::Application::SetInternetReachability(reachability);
        if (!engine().scenes().LoadScene("Intro"))
            return nullptr;
        Step();
        return engine().scenes().FindFirstRootComponent<SkipVideo>();
    }
    // Adding 0.5 rounds to the nearest frame, so a product just below a whole number does not lose
    // one: 1.9 s gives 114 steps.
    void Seconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
    // The log lines that hold fragment, in order.
    std::vector<std::string> Lines(const std::string& fragment) const {
        std::vector<std::string> out;
        for (const auto& e : log.entries())
            if (e.message.find(fragment) != std::string::npos)
                out.push_back(e.message);
        return out;
    }
    // Counts load lines rather than looking at the active scene, since a second load of the same
    // page would leave the same scene active.
    int Loads() const { return static_cast<int>(Lines("MoreAppsScenesNew-----").size()); }
};

TEST_F(IntroTest, OfflineCountsDownFiveSecondsThenShowsThePromotionPageWithHomeUnderIt) {
    ASSERT_NE(StartIntro(engine::NetworkReachability::NotReachable), nullptr);
    // 294 frames plus the one in StartIntro make 295, just short of the 300 that five seconds
    // take.
    Seconds(4.9);
    EXPECT_EQ(ActiveScene(), "Intro");
    EXPECT_EQ(Loads(), 0);
    Seconds(0.5);
    Step(3);
    EXPECT_EQ(ActiveScene(), "MoreAppsScenesNew");
    EXPECT_EQ(Lines(" : Time to Wait ---------------------------- "),
              (std::vector<std::string>{
                  "5 : Time to Wait ---------------------------- ", "4 : Time to Wait ---------------------------- ",
                  "3 : Time to Wait ---------------------------- ", "2 : Time to Wait ---------------------------- ",
                  "1 : Time to Wait ---------------------------- "}));
    // The skip line comes after the last count and before the load.
    std::vector<std::string> order;
    // A find result of 0 means the line begins with the text. Ten characters are enough to tell
    // the three kept lines apart.
    for (const auto& e : log.entries())
        if (e.message.find("1 : Time to Wait") == 0 || e.message.find("Skip Level") == 0 ||
            e.message.find("MoreAppsScenesNew-----") == 0)
            order.push_back(e.message.substr(0, 10));
    EXPECT_EQ(order, (std::vector<std::string>{"1 : Time t", "Skip Level", "MoreAppsSc"}));
    EXPECT_EQ(HistoryNames(manager->historyS), std::vector<std::string>{"HomeScreen"});
    EXPECT_EQ(manager->historyS.Peek().config, nullptr);
}

TEST_F(IntroTest, OnlyTheFirstRequestToGoOnStartsALoad) {
    SkipVideo* intro = StartIntro(engine::NetworkReachability::ViaLocalArea);
    ASSERT_NE(intro, nullptr);
    // Two consents and a direct call arrive within one frame, before the load can finish; a fourth
    // request comes after the page is open. One load line must remain.
    AdsHandler::OnConsentStatusSet().Raise();
    AdsHandler::OnConsentStatusSet().Raise();
    intro->NextLevel();
    EXPECT_TRUE(intro->IsLoading());
    Step(5);
    AdsHandler::OnConsentStatusSet().Raise();
    EXPECT_EQ(ActiveScene(), "MoreAppsScenesNew");
    EXPECT_EQ(Loads(), 1);
    EXPECT_EQ(HistoryNames(manager->historyS), std::vector<std::string>{"HomeScreen"});
}

TEST_F(IntroTest, OnlineTheWaitForConsentEndsAfterTheConfiguredTimeout) {
    sdk::ServicesConfig::Get().Set("consent.timeout", 2);
    ASSERT_NE(StartIntro(engine::NetworkReachability::ViaLocalArea), nullptr);
    // With the frame from StartIntro this is 115 frames, under the 120 of two seconds; the next 18
    // pass it.
    Seconds(1.9);
    EXPECT_EQ(ActiveScene(), "Intro");
    Seconds(0.3);
    Step(3);
    EXPECT_EQ(ActiveScene(), "MoreAppsScenesNew");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "consent did not settle within 2 s"));
    // No countdown ran: online, the intro only waits for consent.
    EXPECT_TRUE(Lines("Time to Wait").empty());
    EXPECT_EQ(Loads(), 1);
}

TEST_F(IntroTest, ATimeoutOutOfRangeFallsBackToTenSeconds) {
    // ConsentTimeout is static and reads the configuration at the call, so no intro has to be
    // started here.
    for (double bad : {0.0, -3.0, 100000.0}) {
        sdk::ServicesConfig::Get().Set("consent.timeout", bad);
        EXPECT_EQ(SkipVideo::ConsentTimeout(), SkipVideo::kDefaultConsentTimeout) << bad;
    }
    // A value of the wrong type gets the default too.
    sdk::ServicesConfig::Get().Set("consent.timeout", "soon");
    EXPECT_EQ(SkipVideo::ConsentTimeout(), SkipVideo::kDefaultConsentTimeout);
}

TEST_F(IntroTest, ConsentAfterTheTimeoutOrOnADisabledIntroChangesNothing) {
    sdk::ServicesConfig::Get().Set("consent.timeout", 1);
    SkipVideo* intro = StartIntro(engine::NetworkReachability::ViaLocalArea);
    ASSERT_NE(intro, nullptr);
    intro->SetEnabled(false);
    AdsHandler::OnConsentStatusSet().Raise();
    // Twice the configured timeout, so neither the consent raised above nor the elapsed wait may
    // start a load while the component is disabled.
    Seconds(2.0);
    EXPECT_EQ(ActiveScene(), "Intro");
    EXPECT_EQ(Loads(), 0);
    EXPECT_FALSE(intro->IsLoading());
}

} // namespace
} // namespace wobo::test
