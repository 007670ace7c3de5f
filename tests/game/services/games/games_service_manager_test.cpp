/*
 * Tests how achievements and sign-in stay in step between the device and a simulated games
 * service. An achievement is kept as a settings key on the device and as an unlock on the service;
 * after a sign-in, a check sends what was earned offline and brings the keys in line with the
 * service. Failed sign-ins are retried every ten seconds, so the tests move simulated time past
 * those moments and count log lines. Sign-in and achievements overlays are worked by clicking
 * paths, and the data folder carries the service's record across restarts.
 */
#include "game/services/games/GamesServiceManager.h"

#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/EngineTypes.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "sdk/ServicesConfig.h"
#include "sdk/games/GamesOverlay.h"
#include "sdk/games/GamesServices.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace wobo::test {
namespace {

// A run of the game with only its games-service manager, over a data folder that outlives restarts.
class GamesServiceManagerTest : public engine::test::HeadlessEngine {
protected:
    void SetUp() override {
        HeadlessEngine::SetUp();
        Start();
    }

    // A new run on the same data folder, with the games service's achievements a1 to a4.
    void Start() {
        RestartEngine();
        engine::RegisterAllEngineTypes();
        RegisterGameTypes();
        engine::Screen::SetSize(1280, 720);
        // Given again for each run, since a restart brings a new engine; the tests rely on exactly
        // these four identifiers being known to the service.
        sdk::ServicesConfig::Get().Set("gamesServices.achievements",
                                       engine::Json::parse(R"([{"id": "a1", "name": "One"}, {"id": "a2", "name": "Two"},
                                                               {"id": "a3", "name": "Three"}, {"id": "a4", "name": "Four"}])"));
    }

    GamesServiceManager* MakeManager(const std::string& name = "GamesServiceManager") {
        return engine::GameObject::Create(name)->AddComponent<GamesServiceManager>();
    }

    void SetOnline(bool online) {
        engine::Application::SetInternetReachability(online ? engine::NetworkReachability::ViaLocalArea
                                                            : engine::NetworkReachability::NotReachable);
    }
    void AutoSignIn(bool on) { sdk::ServicesConfig::Get().Set("gamesServices.autoSignIn", on); }
    // Sixty frames make a second. The product is rounded because one such as 10.2 * 60 may come
    // out just under 612, and a plain cast would then lose a frame.
    void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds * 60.0))); }

    // The default of -1 marks a missing key, which keeps it apart from a stored 0.
    int Key(const std::string& id) { return engine().settings().GetInt(id, -1); }
    // Asks the service's own record and not the device's key, so a test can see the two disagree.
    static bool OnService(const std::string& id) {
        const std::vector<std::string> held = sdk::GamesServices::UnlockedOnService();
        return std::find(held.begin(), held.end(), id) != held.end();
    }
    // Counts the log entries that contain the fragment: "AUTH STATUS" counts sign-ins of any
    // outcome, a longer text only one kind.
    int Lines(const std::string& fragment) const {
        return static_cast<int>(std::count_if(log.entries().begin(), log.entries().end(), [&](const auto& e) {
            return e.message.find(fragment) != std::string::npos;
        }));
    }
    bool Click(const std::string& path) { return engine().eventSystem().Click(path); }
    // Replaces the service's record on disk. The temporary stream closes at the end of the
    // statement, so the text is written out before a following Start, which is needed for the
    // service to read it.
    void WriteRecord(const std::string& text) { std::ofstream(dataDir() + "/games-services.json") << text; }
};

