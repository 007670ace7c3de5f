/*
 * Drives rewarded ads through a headless engine, one simulated frame at a time, and records which
 * callbacks arrive and in what order. The fixture sets a one-second countdown and initializes the
 * ads before a test loads anything. Each test then loads an ad, shows it and steps frames, since
 * results come through callbacks and not from the calls themselves.
 */
#include "sdk/ads/RewardedAd.h"

#include "engine/platform/Application.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTypes.h"
#include "sdk/ServicesConfig.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/MobileAds.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sdk {
namespace {

class RewardedAdTest : public engine::test::HeadlessEngine {
protected:
    void SetUp() override {
        // Set before the base SetUp so that the engine already starts with a reachable network.
        config.network = engine::NetworkReachability::ViaLocalArea;
        HeadlessEngine::SetUp();
        engine::RegisterUiTypes();
        engine::Screen::SetSize(1280, 720);
        ServicesConfig::Get().Set("ads.rewarded.countdownSeconds", 1.0);
        MobileAds::Initialize(nullptr);
        Step();
    }
    std::shared_ptr<RewardedAd> Loaded() {
        std::shared_ptr<RewardedAd> loaded;
        RewardedAd::Load("unit-r", AdRequest{},
                         [&](std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError>) { loaded = std::move(ad); });
        // The callback writes into a local by reference, so the frame that delivers it has to run
        // before the return. A failed load leaves the pointer null, which callers catch with
        // ASSERT_TRUE.
        Step();
        return loaded;
    }
    bool Close() { return engine().eventSystem().Click(RewardedAd::kClosePath); }
};

TEST_F(RewardedAdTest, TheRewardComesOnlyForAnAdWatchedToItsEndAndAlwaysBeforeTheClose) {
    struct Case {
        const char* name;
        double closeAfter; // seconds after the show
        bool rewarded;
    };
    for (const Case& c : {Case{"closed early", 0.5, false}, Case{"watched", 1.5, true},
                          Case{"closed in the frame the countdown ends", 1.0 + 1.0 / 60.0, true}}) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<RewardedAd> ad = Loaded();
        ASSERT_TRUE(ad);
        std::vector<std::string> heard;
        ad->OnAdFullScreenContentClosed.Add([&] { heard.push_back("closed"); });
        ad->Show([&](Reward reward) { heard.push_back("reward " + reward.Type); });
        EXPECT_FALSE(ad->CanShowAd()) << "an ad is shown once";
        EXPECT_FALSE(InterstitialAd::Showing());
        // Seconds become whole frames at 60 per second: 0.5 gives 30 steps and 1.5 gives 90, on
        // either side of the 60-frame countdown.
        Step(static_cast<int>(c.closeAfter * 60.0));
        ASSERT_TRUE(Close()) << "the close button works from the start";
        Step(2);
        const std::vector<std::string> expected =
            c.rewarded ? std::vector<std::string>{"reward star", "closed"} : std::vector<std::string>{"closed"};
        EXPECT_EQ(heard, expected);
    }
}

TEST_F(RewardedAdTest, ARewardedAdIsNotShownOverAnotherAd) {
    std::shared_ptr<RewardedAd> first = Loaded();
    std::shared_ptr<RewardedAd> second = Loaded();
    first->Show(nullptr);
    EXPECT_FALSE(second->CanShowAd());
    std::optional<AdError> failed;
    second->OnAdFullScreenContentFailed.Add([&](AdError error) { failed = error; });
    second->Show(nullptr);
    Step();
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->code, AdErrorCode::kAnotherAdShowing);
}

} // namespace
} // namespace sdk
