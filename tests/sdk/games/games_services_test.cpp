/*
 * Plays the games services through sign-in, achievements and their overlays, with an engine
 * restart standing for the next run of the game. Sign-in and unlocks are kept in a record file in
 * the data directory, which outlives the restart and is read back after it. Tests make a request,
 * step a frame and then look at what the callback stored. Overlays are tapped by object path or
 * closed with the back key.
 */
#include "sdk/games/GamesServices.h"

#include "engine/platform/Application.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTypes.h"
#include "sdk/ServicesConfig.h"
#include "sdk/games/GamesOverlay.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace sdk {
namespace {

class GamesServicesTest : public engine::test::HeadlessEngine {
protected:
    void SetUp() override {
        // Set ahead of the base set-up so that the engine comes up online.
        config.network = engine::NetworkReachability::ViaLocalArea;
        HeadlessEngine::SetUp();
        Start();
    }
    // Acts as a new run of the game. The restart also discards configuration set by a test, such
    // as autoSignIn, so the achievements are set again, and before Activate. The data directory
    // stays, and with it the record.
    void Start() {
        RestartEngine();
        engine::RegisterUiTypes();
        engine::Screen::SetSize(1280, 720);
        // The second achievement has no name on purpose; the list must then show its id.
        ServicesConfig::Get().Set("gamesServices.achievements",
                                  engine::Json::parse(R"([{"id": "a1", "name": "One"}, {"id": "a2"}])"));
        GamesServices::Activate();
    }
    std::string RecordPath() const { return dataDir() + "/" + GamesServices::kStateFile; }
    // A file that does not exist reads as an empty text.
    std::string Read(const std::string& path) const {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next Start.
    void Write(const std::string& text) { std::ofstream(RecordPath()) << text; }

    // Empty when no answer came within one frame, which then fails the caller's comparison with a
    // status.
    std::optional<SignInStatus> SilentSignIn() {
        std::optional<SignInStatus> result;
        GamesServices::Authenticate([&](SignInStatus status) { result = status; });
        EXPECT_FALSE(result) << "never inside the call";
        Step();
        return result;
    }
    bool Click(const std::string& path) { return engine().eventSystem().Click(path); }
};

TEST_F(GamesServicesTest, ASignInHereIsRememberedSoTheNextRunSignsInSilently) {
    EXPECT_EQ(SilentSignIn(), SignInStatus::SignInRequired);
    std::optional<SignInStatus> manual;
    // Unlike the silent sign-in this one waits for the player: one frame brings up the overlay,
    // the tap accepts, and another frame delivers the status.
    GamesServices::ManuallyAuthenticate([&](SignInStatus status) { manual = status; });
    Step();
    ASSERT_TRUE(Click("GamesSignInOverlay/Card/SignInButton"));
    Step();
    EXPECT_EQ(manual, SignInStatus::Success);
    std::optional<bool> unlocked;
    GamesServices::UnlockAchievement("a1", [&](bool done) { unlocked = done; });
    Step();
    EXPECT_EQ(unlocked, true);

    Start();
    // The record alone signs nobody in; it lets the next Authenticate succeed without asking.
    EXPECT_FALSE(GamesServices::IsAuthenticated());
    EXPECT_EQ(SilentSignIn(), SignInStatus::Success);
    std::optional<std::vector<Achievement>> list;
    GamesServices::LoadAchievements([&](std::optional<std::vector<Achievement>> loaded) { list = std::move(loaded); });
    Step();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    // The unlock made before the restart came back from the record.
    EXPECT_TRUE((*list)[0].completed);
    EXPECT_FALSE((*list)[1].completed);
    EXPECT_EQ((*list)[1].name, "a2") << "an achievement without a name shows its id";
}

TEST_F(GamesServicesTest, OfflineOrSignedOutTheServiceRefusesAndSaysWhy) {
    // The connection is lost after the services were activated, so it has to be looked at when a
    // request is made.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_EQ(SilentSignIn(), SignInStatus::NetworkError);
    std::optional<SignInStatus> manual;
    GamesServices::ManuallyAuthenticate([&](SignInStatus status) { manual = status; });
    Step();
    EXPECT_EQ(manual, SignInStatus::NetworkError);
    ASSERT_NE(engine::EventSystem::FindActiveByPath("GamesOfflineNote/Card/CloseButton"), nullptr)
        << "the player who asked is told, kindly";
    ASSERT_TRUE(Click("GamesOfflineNote/Card/CloseButton"));
    EXPECT_EQ(GamesOverlay::Current(), nullptr);

    std::optional<bool> unlocked;
    GamesServices::UnlockAchievement("a1", [&](bool done) { unlocked = done; });
    std::optional<UIStatus> screen;
    GamesServices::ShowAchievementsUI([&](UIStatus status) { screen = status; });
    bool answered = false;
    // Becomes true only when the callback runs and brings no list, so a callback that never came
    // fails the check too.
    GamesServices::LoadAchievements([&](std::optional<std::vector<Achievement>> list) { answered = !list; });
    Step();
    EXPECT_EQ(unlocked, false);
    EXPECT_EQ(screen, UIStatus::NotAuthorized);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(std::filesystem::exists(RecordPath())) << "nothing changed, nothing written";
}

TEST_F(GamesServicesTest, AnUnusableRecordIsLoggedReadAsEmptyAndKeptAsideBeforeItIsReplaced) {
    // Broken syntax, a root that is no object, members of the wrong type, one wrong element in an
    // otherwise good list, and well-formed arrays 300 deep. One bad element is enough to reject
    // the whole record.
    const std::vector<std::string> bad = {"{not json",
                                          "[1, 2]",
                                          R"({"signedIn": "yes"})",
                                          R"({"unlocked": "a1"})",
                                          R"({"unlocked": ["a1", 3]})",
                                          std::string(300, '[') + std::string(300, ']')};
    for (const std::string& text : bad) {
        SCOPED_TRACE(text.substr(0, 40));
        // A copy left by the previous round would hide that this round made none.
        std::filesystem::remove(RecordPath() + ".corrupt");
        Write(text);
        // Cleared before the start that reads the record, so the warning found below belongs to
        // this text.
        log.Clear();
        Start();
        EXPECT_EQ(SilentSignIn(), SignInStatus::SignInRequired) << "read as a player who never signed in";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Games services record"));
        // Reading must not touch the file, so the player's data can still be looked at.
        EXPECT_EQ(Read(RecordPath()), text) << "left as it is until it is written over";

        // Makes the silent sign-in succeed, which changes the state and causes the first write.
        // Just before it the unusable text is moved to the .corrupt file.
        ServicesConfig::Get().Set("gamesServices.autoSignIn", true);
        EXPECT_EQ(SilentSignIn(), SignInStatus::Success);
        EXPECT_EQ(Read(RecordPath() + ".corrupt"), text);
        EXPECT_NE(Read(RecordPath()).find("\"signedIn\": true"), std::string::npos);
    }
}

TEST_F(GamesServicesTest, TheServiceScreensCloseOnBackAndHoldTheBackKeyForThatFrame) {
    ServicesConfig::Get().Set("gamesServices.autoSignIn", true);
    ASSERT_EQ(SilentSignIn(), SignInStatus::Success);
    std::optional<UIStatus> closed;
    GamesServices::ShowAchievementsUI([&](UIStatus status) { closed = status; });
    Step();
    ASSERT_NE(GamesOverlay::Current(), nullptr);
    EXPECT_TRUE(GamesOverlay::TakesBackKey());
    ASSERT_NE(engine::EventSystem::FindActiveByPath("GamesAchievementsOverlay/Card/Rows/a1"), nullptr);
    engine().input().QueueBackKey();
    Step();
    EXPECT_EQ(GamesOverlay::Current(), nullptr);
    // The overlay is already gone, yet the key stays taken until the frame ends. Game code that
    // asks later in the same frame would otherwise act on a press that closed the overlay; the
    // next frame releases it.
    EXPECT_TRUE(GamesOverlay::TakesBackKey()) << "the game must not act on the same press";
    Step();
    EXPECT_FALSE(GamesOverlay::TakesBackKey());
    EXPECT_EQ(closed, UIStatus::Valid);
}

TEST_F(GamesServicesTest, OnlyTheGamesOwnAchievementsCanBeUnlocked) {
    ServicesConfig::Get().Set("gamesServices.autoSignIn", true);
    ASSERT_EQ(SilentSignIn(), SignInStatus::Success);
    std::optional<bool> unlocked;
    GamesServices::UnlockAchievement("not-ours", [&](bool done) { unlocked = done; });
    Step();
    // An id missing from the configuration is answered with false even when signed in, and leaves
    // no trace among the unlocked ones.
    EXPECT_EQ(unlocked, false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no achievement \"not-ours\""));
    EXPECT_TRUE(GamesServices::UnlockedOnService().empty());
}

} // namespace
} // namespace sdk
