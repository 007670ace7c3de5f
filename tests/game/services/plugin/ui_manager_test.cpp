/*
 * Shows dialogs through the UI manager, answers them by script or by a click, and checks which
 * number reaches the caller. A tapped label is turned into its place in the button list, counted
 * from 0, and that number goes to the handler. An answer given on another thread waits for the
 * next frame of the main thread. The last fixture asks a question in the loaded game itself, where
 * the answer decides whether it quits.
 */
#include "game/services/plugin/UIManager.h"

#include "engine/ui/UiTypes.h"
#include "game/services/plugin/DialogCallback.h"
#include "sdk/dialogs/NativeDialogs.h"
#include "tests/game/core/game/CoreGameTest.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace wobo {
namespace {

class UIManagerTest : public engine::test::HeadlessEngine {
protected:
    void SetUp() override {
        HeadlessEngine::SetUp();
        engine::RegisterUiTypes();
    }
    void TearDown() override {
        // The answerer and the open dialogs are static and do not belong to the fixture, so they
        // are cleared here; a dialog left open would spoil the next test's OpenCount.
        sdk::NativeDialogs::SetScriptedAnswerer(nullptr);
        sdk::NativeDialogs::CloseAll();
        HeadlessEngine::TearDown();
    }
    // The closure keeps a pointer to the fixture, so it may be called only while the test lives.
    // The thread is noted beside each answer to show where the handler ran.
    std::function<void(int)> Recorder() {
        return [this](int button) {
            answers.push_back(button);
            threads.push_back(std::this_thread::get_id());
        };
    }

    UIManager ui;
    std::vector<int> answers;
    std::vector<std::thread::id> threads;
};

TEST_F(UIManagerTest, TheHandlerGetsTheTappedButtonsPlaceAmongTheButtons) {
    struct Case {
        const char* what;
        std::string title, message;
        std::vector<std::string> buttons;
        std::string tapped;
        int expected;
    };
    // In the third case "Yes" is the title and the second button at once; the answer is 1, so only
    // the button list counts. With "OK" at places 0 and 1 the answer is 0.
    const Case cases[] = {
        {"the first button", "Reset", "Reset the room?", {"Yes", "Cancel"}, "Yes", 0},
        {"the second button", "Reset", "Reset the room?", {"Yes", "Cancel"}, "Cancel", 1},
        {"a title equal to a label", "Yes", "Reset the room?", {"No", "Yes"}, "Yes", 1},
        {"a message equal to a label", "Reset", "Cancel", {"Yes", "Cancel"}, "Cancel", 1},
        {"a label twice: the first wins", "Reset", "Sure?", {"OK", "OK", "Cancel"}, "OK", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answers.clear();
        ui.showDialog(c.title, c.message, c.buttons, Recorder());
        // Exactly one open dialog in every round means the previous answer closed its own.
        ASSERT_EQ(sdk::NativeDialogs::OpenCount(), 1u);
        EXPECT_EQ(sdk::NativeDialogs::Newest()->title, c.title);
        ASSERT_TRUE(sdk::NativeDialogs::Answer(c.tapped));
        EXPECT_EQ(answers, std::vector<int>{c.expected});
        EXPECT_TRUE(log.Contains("Button tapped: " + c.tapped));
    }
}

TEST_F(UIManagerTest, ADialogWithoutButtonsIsRefusedAndNeverAnswers) {
    ui.showDialog("Reset", "Reset the room?", {}, Recorder());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Alert requires at least 1 button"));
    EXPECT_EQ(sdk::NativeDialogs::OpenCount(), 0u);
    Step(2);
    EXPECT_TRUE(answers.empty());
}

TEST_F(UIManagerTest, AnAnswerFromAnotherThreadReachesTheHandlerOnTheMainThread) {
    ui.showDialog("Reset", "Reset the room?", {"Yes", "Cancel"}, Recorder());
    std::thread companion([] { sdk::NativeDialogs::Answer("Cancel"); });
    // After the join the answer has been given, yet the handler has not run: it waits for Step on
    // this thread.
    companion.join();
    EXPECT_TRUE(answers.empty());
    Step();
    EXPECT_EQ(answers, std::vector<int>{1});
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_EQ(threads.front(), std::this_thread::get_id());
}

TEST_F(UIManagerTest, ACallbackAnswersOnlyForItsOwnButtons) {
    std::vector<int> indices;
    std::vector<std::string> texts;
    DialogCallback byIndex;
    byIndex.intHandler = [&indices](int i) { indices.push_back(i); };
    byIndex.buttons = {"Yes", "Cancel"};
    // The match is exact: a title, a label in another case and an empty text do not reach the
    // handler.
    for (const std::string& tapped : {std::string("Reset"), std::string("yes"), std::string()})
        byIndex.onButtonTapped(tapped);
    EXPECT_TRUE(indices.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"Reset\" is none of the dialog's buttons"));
    byIndex.onButtonTapped("Cancel");
    EXPECT_EQ(indices, std::vector<int>{1});

    // A text handler takes whatever the companion reports.
    DialogCallback byText;
    byText.strHandler = [&texts](const std::string& t) { texts.push_back(t); };
    byText.onButtonTapped("accepted");
    EXPECT_EQ(texts, std::vector<std::string>{"accepted"});
}

// The game's own question: the exit dialog of the game manager quits only on its first button.
class ExitDialogTest : public test::CoreGameTest {
protected:
    void TearDown() override {
        sdk::NativeDialogs::CloseAll();
        CoreGameTest::TearDown();
    }
};

TEST_F(ExitDialogTest, YesQuitsAndNoKeepsPlaying) {
    ASSERT_TRUE(LoadAndWait("HomeScreen"));
    manager->ShowExitDialog();
    ASSERT_EQ(sdk::NativeDialogs::OpenCount(), 1u);
    EXPECT_EQ(sdk::NativeDialogs::Newest()->buttons, (std::vector<std::string>{"Yes", "No"}));
    // The dialog is modal: the back key does not reach the game under it.
    engine().input().QueueBackKey();
    Step();
    EXPECT_FALSE(exitPanel->activeSelf());
    EXPECT_EQ(sdk::NativeDialogs::OpenCount(), 1u);
    std::string why;
    ASSERT_TRUE(engine().eventSystem().Click("NativeDialogs/Dialog/Panel/Buttons/No", &why)) << why;
    // Step gives back the frames it ran; three out of three means that nothing ended the loop
    // early.
    EXPECT_EQ(Step(3), 3) << "no quits on \"No\"";

    manager->ShowExitDialog();
    ASSERT_TRUE(engine().eventSystem().Click("NativeDialogs/Dialog/Panel/Buttons/Yes", &why)) << why;
    Step(2);
    EXPECT_TRUE(engine().hasQuit());
}

} // namespace
} // namespace wobo
