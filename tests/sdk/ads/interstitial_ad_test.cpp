/*
 * Runs interstitial ads through their life on a headless engine: starting the ad service, loading,
 * showing, closing, expiry and destruction. Settings are written to the shared services
 * configuration and are read when a load or a show needs them, so each test sets them just before
 * the step they affect. Start-up, load answers and the events of a show arrive on a later frame,
 * not inside the call, which is why a step separates each call from its checks. Only one ad can be
 * on screen at a time, and one that was shown cannot be shown again.
 */
#include "sdk/ads/InterstitialAd.h"

#include "engine/platform/Application.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTypes.h"
#include "sdk/ServicesConfig.h"
#include "sdk/ads/AdOverlay.h"
#include "sdk/ads/MobileAds.h"
#include "tests/engine/platform/HeadlessEngine.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace sdk {
namespace {

class InterstitialAdTest : public engine::test::HeadlessEngine {
protected:
    void SetUp() override {
        // Set before the base SetUp, so that the engine already starts with a network. The short
        // countdown below keeps a test from having to step through the default one.
        config.network = engine::NetworkReachability::ViaLocalArea;
        HeadlessEngine::SetUp();
        engine::RegisterUiTypes();
        engine::Screen::SetSize(1280, 720);
        ServicesConfig::Get().Set("ads.interstitial.countdownSeconds", 1.0);
    }

    void StartAds() {
        // Initialization completes on the next frame, so without the step a load that follows
        // would fail as not initialized.
        MobileAds::Initialize(nullptr);
        Step();
    }

    struct Result {
        bool answered = false;
        std::shared_ptr<InterstitialAd> ad;
        std::optional<LoadAdError> error;
    };
    Result LoadAndStep(const std::string& unit, int frames = 1) {
        // The callback shares ownership of the result, so an answer that comes after this method
        // has returned still writes to live memory. The caller gets a copy of what had arrived
        // after the given number of frames.
        auto result = std::make_shared<Result>();
        InterstitialAd::Load(unit, AdRequest{},
                             [result](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> e) {
                                 result->answered = true;
                                 result->ad = std::move(ad);
                                 result->error = std::move(e);
                             });
        EXPECT_FALSE(result->answered) << "an answer never arrives inside the call";
        Step(frames);
        return *result;
    }
    // When a click does not get through, the reason is written to why, if it is given, so that a
    // failed expectation can print it.
    bool Click(const std::string& path, std::string* why = nullptr) { return engine().eventSystem().Click(path, why); }
};

TEST_F(InterstitialAdTest, ALoadFillsOrFailsBySettingsStartAndNetwork) {
    struct Case {
        const char* name;
        bool started;
        bool online;
        std::string unit;
        engine::Json fill; // null: the setting left out
        int errorCode;     // -1: filled
    };
    // Each failing case has just one thing wrong, so the expected code names its cause without
    // depending on the order in which the conditions are checked.
    const std::vector<Case> cases = {
        {"filled by default", true, true, "unit-a", nullptr, -1},
        {"filled when set", true, true, "unit-a", true, -1},
        {"no fill when set", true, true, "unit-a", false, AdErrorCode::kNoFill},
        {"malformed fill setting keeps the default", true, true, "unit-a", "yes", -1},
        {"not started", false, true, "unit-a", true, AdErrorCode::kNotInitialized},
        {"no unit", true, true, "", true, AdErrorCode::kInvalidRequest},
        {"offline", true, false, "unit-a", true, AdErrorCode::kNetwork},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case drops the previous settings and the started state, without
        // which the case that is not started could not be tested.
        RestartEngine();
        if (c.started)
            StartAds();
        engine::Application::SetInternetReachability(c.online ? engine::NetworkReachability::ViaLocalArea
                                                              : engine::NetworkReachability::NotReachable);
        // Null stands for leaving the setting out, which is different from storing a null value.
        if (!c.fill.is_null())
            ServicesConfig::Get().Set("ads.fill", c.fill);
        // Cleared after the setup, so that a warning found later comes from the load.
        log.Clear();
        Result r = LoadAndStep(c.unit);
        ASSERT_TRUE(r.answered);
        if (c.errorCode < 0) {
            ASSERT_TRUE(r.ad);
            EXPECT_FALSE(r.error);
            EXPECT_TRUE(r.ad->CanShowAd());
            // The response info has to mention the unit, so that a logged ad can be traced back to
            // its request.
            EXPECT_NE(r.ad->GetResponseInfo().find(c.unit), std::string::npos);
        } else {
            EXPECT_FALSE(r.ad);
            ASSERT_TRUE(r.error);
            EXPECT_EQ(r.error->code, c.errorCode);
        }
        // Only the text value is malformed, so the warning must appear in that case and be absent
        // in the others.
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "\"ads.fill\""), c.fill.is_string());
    }
}

