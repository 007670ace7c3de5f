/*
 * Checks the analytics log as it lands on disk, one JSON object per line, together with the
 * dependency check that decides whether an analytics instance exists. Events and user properties
 * logged during a frame are held back and written together, either when the next frame runs or
 * when the path is requested through EventsFile(). Tests therefore log, then step or ask for the
 * path, and only then read the lines back. The remaining tests cover the size bound with its one
 * older file, and obstacles standing where the log should be.
 */
#include "sdk/analytics/AnalyticsClient.h"

#include "sdk/ServicesConfig.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sdk {
namespace {

using engine::Json;
using engine::LogLevel;

class AnalyticsClientTest : public engine::test::HeadlessEngine {
protected:
    // Parses each line by itself, so a line that is not valid JSON throws and fails the test. A
    // missing file simply gives an empty vector. This overload does not write pending lines,
    // unlike the one without a path.
    std::vector<Json> Lines(const std::string& path) {
        std::vector<Json> lines;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);)
            lines.push_back(Json::parse(line));
        return lines;
    }
    std::vector<Json> Lines() { return Lines(AnalyticsClient::EventsFile()); }
    // Lines wait for the end of the frame; asking for the file writes them.
    static void Written() { (void)AnalyticsClient::EventsFile(); }
};

TEST_F(AnalyticsClientTest, AFramesLinesReachTheFileTogetherAtTheNextFrame) {
    // The path is put together by hand because EventsFile() would write the pending lines and
    // defeat the check that nothing exists yet.
    const std::string path = dataDir() + "/analytics.jsonl";
    AnalyticsClient::LogEvent("First", {});
    AnalyticsClient::SetUserProperty("age", "5");
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing is written while the frame runs";
    Step(1);
    ASSERT_EQ(Lines(path).size(), 2u);
    AnalyticsClient::LogEvent("Second", {});
    Step(1);
    const std::vector<Json> lines = Lines(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2]["event"], "Second");
    // Someone else moving the file away: the next frame's lines start a new one.
    std::filesystem::rename(path, path + ".moved");
    AnalyticsClient::LogEvent("Third", {});
    Step(1);
    // One line here and three in the moved file show that the log is found by its name for each
    // write. A handle kept open across frames would have gone on filling the moved file.
    ASSERT_EQ(Lines(path).size(), 1u);
    EXPECT_EQ(Lines(path + ".moved").size(), 3u);
}

TEST_F(AnalyticsClientTest, EachEventIsOneLineWithItsTypedParametersInOrder) {
    AnalyticsClient::LogEvent("Time_Played", {{"Total_Session_Time", std::string("PreMade < 10 minutes")}});
    // Thirty frames at 60 per second move the game clock to 0.5 seconds, the time the second event
    // must carry.
    Step(30);
    AnalyticsClient::LogEvent("Mixed",
                              {{"text", std::string("a b")}, {"count", std::int64_t{1} << 40}, {"ratio", 0.25}});
    AnalyticsClient::LogEvent("Bare", {});

    EXPECT_EQ(AnalyticsClient::EventsFile(), dataDir() + "/analytics.jsonl");
    const std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "Time_Played");
    EXPECT_EQ(lines[0]["params"], Json({{"Total_Session_Time", "PreMade < 10 minutes"}}));
    // Comparing the dumped text, not the parsed object, also pins the order of the parameters and
    // the form of the numbers. The count is 2 to the power 40, or 1099511627776, so it would not
    // survive being cut to 32 bits.
    EXPECT_EQ(lines[1]["params"].dump(), R"({"text":"a b","count":1099511627776,"ratio":0.25})");
    EXPECT_EQ(lines[2]["params"], Json::object());
    EXPECT_DOUBLE_EQ(lines[1]["time"].get<double>(), 30.0 / 60.0) << "game time, so replays write the same file";
}

TEST_F(AnalyticsClientTest, ARepeatedParameterKeepsEveryValueInOrder) {
    AnalyticsClient::LogEvent("Twice",
                              {{"a", std::string("1")}, {"b", 2.5}, {"a", std::string("2")}, {"a", std::int64_t{3}}});
    const std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    // A name given once stays a plain value, as "b" does. One given again turns into an array in
    // call order, in which each element keeps its own type: two strings and then an integer.
    EXPECT_EQ(lines[0]["params"]["a"], Json::array({"1", "2", 3}));
    EXPECT_EQ(lines[0]["params"]["b"], 2.5);
}

TEST_F(AnalyticsClientTest, EventsWithoutANameAreRefused) {
    AnalyticsClient::LogEvent("", {{"a", std::string("1")}});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Analytics event without a name dropped"));
    EXPECT_TRUE(Lines().empty());
}

// The log's name is not a setting: one naming a save would have events appended into the live room.
TEST_F(AnalyticsClientTest, TheLogHasAFixedNameBesideTheSavesWhateverTheSettingsSay) {
    const std::string room = dataDir() + "/Storage/premade_rooms/Kitchen.json";
    const std::string saved = R"({"items": []})";
    // The save exists before any setting names it, so an append or an overwrite would show up in
    // the comparison below.
    engine::test::WriteRawFile(room, saved);
    for (const char* name : {"Storage/premade_rooms/Kitchen.json", "../outside.jsonl", "/tmp/absolute.jsonl",
                             "settings.json", "logs/events.jsonl"}) {
        SCOPED_TRACE(name);
        ServicesConfig::Get().Set("analytics.file", name);
        EXPECT_EQ(AnalyticsClient::EventsFile(), dataDir() + "/analytics.jsonl");
    }
    AnalyticsClient::LogEvent("Kept", {});
    EXPECT_EQ(engine::test::ReadRawFile(room), saved);
    EXPECT_EQ(Lines().size(), 1u);
    // The listing of the data folder proves that none of the configured names produced a file
    // there, not even the plain "settings.json" or the "logs" folder.
    EXPECT_EQ(engine::test::EntryNames(dataDir()), (std::vector<std::string>{"Storage", "analytics.jsonl"}));
}

