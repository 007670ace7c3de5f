/*
 * Runs the ads start-up flow on stepped engine time and checks when the consent-settled event is
 * raised, whether ads start afterwards and what the handler then answers for its viewers. A
 * typical test chooses network, registry and settings values, makes a handler, subscribes the
 * counter and steps until the event arrives. The order matters because the flow acts on those
 * values as frames pass and the counter sees only raises that follow its subscription. Offline,
 * the event comes at 3 s; online, it comes once remote configuration and consent have been dealt
 * with. Local HTTP servers play the network test and the consent host, so slow and failing answers
 * can be produced on demand.
 */
#include "tests/game/services/ads/AdsTest.h"

#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "sdk/ads/MobileAds.h"
#include "tests/support/TestHttpServer.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace wobo::test {
namespace {

// The event is static, so CountSettled needs no handler, but it has to run before the time that is
// to be observed is stepped through.
class AdsHandlerTest : public AdsTest {
protected:
    // Counts the raises of the consent-settled event and notes when the first came.
    void CountSettled() {
        // The lambda writes into the fixture through this. The comparison uses the value before
        // the increment, so a second raise increases the count without moving the recorded time.
        AdsHandler::OnConsentStatusSet().Add([this] {
            if (settled++ == 0)
                settledAt = Now();
        });
    }
    // Compared with 1 after extra stepping, which is how the tests catch a flow that settles
    // twice.
    int settled = 0;
    // Stays negative until the first raise, so an event that has not come cannot pass for one
    // raised at time zero.
    float settledAt = -1.0f;
};

// With remote configuration ready, or never ready.
class AdsHandlerOfflineTest : public AdsHandlerTest, public ::testing::WithParamInterface<bool> {};

// Follows one timeline: nothing at 2.9 s, the event at about 3.0 s, five more seconds without ads,
// then the network returns and ads start. Remote configuration has no influence on the settling
// time; it decides only how long the viewers are held back after the return.
TEST_P(AdsHandlerOfflineTest, ConsentSettlesAtThreeSecondsAndAdsStartWithoutConsentOnceTheNetworkReturns) {
    {
        const bool remoteConfigReady = GetParam();
        AdsHandler* handler = MakeHandler();
        CountSettled();
        Registry().IsRemoteConfigInitialised = remoteConfigReady;

        // Together with the 0.2 s allowed below, this brackets the expected moment: quiet up to
        // 2.9 s, raised by 3.1 s.
        StepSeconds(2.9);
        EXPECT_EQ(settled, 0);
        ASSERT_TRUE(StepUntil([&] { return settled > 0; }, 0.2));
        EXPECT_NEAR(settledAt, 3.0f, 0.05f);
        // Long enough to show that waiting offline neither raises the event again nor starts ads
        // or creates viewers.
        StepSeconds(5);
        EXPECT_EQ(settled, 1);
        EXPECT_FALSE(handler->IsInitialized);
        EXPECT_TRUE(handler->interstitialAdViewers.empty());

        // A subscriber from before the network came back hears nothing more: the list is emptied first.
        int late = 0;
        // The lambda holds a reference to a local of this block. The later count of 0 shows that
        // the list has let go of it as well as not having called it.
        AdsHandler::OnConsentStatusSet().Add([&] { ++late; });
        SetOnline(true);
        // Taken before the three frames below, so the measured wait includes them. That is why the
        // ready case is allowed 0.1 s instead of exactly nothing.
        const float back = Now();
        Step(3);
        EXPECT_EQ(late, 0);
        EXPECT_EQ(AdsHandler::OnConsentStatusSet().Count(), 0);
        EXPECT_TRUE(handler->IsInitialized);
        EXPECT_TRUE(sdk::MobileAds::GetRequestConfiguration().tagForChildDirectedTreatment);
        EXPECT_FALSE(log.Contains("Show popup"));

        // The viewers wait for remote configuration, at most the limit, then load.
        ASSERT_TRUE(StepUntil([&] { return !handler->interstitialAdViewers.empty(); }, 11.0));
        const float waited = Now() - back;
        if (remoteConfigReady)
            EXPECT_LT(waited, 0.1f);
        else
            EXPECT_NEAR(waited, 10.0f, 0.1f);
        // The warning must appear in exactly one of the two runs: when the limit ended the wait,
        // not when readiness did.
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "Remote configuration not ready after 10 s"),
                  !remoteConfigReady);
        InterstitialAdViewer* viewer = handler->interstitialAdViewers.at(AdPlacements::Default).Get();
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(StepUntil([&] { return viewer->IsAdLoaded(); }, 3.0));
        EXPECT_EQ(viewer->requestedUnit(), "unit-from-settings");
    }
}

