/*
 * Checks which addresses the opener accepts, what it records and when it starts a program.
 * Acceptance and launching are separate: an accepted address is logged and remembered even if the
 * setting keeps the browser closed, while a refused one is logged with a warning and goes no
 * further. A launcher installed by the fixture stands between the opener and the system, so tests
 * can inspect the program and its arguments.
 */
#include "sdk/browser/UrlOpener.h"

#include "sdk/ServicesConfig.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sdk {
namespace {

// Every start of a program is recorded here, never made.
class UrlOpenerTest : public engine::test::HeadlessEngine {
protected:
    void SetUp() override {
        HeadlessEngine::SetUp();
        // Installed after the base SetUp, once the engine is running. Returning true reports a
        // successful start to the opener.
        UrlOpener::SetLauncher([this](const std::string& program, const std::vector<std::string>& arguments) {
            started.push_back({program, arguments});
            return true;
        });
    }
    struct Start {
        std::string program;
        std::vector<std::string> arguments;
    };
    std::vector<Start> started;
};

TEST_F(UrlOpenerTest, OnlyWebAddressesAreTakenAndEveryAddressIsLogged) {
    struct Case {
        const char* what;
        std::string url;
        bool taken;
    };
    const Case cases[] = {
        {"https", "https://store.example.com/apps/details?id=com.wobo.game", true},
        {"http", "http://127.0.0.1:8080/privacy", true},
        {"a scheme in capitals", "HTTPS://www.example.com/", true},
        {"script", "javascript:alert(1)", false},
        {"script dressed as a path", "javascript://www.example.com/%0Aalert(1)", false},
        {"a local file", "file:///etc/passwd", false},
        {"another scheme", "ftp://example.com/file", false},
        {"an app link", "market://details?id=com.wobo.game", false},
        {"no host", "https://", false},
        {"no host but a path", "http:///etc/passwd", false},
        {"a space inside", "https://example.com/a b", false},
        {"a line break inside", "https://example.com/\n--new-window", false},
        {"an option in disguise", "--help", false},
        {"empty", "", false},
        {"far too long", "https://example.com/" + std::string(5000, 'a'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        EXPECT_EQ(UrlOpener::Open(c.url), c.taken);
        EXPECT_EQ(UrlOpener::IsWebAddress(c.url), c.taken);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "URL opener: " + c.url.substr(0, 20)));
        if (!c.taken) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "refused"));
        }
    }
    const std::vector<std::string> expected = {"https://store.example.com/apps/details?id=com.wobo.game",
                                               "http://127.0.0.1:8080/privacy", "HTTPS://www.example.com/"};
    // Opened() keeps accepted addresses in call order and as they were written; the capital scheme
    // is not lowered.
    EXPECT_EQ(UrlOpener::Opened(), expected);
    EXPECT_TRUE(started.empty()) << "the packaged setting opens nothing";
}

TEST_F(UrlOpenerTest, TheBrowserIsAskedOnlyWhenTheSettingAllowsItWithTheAddressAsOneArgument) {
    ServicesConfig::Get().Set(UrlOpener::kSettingKey, true);
    EXPECT_TRUE(UrlOpener::Open("https://www.example.com/a?b=c&d=e;f"));
    EXPECT_FALSE(UrlOpener::Open("javascript:alert(1)"));
    EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd"));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, "xdg-open");
    // The characters "&", "=" and ";" arrive inside a single argument. Putting the address into a
    // shell command line would let "&" and ";" split it.
    EXPECT_EQ(started[0].arguments, std::vector<std::string>{"https://www.example.com/a?b=c&d=e;f"});

    ServicesConfig::Get().Set(UrlOpener::kSettingKey, false);
    // Still true with the setting off, since the result tells that the address was accepted, not
    // that a browser was started. The count of starts stays at 1.
    EXPECT_TRUE(UrlOpener::Open("https://www.example.com/"));
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(UrlOpenerTest, NothingOfOneRunIsLeftForTheNext) {
    UrlOpener::Open("https://www.example.com/");
    RestartEngine();
    EXPECT_TRUE(UrlOpener::Opened().empty());
}

} // namespace
} // namespace sdk
