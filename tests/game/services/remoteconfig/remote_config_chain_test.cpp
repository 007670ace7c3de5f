/*
 * Runs the start-up chain that fetches the remote configuration and checks where its values end
 * up: flags on the plugin registry and the game manager, and entries in the settings store. A test
 * sets the server's reply with Answer, starts the registry and steps the engine until the chain
 * has ended. Restart stands for a new run of the game, in which flags begin afresh while saved
 * settings remain. That difference is what the tests on failed fetches, empty texts and the first
 * app flow rely on.
 */
#include "game/services/remoteconfig/RemoteConfigKeys.h"

#include "tests/game/services/ServicesTest.h"

#include <gtest/gtest.h>

namespace wobo {
namespace {

using engine::Json;
using engine::LogLevel;

// Flags appear both as JSON booleans and as quoted text, and both forms have to be understood.
// Several tests also use this document as the earlier run whose stored values must survive.
const char* kEverything = R"({
    "tutorial_building": "TutorialGarden",
    "selection_buildings": "Castle",
    "app_flow_combined_selection_screen": "List",
    "CountryRussia": true,
    "show_tutorial_skip_btn": "true",
    "show_new_game_type_screen": true,
    "cc_btn_in_homescene": true,
    "themeCategory": "false"
})";

class RemoteConfigChainTest : public test::ServicesTest {
protected:
    // Starts the registry with its analytics module and gives the chain time to end.
    std::shared_ptr<PluginManager> Run() {
        auto registry = StartRegistry(true);
        Step(10);
        return registry;
    }
    engine::SettingsStore& settings() { return engine().settings(); }
};

TEST_F(RemoteConfigChainTest, FetchedValuesReachTheRegistryTheGameManagerAndTheSettingsStore) {
    Answer(200, kEverything);
    auto registry = Run();

    EXPECT_TRUE(registry->IsRemoteConfigInitialised);
    EXPECT_TRUE(registry->IsCountryRussia);
    EXPECT_TRUE(manager->ShowTutorialSkipButton);
    EXPECT_TRUE(manager->ShowChooseNewGameTypeScreen);
    EXPECT_EQ(settings().GetString("tutorial_building"), "TutorialGarden");
    EXPECT_EQ(settings().GetString("selection_buildings"), "Castle");
    EXPECT_EQ(settings().GetString("app_flow_combined_selection_screen"), "List");
    // Flags in the settings store are integers, 1 or 0. Reading with a default of -1 keeps a key
    // that was never written from passing as a stored 0.
    EXPECT_EQ(settings().GetInt("cc_btn_in_homescene", -1), 1);
    EXPECT_EQ(settings().GetInt("themeCategory", -1), 0);
    const auto country = EventsNamed("Country");
    ASSERT_EQ(country.size(), 1u);
    EXPECT_EQ(country[0]["params"], Json({{"Category_01", "Russia"}}));
    // These are parts of log lines: the one on the fetch time breaks off before the time itself,
    // which differs from run to run.
    for (const char* line : {"RemoteConfig configured and ready!", "Fetching data...", "Fetch completed successfully!",
                             "Remote data loaded and ready (last fetch time ", "The Source of value is RemoteValue"})
        EXPECT_TRUE(log.Contains(LogLevel::Info, line)) << line;
}

TEST_F(RemoteConfigChainTest, AnEmptyDocumentCopiesTheRegisteredDefaults) {
    Answer(200, "{}");
    auto registry = Run();
    EXPECT_TRUE(registry->IsRemoteConfigInitialised);
    EXPECT_FALSE(registry->IsCountryRussia);
    EXPECT_FALSE(manager->ShowTutorialSkipButton);
    EXPECT_EQ(settings().GetString("tutorial_building"), "DefaultBuilding");
    EXPECT_EQ(settings().GetString("app_flow_combined_selection_screen"), "Tiles");
    EXPECT_EQ(settings().GetInt("cc_btn_in_homescene", -1), 0) << "no default: the client's empty value";
    // The country is reported even when the document does not mention it, as Other. With at(0) a
    // missing event fails the test by an exception instead of reading past the end.
    EXPECT_EQ(EventsNamed("Country").at(0)["params"], Json({{"Category_01", "Other"}}));
    // Both sources occur in one run: keys with a registered default report DefaultValue, and a key
    // without one, such as cc_btn_in_homescene, reports StaticValue.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "The Source of value is DefaultValue"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "The Source of value is StaticValue"));
}

TEST_F(RemoteConfigChainTest, TheFirstAppFlowStaysAndEmptyTextsLeaveWhatWasStored) {
    Answer(200, kEverything);
    Run();
    // Saved before the restart so that the second run finds the first run's values.
    settings().Save();

    Restart();
    Answer(200,
           R"({"app_flow_combined_selection_screen": "Grid", "tutorial_building": "", "selection_buildings": ""})");
    auto registry = Run();
    ASSERT_TRUE(registry->IsRemoteConfigInitialised);
    // The stored values survive for two different reasons: Grid is ignored because an app flow is
    // already stored, while the two empty texts are not copied at all.
    EXPECT_EQ(settings().GetString("app_flow_combined_selection_screen"), "List");
    EXPECT_EQ(settings().GetString("tutorial_building"), "TutorialGarden");
    EXPECT_EQ(settings().GetString("selection_buildings"), "Castle");
    EXPECT_FALSE(registry->IsCountryRussia) << "this run's values, not the last run's";
}