INSTANTIATE_TEST_SUITE_P(RemoteConfiguration, AdsHandlerOfflineTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Ready" : "NeverReady");
                         });

// The expected 13 s is the 3 s at which the flow also settles offline plus the full default wait
// of 10 s for remote configuration. Consent must still settle and ads must still start after that
// wait runs out.
TEST_F(AdsHandlerTest, OnlineWithRemoteConfigurationNeverReadyConsentStillSettlesAfterTheLimit) {
    testing_support::TestHttpServer http;
    http.server().Get("/ping",
                      [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    http.server().set_keep_alive_max_count(1); // no lingering connection to wait for at the stop
    http.Start();
    SetOnline(true);
    sdk::ServicesConfig::Get().Set("ads.networkTestUrl", http.Url("/ping"));
    // The bad value has to be reported with its key and then replaced by the default. Had it been
    // read as 0, the event would come near 3 s instead of 13 s.
    sdk::ServicesConfig::Get().Set("ads.remoteConfigWaitSeconds", "long"); // not a number: the default limit
    // The answer is placed directly in the settings here, so the local server needs no consent
    // route.
    sdk::ServicesConfig::Get().Set("consent.info", engine::Json{{"status", "notRequired"}});
    AdsHandler* handler = MakeHandler();
    CountSettled();

    // One second of room beyond the expected 13 s; the closer check on the next line does the real
    // timing.
    ASSERT_TRUE(StepUntil([&] { return settled > 0; }, 14.0));
    EXPECT_NEAR(settledAt, 13.0f, 0.1f);
    EXPECT_TRUE(handler->hasInternet);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"ads.remoteConfigWaitSeconds\""));
    EXPECT_TRUE(log.Contains("Is Remote Config Initialised :False"));
    EXPECT_TRUE(log.Contains("Is Country Russia :False"));
    Step(2);
    EXPECT_TRUE(handler->IsInitialized);
}

// The ping takes 800 ms against a limit of 0.3 s, so the network test gives up although the server
// would have answered. The flow then has to behave as it does offline, settling at 3 s and not
// asking for consent.
TEST_F(AdsHandlerTest, ANetworkTestSlowerThanItsLimitTakesTheOfflineBranchEvenOnAGoodNetwork) {
    testing_support::TestHttpServer http;
    // Atomic because the server runs its route handlers on its own threads while the test reads
    // the count on this one.
    std::atomic<int> consentAsked{0};
    http.server().Get("/ping", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        res.set_content("late", "text/plain");
    });
    http.server().Get("/consent/info", [&](const httplib::Request&, httplib::Response& res) {
        ++consentAsked;
        res.set_content(R"({"status": "notRequired"})", "application/json");
    });
    http.server().set_keep_alive_max_count(1); // no lingering connection to wait for at the stop
    http.Start();
    SetOnline(true);
    // The consent source is fully working and would answer that none is required. A count of zero
    // at the end therefore means that the flow skipped the question, not that the request failed.
    sdk::ServicesConfig::Get().Set("host", http.Url());
    sdk::ServicesConfig::Get().Set("consent.source", "host");
    sdk::ServicesConfig::Get().Set("ads.networkTestUrl", http.Url("/ping"));
    sdk::ServicesConfig::Get().Set("ads.networkTestTimeout", 0.3);
    AdsHandler* handler = MakeHandler();
    CountSettled();

    // The budget ends at 3.1 s, so waiting out the slow ping or the 10 s configuration limit would
    // fail here.
    ASSERT_TRUE(StepUntil([&] { return settled > 0; }, 3.1));
    EXPECT_NEAR(settledAt, 3.0f, 0.05f);
    EXPECT_FALSE(handler->hasInternet);
    EXPECT_TRUE(log.Contains(" ********************  Internet is not reachable"));
    // The device has a network: the wait ends on the next frame and ads start without asking.
    Step(3);
    EXPECT_TRUE(handler->IsInitialized);
    EXPECT_EQ(consentAsked.load(), 0);
}