TEST_F(InterstitialAdTest, TheHostDecidesTheFillWhenConfiguredSo) {
    testing_support::TestHttpServer http;
    std::string lastQuery;
    // The handler runs on the server's own thread while the test changes the mode, hence the
    // atomic.
    std::atomic<int> mode{0};
    http.server().Get("/ads/fill", [&](const httplib::Request& req, httplib::Response& res) {
        lastQuery = req.get_param_value("unit") + "|" + req.get_param_value("format");
        switch (mode.load()) {
        case 0:
            res.set_content(R"({"fill": true})", "application/json");
            break;
        case 1:
            res.set_content(R"({"fill": false})", "application/json");
            break;
        case 2:
            res.set_content("<html>not json</html>", "text/html");
            break;
        default:
            res.status = 500;
            break;
        }
    });
    http.server().set_keep_alive_max_count(1); // no lingering connection to wait for at the stop
    http.Start();
    StartAds();
    ServicesConfig::Get().Set("host", http.Url());
    ServicesConfig::Get().Set("ads.fillFromHost", true);
    ServicesConfig::Get().Set("ads.fill", false); // the host's answer wins over it

    struct Case {
        int mode;
        int errorCode;
    };
    // A refusal, an unreadable body and a failing status are told apart: a valid no gives no fill,
    // a body that is not JSON an internal error, and status 500 a network error.
    for (const Case& c : {Case{0, -1}, Case{1, AdErrorCode::kNoFill}, Case{2, AdErrorCode::kInternal},
                          Case{3, AdErrorCode::kNetwork}}) {
        SCOPED_TRACE(c.mode);
        mode = c.mode;
        // The space and the ampersand have to be escaped in the query. Sent raw, the ampersand
        // would end the value and the host would see only the part before it.
        Result r = LoadAndStep("unit a&b");
        ASSERT_TRUE(r.answered);
        EXPECT_EQ(lastQuery, "unit a&b|interstitial");
        EXPECT_EQ(static_cast<bool>(r.ad), c.errorCode < 0);
        EXPECT_EQ(r.error ? r.error->code : -1, c.errorCode);
    }
}

TEST_F(InterstitialAdTest, AShownAdCoversTheScreenRaisesItsEventsAndClosesOnlyAfterTheCountdown) {
    StartAds();
    Result r = LoadAndStep("unit-a");
    ASSERT_TRUE(r.ad);
    std::shared_ptr<InterstitialAd> ad = r.ad;
    std::vector<std::string> events;
    ad->OnAdFullScreenContentOpened.Add([&] { events.push_back("opened"); });
    ad->OnAdImpressionRecorded.Add([&] { events.push_back("impression"); });
    ad->OnAdPaid.Add(
        [&](AdValue v) { events.push_back("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode); });
    ad->OnAdClicked.Add([&] { events.push_back("clicked"); });
    ad->OnAdFullScreenContentClosed.Add([&] { events.push_back("closed"); });
    ad->OnAdFullScreenContentFailed.Add([&](AdError e) { events.push_back("failed " + std::to_string(e.code)); });

    // The ad counts as showing from the moment of the call, which blocks a second show before the
    // first event has arrived.
    ad->Show();
    EXPECT_TRUE(events.empty()) << "the events come on the next frame";
    EXPECT_EQ(InterstitialAd::Showing(), ad.get());
    EXPECT_FALSE(ad->CanShowAd());
    Step();
    // The order is part of the contract: opened comes before the impression, and the impression
    // before the payment. The value is in millionths, so 1500000 is 1.50 USD.
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid 1500000 USD"}));

    // While it is up, a tap anywhere lands on the overlay, and its close button is not yet live.
    EXPECT_EQ(engine().eventSystem().RaycastUI({5.0f, 5.0f}),
              engine::EventSystem::FindActiveByPath("InterstitialAdOverlay/Backdrop"));
    std::string why;
    EXPECT_FALSE(Click(AdOverlay::kClosePath, &why)) << why;
    // A click on the card is reported at once and leaves the ad open.
    EXPECT_TRUE(Click("InterstitialAdOverlay/Card"));
    EXPECT_EQ(events.back(), "clicked");

    // The countdown is 1 second, or 60 frames, and the extra frame keeps rounding from leaving it
    // just short.
    Step(61);
    ASSERT_TRUE(Click(AdOverlay::kClosePath, &why)) << why;
    EXPECT_EQ(events.back(), "closed");
    // Closing frees the screen within the click, while the overlay's objects are looked for only
    // after another frame.
    EXPECT_EQ(InterstitialAd::Showing(), nullptr);
    Step();
    EXPECT_EQ(engine::EventSystem::FindActiveByPath("InterstitialAdOverlay"), nullptr);

    // Once shown, it cannot be shown again: the failure comes as an event.
    ad->Show();
    Step();
    EXPECT_EQ(events.back(), "failed " + std::to_string(AdErrorCode::kAlreadyShown));
}

TEST_F(InterstitialAdTest, TheCloseButtonWorksWithinHalfAMinuteWhateverTheCountdownSetting) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        engine::Json setting;
        float closableAfter; // seconds
        bool logged;
    };
    // Values from 0 to 30 are used as they are. Larger ones, infinity included, are cut to 30, and
    // anything negative, undefined or not a number becomes 5. Each correction is logged, so a bad
    // setting cannot leave the player stuck behind an ad.
    const Case cases[] = {
        {12.0, 12.0f, false}, {0.0, 0.0f, false}, {30.0, 30.0f, false}, {1e9, 30.0f, true}, {1e308, 30.0f, true},
        {inf, 30.0f, true},   {nan, 5.0f, true},  {-1.0, 5.0f, true},   {-inf, 5.0f, true}, {"10", 5.0f, true},
    };
    StartAds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting.dump());
        ServicesConfig::Get().Set("ads.interstitial.countdownSeconds", c.setting);
        Result r = LoadAndStep("unit-a");
        ASSERT_TRUE(r.ad);
        // The setting is judged when the ad is shown, so messages from the load are cleared first.
        log.Clear();
        r.ad->Show();
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "ads.interstitial.countdownSeconds"), c.logged);
        const int frames = static_cast<int>(c.closableAfter * 60.0f);
        // A countdown of 0 has no waiting phase to check, and the step count would be negative.
        if (frames > 2) {
            Step(frames - 2);
            EXPECT_FALSE(Click(AdOverlay::kClosePath)) << "still counting down";
        }
        // Together the two steps end 2 frames past the limit. For 12 seconds the click is refused
        // at frame 718 and works at frame 722, which leaves a little room for rounding.
        Step(4);
        std::string why;
        EXPECT_TRUE(Click(AdOverlay::kClosePath, &why)) << why;
        EXPECT_EQ(InterstitialAd::Showing(), nullptr);
        Step();
    }
}