struct BadAnswer {
    const char* what;
    int status;
    const char* body;
};

TEST_F(RemoteConfigChainTest, AFailedFetchSetsNoFlagAndKeepsTheLastRunsValues) {
    // The first case fails by its status although its body is good; the other two arrive with
    // status 200 and fail by their body.
    const BadAnswer answers[] = {
        {"server error", 500, kEverything},
        {"malformed document", 200, R"({"CountryRussia": tr)"},
        {"document that is no object", 200, R"(["CountryRussia"])"},
    };
    for (const BadAnswer& a : answers) {
        // Every round first wipes the settings and completes a good run, so the values checked at
        // the end come from that run and not from an earlier round.
        Restart();
        settings().DeleteAll();
        Answer(200, kEverything);
        Run();
        settings().Save();

        // Sent events outlast a restart, so the count is taken just before the failing run and
        // compared afterwards.
        const size_t countrySent = EventsNamed("Country").size();
        Restart();
        Answer(a.status, a.body);
        // Otherwise the failure lines of an earlier round would satisfy the log checks below.
        log.Clear();
        auto registry = Run();
        // A failed fetch does not hold up analytics, which becomes ready all the same.
        EXPECT_TRUE(registry->GetAnalyticsManager()->IsReady) << a.what;
        EXPECT_FALSE(registry->IsRemoteConfigInitialised) << a.what;
        EXPECT_FALSE(registry->IsCountryRussia) << a.what;
        EXPECT_FALSE(manager->ShowTutorialSkipButton) << a.what;
        EXPECT_TRUE(log.Contains(LogLevel::Info, "Fetch encountered an error.")) << a.what;
        EXPECT_TRUE(log.Contains(LogLevel::Info, "Fetch failed for unknown reason")) << a.what;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Remote config fetch failed")) << a.what;
        EXPECT_EQ(settings().GetString("tutorial_building"), "TutorialGarden") << a.what;
        EXPECT_EQ(settings().GetInt("cc_btn_in_homescene", -1), 1) << a.what;
        EXPECT_EQ(EventsNamed("Country").size(), countrySent) << a.what;
    }
}

TEST_F(RemoteConfigChainTest, AThrottledFetchIsLoggedWithItsEnd) {
    // 429 is the HTTP status for too many requests. The log check stops before the time at which
    // the throttling ends, as that varies.
    Answer(429, "");
    auto registry = Run();
    EXPECT_FALSE(registry->IsRemoteConfigInitialised);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Fetch throttled until "));
}

TEST_F(RemoteConfigChainTest, EveryChainSendsTheCountryOnceAndALaterFailureKeepsTheFlags) {
    Answer(200, kEverything);
    auto registry = Run();
    AnalyticsManager* analytics = registry->GetAnalyticsManager();

    // Runs the chain a second time on the same registry. Its Country event joins the one from the
    // first run, which makes two.
    manager->StartRoutine(analytics->ReInit());
    Step(10);
    EXPECT_EQ(EventsNamed("Country").size(), 2u);

    Answer(500, "");
    manager->StartRoutine(analytics->ReInit());
    Step(10);
    // Still two, as the failed chain sends none. The flags stay true because this registry already
    // got them from a good fetch; after a restart they would begin as false.
    EXPECT_EQ(EventsNamed("Country").size(), 2u);
    EXPECT_TRUE(registry->IsRemoteConfigInitialised);
    EXPECT_TRUE(registry->IsCountryRussia);
}

TEST_F(RemoteConfigChainTest, AMalformedFlagFallsBackToItsDefault) {
    // One malformed value does not fail the fetch: each flag is judged alone. Here "yes" counts as
    // true, "perhaps" falls back to false with a warning, and "2" is stored as 0.
    Answer(200, R"({"CountryRussia": "perhaps", "show_tutorial_skip_btn": "yes", "themeCategory": "2"})");
    auto registry = Run();
    ASSERT_TRUE(registry->IsRemoteConfigInitialised);
    EXPECT_FALSE(registry->IsCountryRussia);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "\"perhaps\" of \"CountryRussia\" is not a boolean; its default is used"));
    EXPECT_TRUE(manager->ShowTutorialSkipButton);
    EXPECT_EQ(settings().GetInt("themeCategory", -1), 0);
}

TEST_F(RemoteConfigChainTest, WithoutAGameManagerTheRestIsStillCopied) {
    // The manager is gone after this Step, so the rest of the test must not touch it. The registry
    // is put together by hand on a host object of its own.
    engine::Destroy(manager->gameObject());
    Step();
    auto registry = PluginManager::CreateDefault();
    registry->analyticsManager = DataAssetRef<AnalyticsManager>(std::make_shared<AnalyticsManager>());
    engine::GameObject* host = engine::GameObject::Create("Host");
    registry->Init(host->AddComponent<PluginResources>(), nullptr);
    // Setting the reply after Init is still in time, because the chain goes on in the steps that
    // follow.
    Answer(200, kEverything);
    Step(10);
    EXPECT_TRUE(registry->IsRemoteConfigInitialised);
    EXPECT_TRUE(registry->IsCountryRussia);
    EXPECT_EQ(settings().GetString("selection_buildings"), "Castle");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no game manager"));
}

} // namespace
} // namespace wobo
