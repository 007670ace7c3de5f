/*
 * Runs the whole program through AppMain::Run with made-up command lines and checks its exit code,
 * its two output streams and the files it leaves. Each test gets a fresh temporary folder with a
 * tiny content bundle, and most scripts are written there too. A few tests use the packaged
 * content from the source tree instead. What is refused early is proved by the absence of a data
 * folder or recording, not just by the message.
 */
#include "app/AppMain.h"

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/platform/Engine.h"
#include "tests/engine/data/TempFolder.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace wobo {
namespace {

using engine::test::ReadRawFile;
using engine::test::TempFolder;
using engine::test::WriteRawFile;
using ::testing::HasSubstr;
using ::testing::Not;

// Two objects under one root, so a count that takes in children can be told from a count of roots.
constexpr const char* kScene = R"({"name": "First", "objects": [{"name": "Root", "children": [{"name": "Kid"}]}]})";

// Holds the temporary folder, the captured log and the two streams that Run hands to the program.
class AppMainTest : public ::testing::Test {
protected:
    void SetUp() override { WriteContent(kScene); }

    // A content folder with one bundle holding First.scene.json.
    void WriteContent(const std::string& scene) {
        WriteRawFile(temp / "content/bundles/bundles.json", R"({"bundles": ["core"]})");
        WriteRawFile(
            temp / "content/bundles/core/manifest.json",
            R"({"name": "core", "scenes": true, "assets": {"0123456789abcdef0123456789abcdef": "First.scene.json"}})");
        WriteRawFile(temp / "content/bundles/core/First.scene.json", scene);
    }
    // Puts the program name in front, as argv[0], and runs with no display unless an environment
    // is given.
    int Run(std::vector<std::string> args, AppEnvironment environment = {}) {
        args.insert(args.begin(), "wobo");
        // These pointers look into the strings of args, so they are taken after the insert, which
        // may move them.
        std::vector<const char*> argv;
        for (const std::string& a : args)
            argv.push_back(a.c_str());
        // Both streams are emptied, so a test with several runs checks the text of the latest one
        // alone.
        out.str("");
        err.str("");
        return AppMain::Run(static_cast<int>(argv.size()), argv.data(), environment, out, err);
    }
    // Yields four arguments; the recording test counts on that number to find its file name.
    std::vector<std::string> Folders() const { return {"--data-dir", temp / "data", "--content", temp / "content"}; }
    std::vector<std::string> With(std::vector<std::string> more) const {
        std::vector<std::string> args = Folders();
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    TempFolder temp;
    engine::LogCapture log;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(AppMainTest, WithoutAScriptItStepsTheFirstSceneAndSaysWhatItDid) {
    EXPECT_EQ(Run(Folders()), 0) << err.str();
    EXPECT_THAT(out.str(), HasSubstr("no display"));
    EXPECT_THAT(out.str(), HasSubstr("loaded the scene \"First\""));
    // 180 frames in 3 s is 60 frames a second, the rate the other frame counts here build on.
    EXPECT_THAT(out.str(), HasSubstr("stepped 180 frames (3 s)"));
    // The child Kid is counted too, which makes two.
    EXPECT_THAT(out.str(), HasSubstr("the scene \"First\" holds 2 objects: Root"));
    EXPECT_THAT(out.str(), HasSubstr("data folder " + temp / "data"));
    // The engine must be gone once Run returns.
    EXPECT_EQ(engine::Engine::Current(), nullptr);
}

TEST_F(AppMainTest, WithADisplayAScriptStillRunsHeadless) {
    WriteRawFile(temp / "script.txt", "frames 3\nscreenshot shot.png\n");
    AppEnvironment display;
    display.hasDisplay = true;
    EXPECT_EQ(Run(With({"--script", temp / "script.txt"}), display), 0) << err.str();
    // The run is headless because of the script, so a missing display must not be given as the
    // reason.
    EXPECT_THAT(out.str(), Not(HasSubstr("no display")));
    EXPECT_THAT(out.str(), HasSubstr("screenshot: wrote " + temp / "data/shot.png"));
    EXPECT_TRUE(ReadRawFile(temp / "data/shot.png").has_value());
    // Here there really is no display, but the option asked for headless.
    EXPECT_EQ(Run(With({"--headless"})), 0);
    EXPECT_THAT(out.str(), Not(HasSubstr("no display"))) << "asked for, headless needs no excuse";
}

TEST_F(AppMainTest, ThePackagedDemoPlaysInAFreshFolderOfItsOwnAndLeavesTheSavesAlone) {
    // The presence of scenarios/demo.txt is what turns a run without a script into a demo.
    WriteRawFile(temp / "content/scenarios/demo.txt", "frames 4\ndump demo.json\nscreenshot demo.png\n");
    const std::string saved = R"({"ints": {"TestRoom": 3}, "floats": {}, "strings": {}})";
    WriteRawFile(temp / "data/settings.json", saved);
    // A leftover inside the demo's own folder, which the run has to clear away.
    WriteRawFile(temp / "data/demo/Storage/building.json", "left from the last demo");
    EXPECT_EQ(Run(Folders()), 0) << err.str();
    EXPECT_THAT(out.str(), HasSubstr("playing the demo"));
    EXPECT_THAT(out.str(), HasSubstr("in a data folder of its own, " + temp / "data/demo"));
    EXPECT_THAT(out.str(), HasSubstr("screenshot: wrote " + temp / "data/demo/demo.png"));
    // That line belongs to the plain run of the first scene, which the demo replaces.
    EXPECT_THAT(out.str(), Not(HasSubstr("stepped 180")));
    EXPECT_TRUE(ReadRawFile(temp / "data/demo/demo.json").has_value());
    EXPECT_FALSE(std::filesystem::exists(temp / "data/demo/Storage/building.json")) << "each demo starts afresh";
    EXPECT_EQ(ReadRawFile(temp / "data/settings.json"), saved) << "the player's saves are not the demo's";
    // A demo that does not parse is a clean failure, as a script is.
    WriteRawFile(temp / "content/scenarios/demo.txt", "tap 1 two\n");
    EXPECT_EQ(Run(Folders()), 1);
    EXPECT_THAT(err.str(), HasSubstr("demo.txt:1: tap: \"two\" is not a screen coordinate"));
}

TEST_F(AppMainTest, ABadScriptLineEndsTheRunBeforeAnythingRuns) {
    // The bad line comes last on purpose: if lines ran as they were read, the two good ones would
    // already have started an engine and made the data folder.
    WriteRawFile(temp / "bad.txt", "frames 10\ndump early.json\ntap 1 two\n");
    EXPECT_EQ(Run(With({"--headless", "--script", temp / "bad.txt"})), 1);
    EXPECT_THAT(err.str(), HasSubstr(temp / "bad.txt" + ":3: tap: \"two\" is not a screen coordinate"));
    EXPECT_FALSE(std::filesystem::exists(temp / "data")) << "no engine was started";
}

TEST_F(AppMainTest, AMissingScriptIsACleanFailure) {
    EXPECT_EQ(Run(With({"--script", temp / "none.txt"})), 1);
    EXPECT_THAT(err.str(), HasSubstr("cannot read the script"));
}

TEST_F(AppMainTest, AFailedExpectationExitsWithOne) {
    // The first expectation holds and the second does not, so the reported number must be 2 and
    // not merely the first line.
    WriteRawFile(temp / "s.txt", "expect-scene First\nexpect-scene Home\n");
    EXPECT_EQ(Run(With({"--script", temp / "s.txt"})), 1);
    EXPECT_THAT(err.str(), HasSubstr(":2: expect-scene: expected the active scene to be \"Home\""));
}

TEST_F(AppMainTest, APeakMemoryExpectationComparesWithWhatTheRunHasHadResident) {
    WriteRawFile(temp / "s.txt", "frames 2\nexpect-peak-memory 1000000\nexpect-peak-memory 1\n");
    EXPECT_EQ(Run(With({"--script", temp / "s.txt"})), 1);
    EXPECT_THAT(err.str(), HasSubstr(":3: expect-peak-memory: the process had "));
    EXPECT_THAT(err.str(), HasSubstr(" MB resident at its peak, more than 1 MB"));
    EXPECT_THAT(err.str(), Not(HasSubstr(":2:")));
}

TEST_F(AppMainTest, ContentWithoutTheFirstSceneIsACleanFailure) {
    // The bundle list names a scene that the core bundle does not hold.
    WriteRawFile(temp / "content/bundles/bundles.json", R"({"bundles": ["core"], "firstScene": "Intro"})");
    EXPECT_EQ(Run(Folders()), 1);
    EXPECT_THAT(err.str(), HasSubstr("has no usable scene \"Intro\""));
    // With no content folder there is no list to read, and the name falls back to "First".
    EXPECT_EQ(Run({"--data-dir", temp / "data", "--content", temp / "nowhere"}), 1);
    EXPECT_THAT(err.str(), HasSubstr("has no usable scene \"First\""));
}

TEST_F(AppMainTest, BadOptionsAreUsageErrors) {
    // In turn: no separator, a zero width, no height, no digits, a third number, and a width out
    // of range.
    for (const char* size : {"12", "0x720", "1280x", "axb", "1280x720x2", "99999x10"}) {
        EXPECT_EQ(Run(With({"--size", size})), AppMain::kBadCommandLine) << size;
        EXPECT_THAT(err.str(), HasSubstr("--size")) << size;
    }
    // No folders are passed here or below, as these command lines end before any content is
    // needed.
    EXPECT_EQ(Run({"--frobnicate"}), AppMain::kBadCommandLine);
    EXPECT_EQ(Run({"--seed", "many"}), AppMain::kBadCommandLine);
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_THAT(out.str(), HasSubstr("--script"));
}

// The window is tested on a virtual X server (tests/app/window); here, what is refused before it opens.
TEST_F(AppMainTest, ARecordingIsRefusedWhereItCouldNotBeMadeOrKept) {
    WriteRawFile(temp / "s.txt", "frames 1\n");
    AppEnvironment display;
    display.hasDisplay = true;
    // Fails the test as soon as a window draws a frame, since each case must be refused earlier.
    display.beforeWindowFrame = [](int) { ADD_FAILURE() << "no window may open"; };
    struct Case {
        std::vector<std::string> args;
        AppEnvironment environment;
        int result;
        const char* reason;
    };
    // The first two combine recording with a run that has no session to record, the next two name
    // a file outside the data folder, and the last lacks a display. That last command line is well
    // formed, so it ends in 1 and not in a usage error.
    const Case cases[] = {
        {With({"--record", "r.txt", "--headless"}), display, AppMain::kBadCommandLine, "--record records a session"},
        {With({"--record", "r.txt", "--script", temp / "s.txt"}), display, AppMain::kBadCommandLine,
         "--record records a session"},
        {With({"--record", "../r.txt"}), display, AppMain::kBadCommandLine, "--record: cannot write \"../r.txt\""},
        {With({"--record", temp / "r.txt"}), display, AppMain::kBadCommandLine, "--record: cannot write"},
        {With({"--record", "r.txt"}), AppEnvironment{}, 1, "--record needs a window, and there is no display"},
    };
    for (const Case& c : cases) {
        // The four folder arguments come first, so index 4 is "--record" and index 5 its file
        // name.
        SCOPED_TRACE(c.args[5]);
        EXPECT_EQ(Run(c.args, c.environment), c.result);
        EXPECT_THAT(err.str(), HasSubstr(c.reason));
    }
    // "../r.txt", taken from the data folder, would land here, as would the absolute path.
    EXPECT_FALSE(std::filesystem::exists(temp / "r.txt"));
    EXPECT_FALSE(std::filesystem::exists(temp / "data/r.txt"));
}

TEST_F(AppMainTest, AScreenWhoseScreenshotWouldNeedGigabytesIsRefused) {
    // The limit is on the product, as 16384 alone is accepted below. 7681x4320 is one column over
    // 7680 * 4320 = 33177600, and 16384x2026 one row over, since 16384 * 2025 gives the same
    // number.
    for (const char* size : {"16384x16384", "7681x4320", "16384x2026"}) {
        EXPECT_EQ(Run(With({"--size", size})), AppMain::kBadCommandLine) << size;
        EXPECT_THAT(err.str(), HasSubstr("at most 33177600 pixels")) << size;
    }
    // 7680x4320 meets the limit exactly. ParseSize is called directly, so no run has to draw
    // screens this large.
    for (const char* size : {"7680x4320", "16384x100", "1x16384"})
        EXPECT_TRUE(AppMain::ParseSize(size).has_value()) << size;
}

TEST_F(AppMainTest, AScriptThatIsAFolderOrADeviceIsRefusedBeforeAnythingRuns) {
    std::filesystem::create_directories(temp / "scripts");
    // A folder has no text to read, and /dev/zero never ends, so reading it through would hang the
    // run.
    for (const std::string& script : {temp / "scripts", std::string("/dev/zero")}) {
        EXPECT_EQ(Run(With({"--script", script})), 1) << script;
        EXPECT_THAT(err.str(), HasSubstr(script + ": is not a script file")) << script;
        EXPECT_THAT(out.str(), Not(HasSubstr("played"))) << script;
    }
    EXPECT_FALSE(std::filesystem::exists(temp / "data")) << "no engine was started";
}

// Into the packaged test room through the town map and back, which writes the room file.
constexpr const char* kRoomAndBack = "frames 10\nseconds 7\nclick Canvas/ContinueButton\nseconds 3\n"
                                     "click Canvas/PlayButton\nseconds 5\n"
                                     "tap-object Room/LevelSelection TabForm/Selection/TestRoom\n"
                                     "seconds 3\nframes 40\nback\nseconds 3\n"
                                     "expect-scene LevelSelectionScene\n";

TEST_F(AppMainTest, ARunWhoseSavesFailedSaysSoAndFails) {
    const std::string content = engine::test::SourceDir() + "/content";
    const std::string seed = engine::test::SourceDir() + "/tests/scenarios/runs/room_leave_return/seed/settings.json";
    WriteRawFile(temp / "s.txt", kRoomAndBack);
    struct Case {
        const char* blocked; // made a file where a folder goes, or a folder where a file goes
        bool folder;
        const char* said;
    };
    // A plain file named Storage stops each save that goes in that folder, and a folder named
    // settings.json stops the settings from being written.
    const Case cases[] = {
        // The room's file, the three character files and the town map's (LevelSelectionScene.json).
        {"Storage", false, "saves failed: 5 save files were not written"},
        {"settings.json", true, "saves failed: the settings (settings.json) were not written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocked);
        // Starts each case from nothing, so the obstacle of the one before is gone.
        std::filesystem::remove_all(temp / "data");
        std::filesystem::create_directories(temp / "data");
        // The seed settings go in unless their own path is the one being blocked.
        if (!c.folder)
            std::filesystem::copy_file(seed, temp / "data/settings.json");
        if (c.folder)
            std::filesystem::create_directories(temp / ("data/" + std::string(c.blocked)));
        else
            WriteRawFile(temp / ("data/" + std::string(c.blocked)), "");
        EXPECT_EQ(Run({"--data-dir", temp / "data", "--content", content, "--script", temp / "s.txt"}), 1);
        EXPECT_THAT(err.str(), HasSubstr(c.said));
        EXPECT_THAT(err.str(), HasSubstr("full or read-only"));
        // This is the line of a successful run, which the last run below does print.
        EXPECT_THAT(out.str(), Not(HasSubstr("wobo: played")));
    }
    // The same run with room to save is a plain success.
    std::filesystem::remove_all(temp / "data");
    std::filesystem::create_directories(temp / "data");
    std::filesystem::copy_file(seed, temp / "data/settings.json");
    // Shows that the failures above came from the blocked paths and not from the script.
    EXPECT_EQ(Run({"--data-dir", temp / "data", "--content", content, "--script", temp / "s.txt"}), 0) << err.str();
    EXPECT_THAT(out.str(), HasSubstr("wobo: played"));
}

TEST_F(AppMainTest, TheCommandLineIsRead) {
    // Starts at a value the parser does not give for a good command line, so the 0 below must have
    // been written by it.
    int exitCode = -1;
    std::vector<const char*> argv = {"wobo", "--size", "800x600", "--seed", "42", "--network", "--headless"};
    std::optional<AppOptions> options =
        AppMain::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err, exitCode);
    ASSERT_TRUE(options.has_value());
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(options->width, 800);
    EXPECT_EQ(options->height, 600);
    EXPECT_EQ(options->seed, 42u);
    EXPECT_TRUE(options->network);
    EXPECT_TRUE(options->headless);
}

// Instance ids keep counting within one process, so they are left out of the comparison.
void DropIds(engine::Json& node) {
    // Erasing by key throws on anything but an object, hence the test; arrays are only walked
    // through. Scalars have no children and end the recursion.
    if (node.is_object())
        node.erase("id");
    if (node.is_structured())
        for (auto& child : node)
            DropIds(child);
}

// The same script on the same data gives the same dump: the run is a replay.
TEST_F(AppMainTest, TwoRunsOfOneScriptGiveTheSameDump) {
    WriteRawFile(temp / "s.txt", "tap 10 10\nseconds 1\ndump run.json\n");
    std::vector<engine::Json> dumps;
    for (int run = 0; run < 2; ++run) {
        // Both runs share the seed and the data folder. The second writes over run.json, so each
        // dump is read inside the loop.
        ASSERT_EQ(Run(With({"--script", temp / "s.txt", "--seed", "5"})), 0) << err.str();
        // A missing file becomes empty text, which does not parse, so the assertion below reports
        // it.
        auto dump = engine::ParseJson(ReadRawFile(temp / "data/run.json").value_or(""));
        ASSERT_TRUE(dump.has_value());
        DropIds(*dump);
        dumps.push_back(*dump);
    }
    EXPECT_EQ(dumps[0], dumps[1]);
}

// The packaged content, with every type the program registers.
TEST_F(AppMainTest, ThePackagedFirstSceneLoadsWithoutAWarning) {
    std::string content = engine::test::SourceDir() + "/content";
    WriteRawFile(temp / "s.txt", "frames 10\nexpect-scene First\nseconds 2\ndump first.json\nquit\n");
    ASSERT_EQ(Run({"--data-dir", temp / "data", "--content", content, "--script", temp / "s.txt"}), 0) << err.str();
    // 10 frames, then 2 s at 60 frames a second, make 10 + 120 = 130.
    EXPECT_THAT(out.str(), HasSubstr("s.txt (130 frames)"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // Covers any other level as well and prints the message, which the counts above do not.
    for (const auto& e : log.entries())
        EXPECT_EQ(e.level, engine::LogLevel::Info) << e.message;

    auto dump = engine::ParseJson(ReadRawFile(temp / "data/first.json").value_or(""));
    ASSERT_TRUE(dump.has_value());
    EXPECT_EQ((*dump)["activeScene"], "First");
    // Searching the dumped text finds a name at any depth. The needles have no space after the
    // colon, so they rely on DumpJson's compact form.
    std::string text = engine::DumpJson(*dump);
    for (const char* name : {"GameManager", "SceneBuilder", "AdsHandler", "Main Camera", "Canvas", "BackButton"})
        EXPECT_THAT(text, HasSubstr(std::string("\"name\":\"") + name + "\""));
}

} // namespace
} // namespace wobo
