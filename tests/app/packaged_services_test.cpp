/*
 * Starts the whole program in-process through its command-line entry and judges a short scripted
 * session by its exit code, its log and the files left in a temporary data folder. A test first
 * puts any service settings into that folder, then calls Run, and only afterwards reads the events
 * and settings back. One session has no network flag; the other fetches its configuration from an
 * HTTP server that the test itself hosts.
 */
#include "app/AppMain.h"

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "tests/engine/data/TempFolder.h"
#include "tests/engine/platform/HeadlessEngine.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace wobo {
namespace {

using engine::Json;
using engine::test::ReadRawFile;
using engine::test::TempFolder;
using engine::test::WriteRawFile;

// The program on the packaged content: the first scene's registry starts the analytics module.
class PackagedServicesTest : public ::testing::Test {
protected:
    int Run(std::vector<std::string> extra) {
        WriteRawFile(temp / "s.txt", "frames 10\nexpect-scene First\nseconds 2\nquit\n");
        std::vector<std::string> args = {
            "wobo",     "--data-dir",  temp / "data", "--content", engine::test::SourceDir() + "/content",
            "--script", temp / "s.txt"};
        args.insert(args.end(), extra.begin(), extra.end());
        // These pointers borrow the text held in args, so args must stay unchanged until the
        // program returns.
        std::vector<const char*> argv;
        for (const std::string& a : args)
            argv.push_back(a.c_str());
        return AppMain::Run(static_cast<int>(argv.size()), argv.data(), AppEnvironment{}, out, err);
    }
    // Names are in file order, one JSON object per line, so the tests check order and repeats too;
    // a file that can't be opened gives an empty list.
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        std::ifstream in(temp / "data/analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            names.push_back(Json::parse(line)["event"].get<std::string>());
        return names;
    }

    TempFolder temp;
    engine::LogCapture log;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(PackagedServicesTest, OfflineTheChainStopsAtTheFetchAndQuitReportsThePlayTime) {
    ASSERT_EQ(Run({}), 0) << err.str();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "RemoteConfig configured and ready!"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Fetch failed for unknown reason"));
    // The exact match also proves that no Country event was sent.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Time_Played", "Time_Played"}));
}

TEST_F(PackagedServicesTest, OnlineTheFetchedValuesAreCopiedAndTheCountryIsReported) {
    testing_support::TestHttpServer http;
    http.server().Get("/remote-config.json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"CountryRussia": false, "tutorial_building": "TutorialModernHome"})", "application/json");
    });
    http.Start();
    // The address has to be in the data folder before Run, since the program starts and ends
    // within that call.
    WriteRawFile(temp / "data/services.json", engine::DumpJson(Json{{"host", http.Url()}}));

    ASSERT_EQ(Run({"--network"}), 0) << err.str();
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Country", "Time_Played", "Time_Played"}));
    const Json settings = Json::parse(ReadRawFile(temp / "data/settings.json").value_or("{}"));
    EXPECT_EQ(settings["strings"]["tutorial_building"], "TutorialModernHome");
    // The served reply has neither this key nor themeCategory, so both values come from elsewhere
    // than the fetch.
    EXPECT_EQ(settings["strings"]["app_flow_combined_selection_screen"], "Tiles");
    EXPECT_EQ(settings["ints"]["themeCategory"], 0);
}

} // namespace
} // namespace wobo
