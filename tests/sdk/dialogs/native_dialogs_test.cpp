/*
 * Shows native dialogs in a headless engine and checks who may answer them, when the handler runs
 * and what stays open. A dialog is answered by tapping a button's path through the event system,
 * by calling Answer with a label, or by a scripted answerer. The fixture's handler records labels
 * and thread ids, which the tests compare with what was tapped. A dialog counts as open as soon as
 * Show returns; the tests run a frame before they tap, so that its objects can be found by path.
 */
#include "sdk/dialogs/NativeDialogs.h"

#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace sdk {
namespace {

using engine::EventSystem;
using engine::GameObject;

class NativeDialogsTest : public engine::test::HeadlessEngine {
protected:
    void SetUp() override {
        HeadlessEngine::SetUp();
        // UI types and screen size belong to the engine the base set-up prepares, so they come
        // after it.
        engine::RegisterUiTypes();
        engine::Screen::SetSize(1280, 720);
    }
    void TearDown() override {
        // NativeDialogs keeps its state in statics, and an answerer set by a test may hold
        // references to that test's locals. It is dropped first, then the open dialogs, whose
        // handlers point at this fixture.
        NativeDialogs::SetScriptedAnswerer(nullptr);
        NativeDialogs::CloseAll();
        HeadlessEngine::TearDown();
    }

    // Shows a dialog whose answers land in answers.
    void Show(const std::string& title, std::vector<std::string> buttons, const std::string& message = "Sure?") {
        // The handler captures the fixture itself, so no dialog shown here may outlive the test;
        // CloseAll in TearDown sees to that.
        NativeDialogs::Show({title, message, std::move(buttons), [this](const std::string& label) {
                                 answers.push_back(label);
                                 answerThreads.push_back(std::this_thread::get_id());
                             }});
    }
    // Goes through the same hit test as a pointer: the result is false when the target is gone or
    // covered, and why then receives the reason.
    bool Click(const std::string& path, std::string* why = nullptr) { return engine().eventSystem().Click(path, why); }
    // The path names the newest dialog. One that is covered has another name, as in Dialog.1, and
    // a slash in a label becomes an underscore in its object's name.
    static std::string TopButton(const std::string& label) { return "NativeDialogs/Dialog/Panel/Buttons/" + label; }