// One run of the online flow against a local host answering the consent information.
struct OnlineCase {
    // Becomes the suffix of the generated test name, so it may hold only characters that the test
    // framework accepts there, and it must be unique in the table.
    const char* name;
    const char* consent; // what the host does: an answer, "slow" or "failing"
    // What the scripted dialog answers. Null means that no answer is given, which fits the cases
    // where no form is expected.
    const char* formAnswer;
    // Copied into the registry flag before the handler is made. With it set, the table expects the
    // consent host to be left alone.
    bool countrySwitch;
    bool mediation;
    // The expected IsInitialized one second after the event. Settled consent and started ads are
    // separate results: the event comes in every row, the ads do not.
    bool adsStart;
    bool consentAsked;
    // A line that must be in the log at the given level, showing which branch the flow took when
    // several rows share the same outcome.
    const char* logLine;
    engine::LogLevel level;
};

class AdsHandlerOnlineTest : public AdsHandlerTest, public ::testing::WithParamInterface<OnlineCase> {};

// The routes, settings, registry flags and dialog answer are in place before the handler exists,
// and its mediation switch is set before the first frame is stepped. Whatever the row, the event
// must come exactly once and within 3.5 s.
TEST_P(AdsHandlerOnlineTest, ConsentSettlesOnceAndAdsStartOnlyWhenConsentAllowsThem) {
    const OnlineCase& c = GetParam();
    testing_support::TestHttpServer http;
    std::atomic<int> consentAsked{0};
    const std::string mode = c.consent;
    http.server().Get("/ping",
                      [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    // The mode is captured by value, so the route has its own copy; the slow row reads it again
    // after sleeping.
    http.server().Get("/consent/info", [&, mode](const httplib::Request&, httplib::Response& res) {
        ++consentAsked;
        // The slow row also falls through to the normal reply, but by then 800 ms have passed and
        // the client's 0.3 s limit has run out.
        if (mode == "slow")
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
        if (mode == "failing")
            res.status = 500;
        else
            res.set_content(mode, "application/json");
    });
    http.server().set_keep_alive_max_count(1); // no lingering connection to wait for at the stop
    http.Start();
    SetOnline(true);
    sdk::ServicesConfig::Get().Set("host", http.Url());
    sdk::ServicesConfig::Get().Set("consent.source", "host");
    sdk::ServicesConfig::Get().Set("consent.timeout", 0.3);
    sdk::ServicesConfig::Get().Set("ads.networkTestUrl", http.Url("/ping"));
    // Ready from the start, so no row spends the 10 s configuration wait. Even the slow host then
    // fits the budget: 3 s plus the 0.3 s consent timeout is below 3.5 s.
    Registry().IsRemoteConfigInitialised = true;
    Registry().IsCountryRussia = c.countrySwitch;
    // A std::string cannot be built from a null pointer, so null becomes empty here and the
    // answerer turns empty back into no answer.
    std::string answer = c.formAnswer ? c.formAnswer : "";
    sdk::NativeDialogs::SetScriptedAnswerer([answer](const sdk::DialogRequest&) -> std::optional<std::string> {
        return answer.empty() ? std::nullopt : std::optional<std::string>(answer);
    });
    AdsHandler* handler = MakeHandler();
    handler->MediationAds = c.mediation;
    CountSettled();

    ASSERT_TRUE(StepUntil([&] { return settled > 0; }, 3.5));
    EXPECT_TRUE(handler->hasInternet);
    // Leaves time for a wrongly repeated event to show up and for the ads to start after the first
    // one.
    StepSeconds(1);
    EXPECT_EQ(settled, 1);
    EXPECT_EQ(handler->IsInitialized, c.adsStart);
    // Only whether the host was asked is compared, not how often, so a repeated request would not
    // fail a row.
    EXPECT_EQ(consentAsked.load() > 0, c.consentAsked);
    EXPECT_TRUE(log.Contains(c.level, c.logLine)) << c.logLine;

    // The viewers are made online whatever consent said; they load only once an ad network started.
    StepSeconds(3);
    InterstitialAdViewer* viewer = nullptr;
    // The handler's own decision picks the branch, so the expectations follow the path that it
    // really takes for the row.
    if (handler->ShowAdsForRussia()) {
        // Every placement goes to the second path's placeholder, which never has an ad here.
        EXPECT_FALSE(handler->ShowInterstitialAd(AdPlacements::Default, viewer));
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer, handler->interstitialAdViewers.at(AdPlacements::Mediation).Get());
        EXPECT_EQ(viewer->State(), AdLoadState::None);
        return;
    }
    EXPECT_EQ(handler->IsInterstitialAdReady(AdPlacements::Default), c.adsStart);
    if (!c.adsStart) {
        // The viewer is handed back even though nothing is shown, which lets a caller follow the
        // load that its request has begun.
        EXPECT_FALSE(handler->ShowInterstitialAd(AdPlacements::Default, viewer));
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->State(), AdLoadState::Loading) << "the request itself starts a load";
    }
}