TEST_F(GamesServiceManagerTest, AnAchievementEarnedOfflineIsSentAfterSignInKeepsItsKeyAndOutlivesARestart) {
    SetOnline(false);
    AutoSignIn(true);
    GamesServiceManager* manager = MakeManager();
    // The call returns false because nothing reached the service, yet the key is written, and that
    // key is what the later check sends from.
    EXPECT_FALSE(manager->OnAchievementCompleted("a1"));
    EXPECT_EQ(Key("a1"), 1);
    EXPECT_TRUE(log.Contains("Achievement Saved due to no Authentication ------------------------- "));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not signed in"));
    EXPECT_FALSE(OnService("a1"));

    // The retry after 10 s finds the network and signs in; the check that follows sends the unlock.
    SetOnline(true);
    // The retry is due at 10 seconds; the extra 0.2 gives the sign-in and the check time to
    // finish.
    StepSeconds(10.2);
    ASSERT_TRUE(manager->_authenticated);
    EXPECT_TRUE(log.Contains("AUTH STATUS: Success"));
    EXPECT_EQ(Lines("a1 : Achievement Unlocked After Authentication --------------------- "), 1);
    // The log line comes when the unlock is requested; the service needs a few more frames to hold
    // it.
    StepSeconds(0.1);
    EXPECT_TRUE(OnService("a1"));
    // The list the check works on was loaded before the unlock, so it still read a1 as not completed:
    // the key stays all the same.
    EXPECT_EQ(Key("a1"), 1) << "the second pass must not take back what the first just sent";
    EXPECT_EQ(Key("a2"), -1);

    // A new run: signed in silently, the service reports it, and the key is there.
    Start();
    // AutoSignIn is not called for this run: the silent sign-in is expected to succeed on what the
    // first run left in the data folder.
    SetOnline(true);
    EXPECT_EQ(Key("a1"), 1);
    MakeManager();
    StepSeconds(0.2);
    ASSERT_TRUE(GamesServiceManager::Instance()->_authenticated) << "the player signed in here before";
    EXPECT_TRUE(OnService("a1"));
    EXPECT_EQ(Key("a1"), 1);
}

TEST_F(GamesServiceManagerTest, TheCheckGivesEveryAchievementTheServiceHoldsItsKeyAndDropsTheRest) {
    // The record is written first and the engine started after it, so the service begins with a2
    // unlocked and the player known.
    WriteRecord(R"({"signedIn": true, "unlocked": ["a2"]})");
    Start();
    SetOnline(true);
    // An earned achievement is stored as 1. Neither 0 nor 7 is that value and the service holds
    // neither achievement, so the check drops both keys.
    engine().settings().SetInt("a3", 0);
    engine().settings().SetInt("a4", 7);
    engine().settings().SetInt("unrelated", 3);
    MakeManager();
    StepSeconds(0.2);
    ASSERT_TRUE(GamesServiceManager::Instance()->_authenticated);
    EXPECT_EQ(Key("a1"), -1);
    EXPECT_EQ(Key("a2"), 1) << "never completed on this device, but the service holds it";
    EXPECT_EQ(Key("a3"), -1);
    EXPECT_EQ(Key("a4"), -1);
    EXPECT_EQ(Key("unrelated"), 3) << "keys of no achievement are left alone";
    EXPECT_FALSE(OnService("a3"));
}

TEST_F(GamesServiceManagerTest, ASignInThatFailsIsTriedAgainEveryTenSecondsUntilOneWorks) {
    SetOnline(false);
    GamesServiceManager* manager = MakeManager();
    int failures = 0;
    manager->onFailure.Add([&] { ++failures; });
    // Offline the manager does not ask the service; it waits and tries again.
    StepSeconds(25);
    EXPECT_EQ(Lines("AUTH STATUS"), 0);
    SetOnline(true);
    // The player never signed in here: silent sign-ins at 30 s and 40 s fail.
    StepSeconds(16);
    EXPECT_EQ(Lines("AUTH STATUS: SignInRequired"), 2);
    EXPECT_EQ(failures, 2);
    EXPECT_FALSE(manager->_authenticated);
    AutoSignIn(true);
    // This reaches 51 seconds and so takes in the attempt at 50, the third to get an answer from
    // the service.
    StepSeconds(10);
    EXPECT_TRUE(manager->_authenticated);
    EXPECT_EQ(Lines("AUTH STATUS"), 3);
    // Another minute would hold six more attempts if the retry routine were still running.
    StepSeconds(60);
    EXPECT_EQ(Lines("AUTH STATUS"), 3) << "retries end once signed in";
    EXPECT_EQ(failures, 2);
}