    std::vector<std::string> answers;
    std::vector<std::thread::id> answerThreads;
};

TEST_F(NativeDialogsTest, ADialogShowsItsTextsAndAnswersWithTheTappedLabelOnce) {
    const std::vector<std::string> labels = {"Yes", "Cancel", "Not now"};
    // Each label gets a dialog of its own, so an answer taken from a fixed button position would
    // fail for two of the three.
    for (const std::string& tapped : labels) {
        SCOPED_TRACE(tapped);
        answers.clear();
        Show("Reset the room?", labels, "Everything goes back to its place.");
        Step();
        ASSERT_EQ(NativeDialogs::OpenCount(), 1u);

        GameObject* panel = EventSystem::FindActiveByPath("NativeDialogs/Dialog/Panel");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(EventSystem::FindActiveByPath("NativeDialogs/Dialog/Panel/Title")->GetComponent<engine::Text>()->text,
                  "Reset the room?");
        EXPECT_EQ(
            EventSystem::FindActiveByPath("NativeDialogs/Dialog/Panel/Message")->GetComponent<engine::Text>()->text,
            "Everything goes back to its place.");
        for (const std::string& label : labels)
            EXPECT_NE(EventSystem::FindActiveByPath(TopButton(label)), nullptr) << label;
        // The canvas sits somewhere above the panel, so it is searched upwards through the
        // parents.
        auto* canvas = panel->GetComponentInParent<engine::Canvas>();
        EXPECT_EQ(canvas->sortingOrder, NativeDialogs::kSortingOrder);

        std::string why;
        ASSERT_TRUE(Click(TopButton(tapped), &why)) << why;
        // No frame runs between the tap and these checks: a tap on the main thread calls the
        // handler and closes the dialog before Click returns.
        EXPECT_EQ(answers, std::vector<std::string>{tapped});
        EXPECT_EQ(answerThreads.front(), std::this_thread::get_id());
        EXPECT_EQ(NativeDialogs::OpenCount(), 0u);
        // Gone for scripts at once, and a second tap has nothing to answer.
        EXPECT_FALSE(Click(TopButton(tapped)));
        // Two more frames give a delayed duplicate answer time to show itself.
        Step(2);
        EXPECT_EQ(answers.size(), 1u);
    }
}

TEST_F(NativeDialogsTest, TheBlockerKeepsPointersFromWhatIsBelow) {
    GameObject* gameUi = GameObject::Create("GameUi");
    auto* canvas = gameUi->AddComponent<engine::Canvas>();
    // An order well above zero, which the dialog's canvas still has to beat.
    canvas->sortingOrder = 100;
    engine::RectTransform* rt = engine::RectTransform::CreateChild("Play", gameUi->transform());
    // As large as the screen set in SetUp, so the button lies under the dialog wherever the
    // pointer goes.
    rt->SetSizeDelta({1280, 720});
    rt->gameObject()->AddComponent<engine::UiImage>();
    int plays = 0;
    rt->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([&plays] { ++plays; });
    // Shows that the button works before the dialog opens; otherwise the refusal further down
    // would prove nothing.
    ASSERT_TRUE(Click("GameUi/Play"));
    ASSERT_EQ(plays, 1);

    Show("Quit?", {"OK"});
    Step();
    std::string why;
    EXPECT_FALSE(Click("GameUi/Play", &why));
    // The quoted path is left unclosed on purpose, so that the blocker or any object inside the
    // dialog may be the one that covers.
    EXPECT_NE(why.find("covered by \"NativeDialogs/Dialog"), std::string::npos) << why;
    // The second way in: raw pointer events near a corner, taken up on the next frame. They must
    // neither reach the game's button nor dismiss the dialog, so plays stays 1 and answers stays
    // empty.
    engine().input().QueuePointer(engine::PointerPhase::Down, 0, {10, 10});
    engine().input().QueuePointer(engine::PointerPhase::Up, 0, {10, 10});
    Step();
    EXPECT_EQ(plays, 1);
    EXPECT_TRUE(answers.empty());

    ASSERT_TRUE(Click(TopButton("OK")));
    // The frame after the answer lets the blocker go before the game's button is tried again,
    // which brings plays to 2.
    Step();
    EXPECT_TRUE(Click("GameUi/Play", &why)) << why;
    EXPECT_EQ(plays, 2);
}

TEST_F(NativeDialogsTest, TheNewestDialogIsOnTopAndTheOneBelowComesBack) {
    Show("First", {"A"});
    Show("Second", {"B"});
    Step();
    EXPECT_EQ(NativeDialogs::OpenCount(), 2u);
    EXPECT_EQ(NativeDialogs::Newest()->title, "Second");
    // The covered one keeps a name of its own, and cannot be tapped through the newer one.
    std::string why;
    EXPECT_FALSE(Click("NativeDialogs/Dialog.1/Panel/Buttons/A", &why));
    // Answer looks at the newest dialog alone, although an open dialog further down does have this
    // label.
    EXPECT_FALSE(NativeDialogs::Answer("A")) << "A is no button of the newest dialog";

    ASSERT_TRUE(Click(TopButton("B"), &why)) << why;
    // After this frame the older dialog is found under the plain name, so TopButton("A") works
    // where Dialog.1 was needed before.
    Step();
    EXPECT_EQ(NativeDialogs::Newest()->title, "First");
    ASSERT_TRUE(Click(TopButton("A"), &why)) << why;
    EXPECT_EQ(answers, (std::vector<std::string>{"B", "A"}));
}

TEST_F(NativeDialogsTest, AnAnswerCanOpenTheNextDialog) {
    // This dialog has a handler of its own that shows another one while the first is still being
    // answered. Closing the first must not take the second with it, so one dialog is left open.
    NativeDialogs::Show({"One", "", {"Next"}, [this](const std::string&) { Show("Two", {"Done"}); }});
    Step();
    ASSERT_TRUE(NativeDialogs::Answer("Next"));
    ASSERT_EQ(NativeDialogs::OpenCount(), 1u);
    Step();
    std::string why;
    EXPECT_TRUE(Click(TopButton("Done"), &why)) << why;
    // "Next" is missing here because the first dialog's handler does not record its label.
    EXPECT_EQ(answers, std::vector<std::string>{"Done"});
}

TEST_F(NativeDialogsTest, WhatCannotBeAnsweredIsRefusedAndLogged) {
    EXPECT_FALSE(NativeDialogs::Answer("Yes"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No native dialog is open"));

    Show("Reset the room?", {"Yes", "Cancel"});
    // The title and the message are no buttons, nor is a near miss.
    for (const std::string& label :
         {std::string("Reset the room?"), std::string("Sure?"), std::string("yes"), std::string()}) {
        // Labels are compared exactly: "yes" does not match "Yes", and an empty label matches no
        // button.
        SCOPED_TRACE(label);
        EXPECT_FALSE(NativeDialogs::Answer(label));
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is no button of the dialog"));
    Step();
    EXPECT_EQ(NativeDialogs::OpenCount(), 1u);
    EXPECT_TRUE(answers.empty());

    // Without buttons nobody could ever answer it, and its blocker would stay. It is refused with
    // an error, and the dialog already open remains the newest.
    Show("Empty", {});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Native dialog \"Empty\" has no buttons"));
    EXPECT_EQ(NativeDialogs::OpenCount(), 1u);
    EXPECT_EQ(NativeDialogs::Newest()->title, "Reset the room?");
}

TEST_F(NativeDialogsTest, TheScriptedAnswererAnswersOnTheNextFrame) {
    struct Case {
        const char* what;
        // Empty means that the answerer declines and the dialog waits for the player.
        std::optional<std::string> answer;
        std::vector<std::string> expected;
        std::size_t stillOpen;
    };
    const Case cases[] = {
        {"a button's label", "Cancel", {"Cancel"}, 0},
        {"nothing leaves it for the player", std::nullopt, {}, 1},
        {"a label that is no button leaves it open", "Maybe", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answers.clear();
        std::vector<std::string> offered;
        // The answerer is asked inside Show, so offered is filled before any frame runs, but its
        // answer is delivered later. It refers to locals of this round and is replaced in the
        // next.
        NativeDialogs::SetScriptedAnswerer([&](const DialogRequest& r) {
            offered.push_back(r.title + "|" + r.message + "|" + std::to_string(r.buttons.size()));
            return c.answer;
        });
        Show("Reset?", {"Yes", "Cancel"});
        EXPECT_EQ(offered, std::vector<std::string>{"Reset?|Sure?|2"});
        EXPECT_TRUE(answers.empty()) << "not while it is being shown";
        EXPECT_EQ(NativeDialogs::OpenCount(), 1u);
        Step(2);
        EXPECT_EQ(answers, c.expected);
        EXPECT_EQ(NativeDialogs::OpenCount(), c.stillOpen);
        // Two of the cases leave their dialog open, and the next round expects to count just its
        // own.
        NativeDialogs::CloseAll();
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Scripted answer \"Maybe\" is no button"));
}

TEST_F(NativeDialogsTest, AnAnswerFromAnotherThreadRunsOnTheMainThread) {
    Show("Reset?", {"Yes", "Cancel"});
    Step();
    // A plain bool is enough, since it is read after join, which orders the write before the read.
    bool accepted = false;
    std::thread other([&accepted] { accepted = NativeDialogs::Answer("Yes"); });
    other.join();
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(answers.empty()) << "the other thread must not run the handler";
    // The answer is accepted and the dialog closed at once from the other thread; the handler
    // alone waits for the main thread's next frame.
    EXPECT_EQ(NativeDialogs::OpenCount(), 0u);
    Step();
    EXPECT_EQ(answers, std::vector<std::string>{"Yes"});
    ASSERT_EQ(answerThreads.size(), 1u);
    EXPECT_EQ(answerThreads.front(), std::this_thread::get_id());
}

TEST_F(NativeDialogsTest, ANewEngineStartsWithoutTheOldDialogsOrAnswerer) {
    Show("Reset?", {"Yes"});
    Step();
    // Set after the dialog was shown, so that one is not offered to it. The restart has to drop
    // both the open dialog and this answerer.
    NativeDialogs::SetScriptedAnswerer([](const DialogRequest&) { return std::optional<std::string>("Yes"); });
    RestartEngine();
    EXPECT_EQ(NativeDialogs::OpenCount(), 0u);
    EXPECT_FALSE(NativeDialogs::Answer("Yes"));
    Show("Again?", {"Yes"});
    // As many frames as the scripted test allows an answer, so an answerer that survived would
    // have spoken by now.
    Step(2);
    EXPECT_TRUE(answers.empty()) << "the old engine's answerer answered";
    EXPECT_TRUE(Click(TopButton("Yes")));
    EXPECT_EQ(answers, std::vector<std::string>{"Yes"});
}

TEST_F(NativeDialogsTest, ALabelWithASlashStillHasAPath) {
    Show("Pick", {"Yes/No", "Cancel"});
    Step();
    std::string why;
    // A slash separates the parts of a path, so the object is named Yes_No, while the handler
    // still receives the label as it was given.
    EXPECT_TRUE(Click(TopButton("Yes_No"), &why)) << why;
    EXPECT_EQ(answers, std::vector<std::string>{"Yes/No"});
}

} // namespace
} // namespace sdk