// Rows are best read in pairs. FormAgreed and FormRefused get the same host answer and differ only
// in the dialog's, which alone decides whether ads start. SlowHost and FailingHost reach the same
// error by timeout and by status 500. Undetermined shows that an unknown status keeps ads off, so
// their start in CountrySwitchWithoutMediation, with the same status, comes from the switch. The
// last row leaves the mediation key unset and expects that path to stop with an error.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdsHandlerOnlineTest,
    ::testing::Values(OnlineCase{"NotRequired", R"({"status": "notRequired"})", nullptr, false, false, true, true,
                                 "Consent settled: starting the ads.", engine::LogLevel::Info},
                      OnlineCase{"FormAgreed", R"({"status": "required", "formAvailable": true})", "Agree", false,
                                 false, true, true, "Show popup", engine::LogLevel::Info},
                      OnlineCase{"FormRefused", R"({"status": "required", "formAvailable": true})", "Disagree", false,
                                 false, false, true, "Show popup", engine::LogLevel::Info},
                      OnlineCase{"RequiredWithoutForm", R"({"status": "required", "formAvailable": false})", nullptr,
                                 false, false, false, true, "Is Country Russia :False", engine::LogLevel::Info},
                      OnlineCase{"Undetermined", R"({"status": "unknown"})", nullptr, false, false, false, true,
                                 "NoNetWork", engine::LogLevel::Info},
                      OnlineCase{"SlowHost", "slow", nullptr, false, false, false, true, "FormError 1",
                                 engine::LogLevel::Error},
                      OnlineCase{"FailingHost", "failing", nullptr, false, false, false, true, "FormError 1",
                                 engine::LogLevel::Error},
                      OnlineCase{"CountrySwitchWithoutMediation", R"({"status": "unknown"})", nullptr, true, false,
                                 true, false, "Is Country Russia :True", engine::LogLevel::Info},
                      OnlineCase{"CountrySwitchWithMediationButNoKey", R"({"status": "unknown"})", nullptr, true, true,
                                 false, false, "App key is should not be null", engine::LogLevel::Error}),
    [](const ::testing::TestParamInfo<OnlineCase>& info) { return std::string(info.param.name); });

// Three entries go in and one viewer comes out: the second repeats the placement of the first, and
// the third names another placement, yet neither may replace the first or add a map entry.
TEST_F(AdsHandlerTest, OnlyTheFirstInterstitialEntryIsServedAndALaterOneLeavesNoTraceInThePlacements) {
    const auto other = static_cast<AdPlacements>(7);
    AdsHandler* handler = MakeHandler(
        {Entry(AdPlacements::Default, "first"), Entry(AdPlacements::Default, "second"), Entry(other, "third")});
    Registry().IsRemoteConfigInitialised = true;
    SetOnline(true); // the offline branch at 3 s finds a network at once
    ASSERT_TRUE(StepUntil([&] { return !handler->interstitialAdViewers.empty(); }, 4.0));
    // One more frame lets the surplus viewers that remove themselves disappear before the map and
    // the child objects are counted.
    Step();
    EXPECT_EQ(handler->interstitialAdViewers.size(), 1u);
    EXPECT_EQ(handler->interstitialAdViewers.count(other), 0u);
    InterstitialAdViewer* served = handler->interstitialAdViewers.at(AdPlacements::Default).Get();
    ASSERT_NE(served, nullptr);
    EXPECT_EQ(InterstitialAdViewer::Instance(), served) << "a viewer that removed itself keeps the served one's place";
    EXPECT_EQ(handler->gameObject()->transform()->childCount(), 1);

    // Starts out non-null on purpose, so the null found afterwards proves that the call cleared it
    // for a placement without a viewer.
    InterstitialAdViewer* viewer = served;
    EXPECT_FALSE(handler->ShowInterstitialAd(other, viewer));
    EXPECT_EQ(viewer, nullptr);
    ASSERT_TRUE(StepUntil([&] { return served->IsAdLoaded(); }, 3.0));
    EXPECT_EQ(served->requestedUnit(), "first");
}