TEST_F(AnalyticsClientTest, AFullLogMovesToTheOlderNameSoTheTwoStayBounded) {
    const std::string path = AnalyticsClient::EventsFile();
    const std::string older = path + AnalyticsClient::kOlderSuffix;
    // A log one short line from full.
    const std::string full(AnalyticsClient::kMaxFileBytes - 20, 'x');
    engine::test::WriteRawFile(path, full);
    engine::test::WriteRawFile(older, "the oldest events");

    AnalyticsClient::LogEvent("First", {});
    Written();
    EXPECT_EQ(engine::test::ReadRawFile(older), full) << "the older events gave way";
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0]["event"], "First");

    // Events keep coming; the pair never grows past twice the bound, and the newest are always there.
    for (int round = 0; round < 3; ++round) {
        // Again nearly full, with 10 bytes left. Both lines of the frame must end up together in
        // the fresh file. Had the old content stayed, its empty lines would make Json::parse
        // throw.
        engine::test::WriteRawFile(path, std::string(AnalyticsClient::kMaxFileBytes - 10, '\n'));
        AnalyticsClient::LogEvent("Round", {{"n", std::int64_t{round}}});
        AnalyticsClient::SetUserProperty("age", "5");
        Written();
        EXPECT_LE(std::filesystem::file_size(path), AnalyticsClient::kMaxFileBytes);
        EXPECT_LE(std::filesystem::file_size(older), AnalyticsClient::kMaxFileBytes);
        const std::vector<Json> lines = Lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0]["params"]["n"], round);
        EXPECT_EQ(lines[1]["userProperty"], "age");
    }
    EXPECT_EQ(engine::test::EntryNames(dataDir()), (std::vector<std::string>{"analytics.jsonl", "analytics.jsonl.1"}));
}

TEST_F(AnalyticsClientTest, SomethingElseInThePlaceOfTheLogIsLeftAlone) {
    const std::string path = AnalyticsClient::EventsFile();
    const std::string older = path + AnalyticsClient::kOlderSuffix;
    const std::string room = dataDir() + "/Storage/Kitchen.json";
    engine::test::WriteRawFile(room, "{}");
    // Exactly at the bound, so that even the shortest line forces a move to the older name.
    const auto full = [&] { engine::test::WriteRawFile(path, std::string(AnalyticsClient::kMaxFileBytes, 'x')); };
    struct Case {
        const char* what;
        std::function<void()> make;
        // Whether the event is expected to reach the log. When it is not, a warning about the
        // analytics file is expected instead.
        bool written;
    };
    // A link or a folder in the log's own place stops the write. In the older log's place, a
    // folder blocks the move, and the full log must then keep its size. A link there does not
    // block it: the log can take over the link's name while the save it points to stays as it was.
    const Case cases[] = {
        {"a link to a save", [&] { std::filesystem::create_symlink(room, path); }, false},
        {"a folder", [&] { std::filesystem::create_directories(path + "/inside"); }, false},
        {"a folder as the older log, when full",
         [&] {
             full();
             std::filesystem::create_directories(older + "/inside");
         },
         false},
        {"a link to a save as the older log, when full",
         [&] {
             full();
             std::filesystem::create_symlink(room, older);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        // Both calls follow links, so the link to the save counts as a regular file of 2 bytes,
        // the size of "{}". A folder gives no size and skips the later comparison.
        const std::optional<std::uintmax_t> before =
            std::filesystem::is_regular_file(path) ? std::optional(std::filesystem::file_size(path)) : std::nullopt;
        log.Clear();
        AnalyticsClient::LogEvent("Event", {});
        Written();
        EXPECT_EQ(log.Contains(LogLevel::Warning, "Analytics file"), !c.written);
        EXPECT_EQ(engine::test::ReadRawFile(room), "{}");
        if (c.written) {
            EXPECT_EQ(Lines().size(), 1u);
        } else if (before) {
            EXPECT_EQ(std::filesystem::file_size(path), *before) << "dropped, not appended past the bound";
        }
        // remove_all deletes a link itself and not its target, so the save outlives the cleanup
        // and can be linked again by a later case.
        std::filesystem::remove_all(path);
        std::filesystem::remove_all(older);
    }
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
    // Empty means that the setting is not written at all, which must read as Available without a
    // warning. Text that names no status and values that are not text also fall back to Available,
    // but with a warning.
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
        // A restart before each case keeps the outcome of the previous one from deciding this one,
        // as DefaultInstance() has to be present or absent by the case's own status.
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
        // An instance exists exactly when the answer is Available. That includes the fallback:
        // "broken" and 3 both warn and still give an instance.
        EXPECT_EQ(AnalyticsClient::DefaultInstance() != nullptr, c.expected == DependencyStatus::Available);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "analytics.status"), c.warns);
    }
}

TEST_F(AnalyticsClientTest, StatusNamesReadBack) {
    for (auto s :
         {DependencyStatus::Available, DependencyStatus::UnavailableDisabled, DependencyStatus::UnavailableOther})
        EXPECT_EQ(ParseDependencyStatus(DependencyStatusName(s)), s);
    // Names are matched by exact case, so "available" is not taken for "Available".
    EXPECT_EQ(ParseDependencyStatus("available"), std::nullopt);
}

} // namespace
} // namespace sdk
