/*
 * Checks how analytics events are built, cleaned and sent, and how the analytics module becomes
 * ready and starts the remote configuration fetch. Builder tests send events and read back what
 * was recorded; module tests start the registry, step frames and watch IsReady, App and the hits
 * counter. Sending does not depend on readiness, while the fetch does.
 */
#include "game/services/analytics/AnalyticsManager.h"

#include "game/services/analytics/EventName.h"
#include "game/services/analytics/ParameterName.h"
#include "tests/game/services/ServicesTest.h"

#include <gtest/gtest.h>

namespace wobo {
namespace {

using engine::Json;
using engine::LogLevel;

class AnalyticsManagerTest : public test::ServicesTest {};

TEST_F(AnalyticsManagerTest, NamesAreTrimmedAndEachSpaceBecomesAnUnderscoreValuesStayAsTheyAre) {
    // At the ends whitespace of any kind is removed, but inside a name only the space character
    // changes: the tab in the last case stays, and two spaces give two underscores.
    const std::pair<const char*, const char*> names[] = {
        {"  Time Played  ", "Time_Played"},
        {"Character  Creator", "Character__Creator"},
        {"\tScene Name\n", "Scene_Name"},
        {"Category_01", "Category_01"},
        {"   ", ""},
        {"a\tb", "a\tb"},
    };
    for (const auto& [raw, cleaned] : names)
        EXPECT_EQ(AnalyticsManager::RemoveSpaces(raw), cleaned) << '"' << raw << '"';

    // The event name is padded on purpose. The SceneName constant and the literal "Scene Name"
    // both clean to Scene_Name, so the text and the 0.5 meet under one key.
    AnalyticsManager::Builder(" " + std::string(EventName::TimePlayed) + " ")
        .Add(ParameterName::SceneName, " a b ")
        .Add(ParameterName::TotalSessionTime, std::int64_t{42})
        .Add("Scene Name", 0.5)
        .Send();
    AnalyticsManager::Builder(EventName::CharacterCreatorUI).Send();

    const std::vector<Json> events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], "Time_Played");
    // Comparing the printed text also pins the form of the numbers: 42 must go out as a whole
    // number and not as 42.0.
    EXPECT_EQ(events[0]["params"].dump(), R"({"Scene_Name":[" a b ",0.5],"Total_Session_Time":42})")
        << "a repeated name sends both values, in order";
    EXPECT_EQ(events[1]["event"], "Character_Creator_Buttons");
    EXPECT_EQ(events[1]["params"], Json::object());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Scene_Name, a b "));
}

TEST_F(AnalyticsManagerTest, ABuilderServesOneEventOnly) {
    AnalyticsManager::Builder builder(EventName::RateUs);
    builder.Add(ParameterName::Feedback, "5").Send();
    // Adding after the send must do no harm: the 6 appears in no event, and the second Send only
    // logs a warning.
    builder.Add(ParameterName::Feedback, "6");
    builder.Send();
    EXPECT_EQ(builder.parameters(), nullptr);
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0]["params"], Json({{"Feedback", "5"}}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "sent twice"));
}

TEST_F(AnalyticsManagerTest, EventsBuiltBeforeTheClientIsReadyAreSentAllTheSame) {
    auto registry = StartRegistry(true);
    // No frame has been stepped since the registry started, so the client's check cannot have
    // finished yet.
    ASSERT_FALSE(registry->GetAnalyticsManager()->IsReady);
    AnalyticsManager::Builder(EventName::SceneOpened).Add(ParameterName::SceneName, "HomeScreen").Send();
    EXPECT_EQ(EventsNamed("Scene_Opened").size(), 1u);
}

TEST_F(AnalyticsManagerTest, AnUnavailableClientLeavesTheModuleNotReadyAndRemoteConfigurationUnstarted) {
    sdk::ServicesConfig::Get().Set("analytics.status", "UnavailableUpdating");
    auto registry = StartRegistry(true);
    // Five frames are what a working client gets in the test below to become ready, so the failure
    // here is not just a matter of waiting too briefly.
    Step(5);
    EXPECT_FALSE(registry->GetAnalyticsManager()->IsReady);
    EXPECT_EQ(AnalyticsManager::App(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Analytics client dependencies unresolved: UnavailableUpdating"));
    EXPECT_FALSE(log.Contains("Fetching data..."));
    EXPECT_EQ(hits, 0);
}

TEST_F(AnalyticsManagerTest, InitChecksOnceWhileReInitChecksAndFetchesAgain) {
    auto registry = StartRegistry(true);
    AnalyticsManager* analytics = registry->GetAnalyticsManager();
    Step(5);
    ASSERT_TRUE(analytics->IsReady);
    EXPECT_NE(AnalyticsManager::App(), nullptr);
    EXPECT_EQ(hits, 1);

    // Both routines are started by hand on the manager. Init leaves hits at 1 because the module
    // is already ready, while ReInit goes through the fetch again and makes it 2.
    manager->StartRoutine(analytics->Init());
    Step(5);
    EXPECT_EQ(hits, 1) << "a ready module does not check again";

    manager->StartRoutine(analytics->ReInit());
    Step(5);
    EXPECT_EQ(hits, 2);
}

TEST_F(AnalyticsManagerTest, FormatAndUserProperties) {
    // Two arguments fill {0} and {1}; index 2 has no argument, so its placeholder stays in the
    // text.
    EXPECT_EQ(AnalyticsManager::Format("{0} and {1}, {0} again; {2} stays", {"a", "b"}), "a and b, a again; {2} stays");
    EXPECT_EQ(AnalyticsManager::Format("{0}", {"{0}"}), "{0}") << "an argument is not formatted again";
    AnalyticsManager::SetUserProperty("age", "5");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "User Property : age Property :5"));
    EXPECT_TRUE(Events().empty()) << "a user property is no event";
}

} // namespace
} // namespace wobo