// Covers three calls of Initialize: the first takes the instance place and starts the flow, one on
// a second handler makes that handler remove itself, and a repeated one on the instance has no
// effect.
TEST_F(AdsHandlerTest, AHandlerThatDoesNotInitialiseItselfTakesThePlaceWhenToldAndOnlyThenRunsItsFlow) {
    // Made inactive so the switch is off before it wakes.
    auto make = [this](const std::string& name) {
        // The order is essential. Adding the component to an active object would wake it with
        // selfInitialize still at its default, so the object is switched on only after the fields
        // are set.
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        AdsHandler* handler = go->AddComponent<AdsHandler>();
        handler->selfInitialize = false;
        handler->adData = DataAssetRef<AdsPreferencesSO>(std::make_shared<AdsPreferencesSO>());
        go->SetActive(true);
        return handler;
    };
    AdsHandler* handler = make("AdsHandler");
    CountSettled();
    // Longer than the 3 s after which a running flow settles offline, so silence here means that
    // no flow was started.
    StepSeconds(4);
    EXPECT_EQ(AdsHandler::Instance(), nullptr);
    EXPECT_EQ(settled, 0) << "a handler that is not the instance runs no flow";

    handler->Initialize();
    EXPECT_EQ(AdsHandler::Instance(), handler);
    // Four seconds have already passed, so the delay is measured from this call; a flow that
    // counted from waking would settle at once.
    const float told = Now();
    ASSERT_TRUE(StepUntil([&] { return settled > 0; }, 3.2));
    EXPECT_NEAR(settledAt - told, 3.0f, 0.05f) << "its flow starts once it holds the place";

    AdsHandler* second = make("SecondAdsHandler");
    // The reference tests false once its object is destroyed, which the raw pointer could not
    // report.
    engine::Ref<AdsHandler> secondAlive(second);
    second->Initialize();
    Step();
    EXPECT_FALSE(secondAlive) << "a later one told to initialise removes itself";
    EXPECT_EQ(AdsHandler::Instance(), handler);
    handler->Initialize();
    EXPECT_EQ(AdsHandler::Instance(), handler) << "telling the instance again changes nothing";
    // Again past the 3 s mark: had the repeated call restarted the flow, the count would have
    // become 2.
    StepSeconds(4);
    EXPECT_EQ(settled, 1);
}

// With only interstitial support present, the calls for banners and rewarded ads must still be
// harmless and give definite answers, because callers use them whether or not a viewer exists.
TEST_F(AdsHandlerTest, WithoutTheirViewersBannersAndRewardedAdsAnswerNoAdAndTheBannerHeightIsOneHundredFiftyPixels) {
    // 150 of the screen's pixels in world units, under the main camera as the handler finds it.
    struct Case {
        int screenHeight;
        float orthographicSize;
        // An orthographic size is half the visible height, so the result is 150 / screen height *
        // 2 * size: 150 / 720 * 10 is about 2.083 units, and 150 / 1080 * 6 is about 0.833.
        float units;
    };
    for (const Case c : {Case{720, 5.0f, 150.0f / 720.0f * 10.0f}, Case{1080, 3.0f, 150.0f / 1080.0f * 6.0f}}) {
        SCOPED_TRACE(c.screenHeight);
        engine::Screen::SetSize(1280, c.screenHeight);
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag(engine::Camera::kMainCameraTag);
        engine::Camera* cam = cameraObject->AddComponent<engine::Camera>();
        cam->orthographicSize = c.orthographicSize;
        ASSERT_EQ(engine::Camera::main(), cam);
        AdsHandler* handler = MakeHandler();
        // Asked before any frame has been stepped for this handler, when it has not yet looked up
        // the camera.
        EXPECT_FLOAT_EQ(handler->GetBannerHeightInUnits(AdPlacements::Default), 0.0f)
            << "known only once it has looked";
        StepSeconds(3.1);
        handler->ShowBannerAd(AdPlacements::Default);
        handler->HideBannerAd(AdPlacements::Default);
        EXPECT_FLOAT_EQ(handler->GetBannerHeightInUnits(AdPlacements::Default), c.units);
        EXPECT_FALSE(handler->IsRewardedAdReady(AdPlacements::Default));
        RewardedAdViewer* rewarded = nullptr;
        EXPECT_FALSE(handler->ShowRewardedAd(AdPlacements::Default, rewarded));
        EXPECT_EQ(rewarded, nullptr);
        EXPECT_EQ(engine::EventSystem::FindActiveByPath("InterstitialAdOverlay"), nullptr);
        // Destroyed at once instead of at the end of a frame, because the next round makes its
        // camera and handler without stepping; leftovers would still be found as the main camera
        // and the instance.
        engine::DestroyImmediate(handler->gameObject());
        engine::DestroyImmediate(cameraObject);
    }
}

} // namespace
} // namespace wobo::test