TEST_F(InterstitialAdTest, AnAdThatExpiredOrIsDestroyedCannotBeShown) {
    StartAds();
    ServicesConfig::Get().Set("ads.interstitial.expirySeconds", 1.0);
    Result stale = LoadAndStep("unit-a");
    Result destroyed = LoadAndStep("unit-b");
    ASSERT_TRUE(stale.ad && destroyed.ad);
    // That is 1.5 seconds, past the expiry of 1 second.
    Step(90);
    EXPECT_FALSE(stale.ad->CanShowAd());
    destroyed.ad->Destroy();
    EXPECT_FALSE(destroyed.ad->CanShowAd());
    // Raised again so that the next two ads stay fresh and only the ad on screen can hold the
    // second one back.
    ServicesConfig::Get().Set("ads.interstitial.expirySeconds", 3600.0);
    Result fresh = LoadAndStep("unit-c");
    ASSERT_TRUE(fresh.ad);
    fresh.ad->Show();
    // Loading is allowed while another ad is up; only showing has to wait.
    Result other = LoadAndStep("unit-d");
    ASSERT_TRUE(other.ad);
    EXPECT_FALSE(other.ad->CanShowAd()) << "one ad on screen at a time";
    // Destroying the ad on screen also takes down its overlay and frees the screen, so the waiting
    // ad becomes showable without being loaded again.
    fresh.ad->Destroy();
    Step();
    EXPECT_EQ(engine::EventSystem::FindActiveByPath("InterstitialAdOverlay"), nullptr);
    EXPECT_TRUE(other.ad->CanShowAd());
}

TEST_F(InterstitialAdTest, StartUpReportsEveryAdapterAndKeepsTheRequestConfiguration) {
    // An adapter is ready only when its value is true. A value that is not a boolean counts as not
    // ready and is logged under the adapter's name.
    ServicesConfig::Get().Set("ads.adapters", engine::Json{{"Alpha", true}, {"Beta", false}, {"Gamma", "soon"}});
    // The request configuration is set before start-up and has to survive it.
    MobileAds::SetRequestConfiguration(RequestConfiguration{true});
    std::optional<InitializationStatus> status;
    MobileAds::Initialize([&](const InitializationStatus& s) { status = s; });
    // Still false right after the call: the state and the callback both wait for the next frame.
    EXPECT_FALSE(MobileAds::IsInitialized());
    Step();
    ASSERT_TRUE(status);
    EXPECT_TRUE(MobileAds::IsInitialized());
    ASSERT_EQ(status->adapters.size(), 3u);
    EXPECT_EQ(status->adapters["Alpha"].initializationState, AdapterStatus::State::Ready);
    EXPECT_EQ(status->adapters["Beta"].initializationState, AdapterStatus::State::NotReady);
    EXPECT_EQ(status->adapters["Gamma"].initializationState, AdapterStatus::State::NotReady);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ads.adapters.Gamma"));
    EXPECT_TRUE(MobileAds::GetRequestConfiguration().tagForChildDirectedTreatment);

    // The ad service keeps its state in static calls, so a new engine has to reset it, or one
    // test's start-up would leak into the next.
    RestartEngine();
    EXPECT_FALSE(MobileAds::IsInitialized()) << "nothing outlives its engine";
    EXPECT_FALSE(MobileAds::GetRequestConfiguration().tagForChildDirectedTreatment);
}

} // namespace
} // namespace sdk
