#include "sdk/analytics/AnalyticsClient.h"

#include "sdk/ServicesConfig.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace sdk {
namespace {

using engine::Json;
using engine::LogLevel;

class AnalyticsClientTest : public engine::test::HeadlessEngine {
protected:
    std::vector<Json> Lines(const std::string& path) {
        std::vector<Json> lines;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);)
            lines.push_back(Json::parse(line));
        return lines;
    }
    std::vector<Json> Lines() { return Lines(AnalyticsClient::EventsFile()); }
};

TEST_F(AnalyticsClientTest, EachEventIsOneLineWithItsTypedParametersInOrder) {
    AnalyticsClient::LogEvent("Time_Played", {{"Total_Session_Time", std::string("PreMade < 10 minutes")}});
    Step(30);
    AnalyticsClient::LogEvent("Mixed",
                              {{"text", std::string("a b")}, {"count", std::int64_t{1} << 40}, {"ratio", 0.25}});
    AnalyticsClient::LogEvent("Bare", {});

    EXPECT_EQ(AnalyticsClient::EventsFile(), dataDir() + "/analytics.jsonl");
    const std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "Time_Played");
    EXPECT_EQ(lines[0]["params"], Json({{"Total_Session_Time", "PreMade < 10 minutes"}}));
    EXPECT_EQ(lines[1]["params"].dump(), R"({"text":"a b","count":1099511627776,"ratio":0.25})");
    EXPECT_EQ(lines[2]["params"], Json::object());
    EXPECT_DOUBLE_EQ(lines[1]["time"].get<double>(), 30.0 / 60.0) << "game time, so replays write the same file";
}

TEST_F(AnalyticsClientTest, ARepeatedParameterKeepsEveryValueInOrder) {
    AnalyticsClient::LogEvent("Twice",
                              {{"a", std::string("1")}, {"b", 2.5}, {"a", std::string("2")}, {"a", std::int64_t{3}}});
    const std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["params"]["a"], Json::array({"1", "2", 3}));
    EXPECT_EQ(lines[0]["params"]["b"], 2.5);
}

TEST_F(AnalyticsClientTest, EventsWithoutANameAndNamesThatLeaveTheDataFolderAreRefused) {
    AnalyticsClient::LogEvent("", {{"a", std::string("1")}});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Analytics event without a name dropped"));
    EXPECT_TRUE(Lines().empty());

    for (const char* hostile : {"../outside.jsonl", "/tmp/absolute.jsonl"}) {
        ServicesConfig::Get().Set("analytics.file", hostile);
        log.Clear();
        EXPECT_EQ(AnalyticsClient::EventsFile(), dataDir() + "/analytics.jsonl") << hostile;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "leaves the data folder")) << hostile;
    }
    ServicesConfig::Get().Set("analytics.file", "logs/events.jsonl");
    AnalyticsClient::LogEvent("Kept", {});
    ASSERT_EQ(Lines(dataDir() + "/logs/events.jsonl").size(), 1u);
}

TEST_F(AnalyticsClientTest, UserPropertiesAreLinesOfTheirOwn) {
    AnalyticsClient::SetUserProperty("age", "5");
    const std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["userProperty"], "age");
    EXPECT_EQ(lines[0]["value"], "5");
    EXPECT_FALSE(lines[0].contains("event"));
}

struct StatusCase {
    std::optional<Json> setting;
    DependencyStatus expected;
    bool warns;
};

TEST_F(AnalyticsClientTest, TheDependencyCheckAnswersTheConfiguredStatusInTheNextFrame) {
    const StatusCase cases[] = {
        {std::nullopt, DependencyStatus::Available, false},
        {Json("UnavailableMissing"), DependencyStatus::UnavailableMissing, false},
        {Json("UnavailableUpdaterequired"), DependencyStatus::UnavailableUpdaterequired, false},
        {Json("Available"), DependencyStatus::Available, false},
        {Json("broken"), DependencyStatus::Available, true},
        {Json(3), DependencyStatus::Available, true},
    };
    for (const StatusCase& c : cases) {
        RestartEngine();
        if (c.setting)
            ServicesConfig::Get().Set("analytics.status", *c.setting);
        log.Clear();
        std::optional<DependencyStatus> answer;
        AnalyticsClient::CheckAndFixDependenciesAsync([&](DependencyStatus s) { answer = s; });
        EXPECT_FALSE(answer) << "answers come later, never inside the call";
        Step();
        ASSERT_TRUE(answer);
        EXPECT_EQ(*answer, c.expected) << DependencyStatusName(c.expected);
        EXPECT_EQ(AnalyticsClient::DefaultInstance() != nullptr, c.expected == DependencyStatus::Available);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "analytics.status"), c.warns);
    }
}

TEST_F(AnalyticsClientTest, StatusNamesReadBack) {
    for (auto s :
         {DependencyStatus::Available, DependencyStatus::UnavailableDisabled, DependencyStatus::UnavailableOther})
        EXPECT_EQ(ParseDependencyStatus(DependencyStatusName(s)), s);
    EXPECT_EQ(ParseDependencyStatus("available"), std::nullopt);
}

} // namespace
} // namespace sdk
