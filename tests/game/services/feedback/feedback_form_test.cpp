/*
 * Tests the feedback form and its neighbours: the text box, the stored player details, the room
 * uploader and the code generator. The form and the uploader post to a local HTTP server whose
 * handler records each request, and the tests step frames so that the posts can finish, then
 * compare the recorded fields. Closing the form must not stop its post, which is why a game
 * manager exists in each run. Settings survive an engine restart, which the player test uses to
 * play a second launch.
 */
#include "game/services/feedback/FeedbackForm.h"

#include "engine/platform/Application.h"
#include "engine/platform/EngineTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "game/core/game/GameManager.h"
#include "game/core/screens/ScreenManager.h"
#include "game/services/feedback/AlphaNumericCodeGenerator.h"
#include "game/services/feedback/AppFacts.h"
#include "game/services/feedback/JsonUploader.h"
#include "game/services/feedback/PlayerInfo.h"
#include "game/services/feedback/TextInputField.h"
#include "sdk/ServicesConfig.h"
#include "tests/engine/platform/HeadlessEngine.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace wobo {
namespace {

// A local host that records every form posted to it, and a game manager to host the posts.
class FeedbackTest : public engine::test::HeadlessEngine {
protected:
    struct Post {
        std::string path;
        std::vector<std::pair<std::string, std::string>> fields;
    };

