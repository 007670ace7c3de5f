/*
 * Checks the static Application calls against the engine that is running at the time. Most tests
 * use a fixture that starts a headless engine for each test and can restart it, which shows what
 * belongs to one run and must not carry over. The facts tests call the parsing helpers directly,
 * without an engine. The last test makes calls while no engine exists and then starts one, to show
 * that those calls are dropped and not kept for it.
 */
#include "engine/platform/Application.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace engine {
namespace {

using test::HeadlessEngine;

using ApplicationTest = HeadlessEngine;

TEST_F(ApplicationTest, FactsOfAHeadlessRun) {
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    EXPECT_TRUE(Application::isHeadless());
    EXPECT_STREQ(Application::platform(), "Linux");
    EXPECT_EQ(Application::device().model, "Linux");
    EXPECT_EQ(Application::device().graphicsDeviceName, "software");
    EXPECT_GT(Application::device().systemMemoryMB, 0);
    EXPECT_TRUE(Application::device().operatingSystem.starts_with("Linux"));
    EXPECT_FALSE(Application::isPaused());
    EXPECT_TRUE(Application::isFocused());

    Application::SetTargetFrameRate(30);
    Application::SetSleepTimeout(Application::kNeverSleep);
    // The engine takes its configuration when it is built, so the new network value shows only
    // after the restart.
    config.network = NetworkReachability::ViaLocalArea;
    RestartEngine();
    EXPECT_EQ(Application::targetFrameRate(), -1) << "a new run starts from the defaults";
    EXPECT_EQ(Application::sleepTimeout(), Application::kSystemSetting);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ViaLocalArea);
}

TEST_F(ApplicationTest, OpenUrlIsOnlyLoggedAndRecorded) {
    Application::OpenURL("https://example.invalid/privacy");
    Application::OpenURL("mailto:help@example.invalid");
    EXPECT_THAT(Application::openedUrls(),
                ::testing::ElementsAre("https://example.invalid/privacy", "mailto:help@example.invalid"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "OpenURL: https://example.invalid/privacy"));
    // The list of opened addresses belongs to one run and starts empty in the next.
    RestartEngine();
    EXPECT_TRUE(Application::openedUrls().empty());
}

TEST_F(ApplicationTest, FocusChangesAreRaisedOncePerChange) {
    std::vector<bool> seen;
    // Adding a handler does not call it with the current state. The engine starts focused, so of
    // the three calls below only the first and the last are changes.
    Application::focusChanged().Add([&](bool focused) { seen.push_back(focused); });
    engine().SetFocus(false);
    engine().SetFocus(false);
    engine().SetFocus(true);
    EXPECT_THAT(seen, ::testing::ElementsAre(false, true));
}

TEST(ApplicationFactsTest, TheNetworkIsOffUnlessAskedFor) {
    struct Case {
        bool option;
        const char* env;
        NetworkReachability expected;
    };
    // The option wins over the environment, even over "none". Without it, only the exact
    // lower-case "local" turns the network on; an unset, empty or other value leaves it off.
    const Case cases[] = {
        {false, nullptr, NetworkReachability::NotReachable}, {false, "", NetworkReachability::NotReachable},
        {false, "none", NetworkReachability::NotReachable},  {false, "LOCAL", NetworkReachability::NotReachable},
        {false, "local", NetworkReachability::ViaLocalArea}, {true, nullptr, NetworkReachability::ViaLocalArea},
        {true, "none", NetworkReachability::ViaLocalArea},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Application::ReachabilityFrom(c.option, c.env), c.expected)
            << c.option << " " << (c.env ? c.env : "(unset)");
}

TEST(ApplicationFactsTest, MemTotalIsReadFromMeminfoText) {
    // Kilobytes are divided by 1024 and rounded down: 16314412 gives 15932. The entry may stand on
    // any line, and the last line needs no line break. A missing entry, a value that is negative,
    // not a number or too large, or a unit other than kB gives no value, not zero.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"MemTotal:       16314412 kB\nMemFree:         1234 kB\n", 15932},
        {"MemFree: 1 kB\nMemTotal: 2048 kB", 2},
        {"MemTotal:\t1048576 kB\r\n", 1024},
        {"MemFree: 1 kB\n", std::nullopt},
        {"MemTotal: lots kB\n", std::nullopt},
        {"MemTotal: -5 kB\n", std::nullopt},
        {"MemTotal: 2048 MB\n", std::nullopt},
        {"MemTotal: 99999999999999999999 kB\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(DeviceInfo::MemTotalMB(text), expected) << text;
}

TEST(ApplicationFactsTest, CallsWithoutAnEngineDoNotReachTheNextEngine) {
    // The rest of the test means something only if no earlier test has left an engine running, so
    // it stops here otherwise.
    ASSERT_EQ(Engine::Current(), nullptr);
    EXPECT_EQ(Application::persistentDataPath(), "");
    Application::Quit();
    Application::OpenURL("https://example.invalid");

    // The folder and the log capture are declared before the engine, so they are destroyed after
    // it and outlast its shutdown.
    test::TempFolder temp;
    LogCapture log;
    EngineConfig config;
    config.dataDir = temp / "data";
    config.contentDir = temp / "content";
    Engine engine(config);
    // The earlier Quit() had no engine to act on; had it been remembered, this engine would be
    // asked to quit before its first frame.
    EXPECT_FALSE(Application::isQuitRequested());
    EXPECT_TRUE(Application::openedUrls().empty());
    EXPECT_TRUE(engine.Step());
}

} // namespace
} // namespace engine