TEST_F(GamesServiceManagerTest, ASecondManagerRemovesItselfAndTheFirstKeepsItsState) {
    SetOnline(true);
    AutoSignIn(true);
    GamesServiceManager* first = MakeManager();
    StepSeconds(0.2);
    ASSERT_TRUE(first->_authenticated);
    GamesServiceManager* second = MakeManager("LaterScene/GamesServiceManager");
    // The duplicate marks itself removed at once but is destroyed only with the next frame, so the
    // Ref tells the two moments apart and second must not be used after the Step.
    engine::Ref<GamesServiceManager> secondAlive(second);
    EXPECT_TRUE(second->removedItself());
    Step();
    EXPECT_FALSE(secondAlive);
    EXPECT_EQ(GamesServiceManager::Instance(), first);
    EXPECT_TRUE(first->_authenticated);
    EXPECT_EQ(Lines("AUTH STATUS"), 1) << "the duplicate signed nobody in";
}

TEST_F(GamesServiceManagerTest, TheAchievementsScreenWhileASilentSignInRunsOnlyLogs) {
    SetOnline(true);
    AutoSignIn(true);
    GamesServiceManager* manager = MakeManager();
    // No frame has passed since the manager was made, so its first silent sign-in is still running
    // when the screen is asked for.
    ASSERT_TRUE(manager->_initializing);
    manager->ShowAchievementsUI();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not signed in"));
    StepSeconds(0.5);
    EXPECT_TRUE(manager->_authenticated);
    EXPECT_EQ(sdk::GamesOverlay::Current(), nullptr) << "neither a sign-in nor the screen was asked for";
}

TEST_F(GamesServiceManagerTest, TheAchievementsScreenSignsInFirstAndShowsWhatWasEarnedOfflineAsWon) {
    SetOnline(true);
    GamesServiceManager* manager = MakeManager();
    // The silent sign-in has to fail first; while it runs, a request for the screen would only be
    // logged.
    StepSeconds(0.2);
    ASSERT_FALSE(manager->_authenticated);
    // Online but signed out, so this only stores the key; the check after the sign-in has to send
    // it.
    manager->OnAchievementCompleted("a3");
    std::vector<sdk::UIStatus> statuses;
    manager->ShowAchievementsUI([&](sdk::UIStatus status) { statuses.push_back(status); });
    Step();
    ASSERT_NE(engine::EventSystem::FindActiveByPath("GamesSignInOverlay/Card/SignInButton"), nullptr);
    ASSERT_TRUE(Click("GamesSignInOverlay/Card/SignInButton"));
    // Within this time the sign-in finishes, the check sends a3 and the achievements screen opens,
    // in that order, or the row would not be bold.
    StepSeconds(0.2);
    EXPECT_TRUE(manager->_authenticated);
    engine::GameObject* row = engine::EventSystem::FindActiveByPath("GamesAchievementsOverlay/Card/Rows/a3/Name");
    ASSERT_NE(row, nullptr) << "the screen follows the sign-in";
    EXPECT_TRUE(row->GetComponent<engine::Text>()->bold) << "shown as won: the check sent it before the screen opened";
    engine::GameObject* other = engine::EventSystem::FindActiveByPath("GamesAchievementsOverlay/Card/Rows/a1/Name");
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->GetComponent<engine::Text>()->bold);

    // Back closes the screen, and its caller hears of it.
    engine().input().QueueBackKey();
    StepSeconds(0.1);
    EXPECT_EQ(sdk::GamesOverlay::Current(), nullptr);
    // One entry only: the sign-in on the way to the screen does not report to the caller as well.
    EXPECT_EQ(statuses, std::vector<sdk::UIStatus>{sdk::UIStatus::Valid});
}

TEST_F(GamesServiceManagerTest, ASignInThePlayerTurnsDownShowsNothingAndIsTriedAgainLater) {
    SetOnline(true);
    GamesServiceManager* manager = MakeManager();
    StepSeconds(0.2);
    manager->ShowAchievementsUI();
    Step();
    // Closing the card counts as a cancelled sign-in, so the achievements screen that was waiting
    // for it must not open.
    ASSERT_TRUE(Click("GamesSignInOverlay/Card/CloseButton"));
    StepSeconds(0.2);
    EXPECT_FALSE(manager->_authenticated);
    EXPECT_TRUE(log.Contains("AUTH STATUS: Canceled"));
    EXPECT_EQ(sdk::GamesOverlay::Current(), nullptr);
    // The refusal does not end the silent attempts: the retry routine is still waiting for its
    // next turn.
    EXPECT_TRUE(manager->IsRunning(manager->retryRoutine));
}

} // namespace
} // namespace wobo::test