    void SetUp() override {
        // Set before the base SetUp, so that the engine comes up with a network and posts are not
        // held back as offline.
        config.network = engine::NetworkReachability::ViaLocalArea;
        HeadlessEngine::SetUp();
        for (const char* path : {"/wobo/room-craft-feedback.php", "/wobo/wobo_upload.php"})
            http.server().Post(path, [this](const httplib::Request& req, httplib::Response& res) {
                // The server runs its handlers on threads of its own while the test reads on the
                // main one, so posts is touched only under this lock.
                std::lock_guard lock(mutex);
                Post post{req.path, {}};
                for (const auto& [key, value] : req.params)
                    post.fields.emplace_back(key, value);
                posts.push_back(post);
                res.status = status;
            });
        http.Start();
        Restart();
    }
    // Begins a new run of the engine. The server and the recorded posts stay, but the types, the
    // host setting and the manager are set up again, and pointers to objects of the earlier run
    // must not be used afterwards.
    void Restart() {
        RestartEngine();
        engine::RegisterAllEngineTypes();
        RegisterGameTypes();
        sdk::ServicesConfig::Get().Set("host", http.Url());
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    // A form as its template makes it, with its text box, the current screen.
    FeedbackForm* MakeForm() {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<ScreenManager>()->Init(canvas->GetComponent<engine::Canvas>());
        engine::GameObject* go = engine::GameObject::Create("Feedback");
        auto* form = go->AddComponent<FeedbackForm>();
        engine::GameObject* box = engine::GameObject::Create("Input");
        box->transform()->SetParent(go->transform(), false);
        auto* input = box->AddComponent<TextInputField>();
        // The text box is connected by hand, and before Init, so that the form has it when it sets
        // itself up.
        form->feedback = input;
        form->Init();
        // Send closes the form, so it has to be the current screen first, as it would be in play.
        ScreenManager::SetScreen(form);
        return form;
    }
    // Returns a copy made under the lock, so callers can index it freely while the server may
    // still be adding posts.
    std::vector<Post> Posts() {
        std::lock_guard lock(mutex);
        return posts;
    }

    testing_support::TestHttpServer http;
    std::mutex mutex;
    std::vector<Post> posts;
    // The code the handler gives each reply; a test that wants a failure changes it before
    // sending.
    int status = 200;
    GameManager* manager = nullptr;
};

TEST_F(FeedbackTest, AMessageIsPostedWithTheAppsAndDevicesDetails) {
    // Every device fact that ends up in the message is fixed here, so the expected text does not
    // depend on the machine running the test.
    engine::DeviceInfo& device = engine::Application::device();
    device.model = "Test Tablet";
    device.operatingSystem = "Linux 6.1";
    device.systemMemoryMB = 3900;
    device.processorType = "x86_64";
    device.graphicsDeviceName = "software";
    device.graphicsMemoryMB = 256;
    FeedbackForm* form = MakeForm();
    // A Ref turns false once its object is destroyed, which the raw form pointer cannot tell; form
    // must not be used after the send.
    engine::Ref<engine::GameObject> screen(form->gameObject());
    form->feedback->SetText("The cat is lovely");
    form->Send();
    for (int i = 0; i < 5; ++i)
        Step();
    ASSERT_EQ(Posts().size(), 1u);
    const Post post = Posts()[0];
    EXPECT_EQ(post.path, "/wobo/room-craft-feedback.php");
    ASSERT_EQ(post.fields.size(), 1u) << "one field";
    EXPECT_EQ(post.fields[0].first, "message");
    // The message is followed by three line breaks and each detail begins with its own, so three
    // blank lines separate the player's words from the app name.
    EXPECT_EQ(post.fields[0].second, "The cat is lovely\n\n\n"
                                     "\nApp Name - Wobo"
                                     "\nApp version - " +
                                         std::string(AppFacts::kVersion) +
                                         "\nDevice Model - Test Tablet"
                                         "\nDevice Type - Desktop"
                                         "\nOperating System - Linux 6.1"
                                         "\nSystem Memory Size - 3900 MB"
                                         "\nProcessor Type - x86_64"
                                         "\nGraphics Device Name - software"
                                         "\nGraphics Memory Size - 256 MB");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Form upload complete!"));
    EXPECT_FALSE(screen) << "the form closes as it sends; the post goes on without it";
}

TEST_F(FeedbackTest, AnEmptyMessageSendsNothingAndClosesTheForm) {
    FeedbackForm* form = MakeForm();
    engine::Ref<engine::GameObject> screen(form->gameObject());
    // Nothing was put in the text box, so this takes the empty path: a log line, no post, and the
    // form closes just as it does after a real send.
    form->Send();
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_TRUE(Posts().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "***** feedback is empty *****"));
    EXPECT_FALSE(screen);
}

TEST_F(FeedbackTest, AFailedPostIsLoggedAndNotRetried) {
    status = 500;
    FeedbackForm* form = MakeForm();
    form->feedback->SetText("hello");
    form->Send();
    // Thirty frames, six times the wait given to a successful post, leave room for a retry to show
    // itself as a second entry.
    for (int i = 0; i < 30; ++i)
        Step();
    EXPECT_EQ(Posts().size(), 1u);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Form upload complete!"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "500"));
}

TEST_F(FeedbackTest, TypingFillsTheBoxAndBackspaceTakesBackOneCharacter) {
    FeedbackForm* form = MakeForm();
    TextInputField* input = form->feedback.Get();
    // The limit counts characters and not bytes: the final "Hé cow!!" has eight characters but
    // takes nine bytes in UTF-8.
    input->characterLimit = 8;
    engine().input().QueueText("Hé cat");
    Step();
    EXPECT_EQ(input->text(), "Hé cat");
    // Two backspaces turn "Hé cat" into "Hé c", then "ow" makes six characters. The control
    // character is dropped, two exclamation marks reach the limit of 8, and the third is refused.
    engine().input().QueueText("\b\bow\x01!!!");
    Step();
    EXPECT_EQ(input->text(), "Hé cow!!") << "no control characters, and no more than the limit";
    // Six backspaces take the two exclamation marks, the three letters of "cow" and the space,
    // which leaves "Hé".
    engine().input().QueueText(std::string(6, '\b'));
    Step();
    EXPECT_EQ(input->text(), "Hé") << "a two-byte letter goes whole";
}

TEST_F(FeedbackTest, ThePlayerKeepsOneIdAndTheLaunchVersionsMoveOn) {
    const std::string first = PlayerInfo::GetPlayerInfo().userID;
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(engine().settings().GetString(PlayerInfo::pref_userID), first) << "stored, so the next run has it";
    // The stored versions are overwritten to look like an older install, so the next run has an
    // upgrade to record.
    engine().settings().SetString(PlayerInfo::pref_firstLaunchVersion, "0.9.0");
    engine().settings().SetString(PlayerInfo::pref_currentLaunchVersion, "0.16.0");
    // Saved before the restart, so that the new run finds these values in storage.
    engine().settings().Save();
    Restart();
    const PlayerInfo& again = PlayerInfo::GetPlayerInfo();
    EXPECT_EQ(again.userID, first);
    // The first version never moves. The old current version, 0.16.0, becomes the last one, and
    // the running version takes its place as current.
    EXPECT_EQ(engine().settings().GetString(PlayerInfo::pref_firstLaunchVersion), "0.9.0");
    EXPECT_EQ(engine().settings().GetString(PlayerInfo::pref_lastLaunchVersion), "0.16.0");
    EXPECT_EQ(engine().settings().GetString(PlayerInfo::pref_currentLaunchVersion), AppFacts::kVersion);
}

TEST_F(FeedbackTest, ARoomIsUploadedWithAStablePlayerCode) {
    auto* uploader = engine::GameObject::Create("Uploader")->AddComponent<JsonUploader>();
    const std::string code = uploader->SetUserID().userID;
    EXPECT_FALSE(code.empty());
    EXPECT_EQ(uploader->SetUserID().userID, code) << "made once, then the stored one";
    bool done = false;
    // The identifier holds a slash and a space: the slash arrives as an underscore and the space
    // is kept, giving custom_rooms_My Room.
    uploader->SetSceneID("custom_rooms/My Room").SetSceneData("{\"items\":[]}");
    uploader->StartRoutine(uploader->Upload([&] { done = true; }));
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_TRUE(done);
    ASSERT_EQ(Posts().size(), 1u);
    const std::vector<std::pair<std::string, std::string>> expected = {{"appname", "Wobo_Android"},
                                                                       {"roomData", "{\"items\":[]}"},
                                                                       {"roomId", "custom_rooms_My Room"},
                                                                       {"userId", code}};
    std::vector<std::pair<std::string, std::string>> fields = Posts()[0].fields;
    // Sorted by name so that the comparison does not depend on the order in which the fields were
    // sent or parsed.
    std::sort(fields.begin(), fields.end());
    EXPECT_EQ(fields, expected);

    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    // Reset, since the first upload left it true and would hide whether the offline one calls
    // back.
    done = false;
    uploader->StartRoutine(uploader->Upload([&] { done = true; }));
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_FALSE(done) << "offline it ends without a word";
    EXPECT_EQ(Posts().size(), 1u);
}

TEST(AlphaNumericCodeGeneratorTest, CodesAreTheBase36DigitsLeastSignificantFirst) {
    // The time from which codes count. Tenths of a second since then are added to the random
    // number, and a sum of zero or an earlier time gives an empty code.
    const double start = 1'662'621'545.0; // 2022-09-08 07:19:05 UTC
    struct Case {
        double seconds;
        int64_t random;
        std::string code;
    };
    // For start + 100 and random 5 the number is 1000 + 5 = 1005 = 27 * 36 + 33. The remainder 33
    // is X and comes first, then 27 is R, hence XR. In the same way 3.6 seconds make 36, written
    // 01.
    const Case cases[] = {
        {start, 0, ""},    {start - 100, 0, ""},   {start, 1, "1"},          {start, 35, "Z"},
        {start, 36, "01"}, {start + 3.6, 0, "01"}, {start, 999'999, "RLFL"}, {start + 100.0, 5, "XR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(AlphaNumericCodeGenerator::IdOf(c.seconds, c.random), c.code);
    }
}

} // namespace
} // namespace wobo
