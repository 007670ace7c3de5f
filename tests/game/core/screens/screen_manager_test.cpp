/*
 * Runs ScreenManager against a small canvas with a back button and a table of screen templates
 * whose root objects carry a RecordingScreen. LoadScreen makes and initialises a screen, SetScreen
 * makes it current, and SetScreen(nullptr) or a back action closes it. Each callback appends a
 * line to the global gCalls, so a test clears that list, asks for a switch and compares the exact
 * order of calls. The back button shows whether the canvas was prepared for a screen and put back
 * afterwards. The later tests use hooks inside a screen's enter and exit to ask for further
 * switches, or to throw, while a switch is still running.
 */
#include "tests/game/core/game/CoreGameTest.h"

#include "engine/object/ObjectWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/screens/ScreenManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace wobo {
namespace {

// Every call a screen gets, as "<object> <call> <other screen's object or ->".
std::vector<std::string> gCalls;

std::string NameOf(UIScreen* screen) {
    return screen ? screen->gameObject()->name() : "-";
}

// Each callback records its line before it does anything else, so gCalls keeps the order in which
// the manager made the calls even when a hook asks for another switch from inside one.
struct RecordingScreen : UIScreen {
    // When false, OnBack skips the base handling and returns false, so the screen stays open and
    // the back action goes on to whatever comes next.
    bool takesBack = true;
    bool keepOnExit = false; // an exit that leaves the object, so the screen can come back
    // Run inside the enter or exit, after it is recorded.
    std::function<void()> onEnter;
    std::function<void()> onExit;
    void Init() override { gCalls.push_back(gameObject()->name() + " Init"); }
    void OnEnter(UIScreen* prev) override {
        gCalls.push_back(gameObject()->name() + " Enter " + NameOf(prev));
        if (onEnter)
            onEnter();
    }
    void UIUpdate() override { gCalls.push_back(gameObject()->name() + " Update"); }
    void OnExit(UIScreen* next) override {
        gCalls.push_back(gameObject()->name() + " Exit " + NameOf(next));
        if (!keepOnExit)
            UIScreen::OnExit(next);
        // The hook runs after the base exit and is a member of this object, so it counts on the
        // object still being in memory when UIScreen::OnExit returns. A hook that throws therefore
        // does not stop the base exit from having run.
        if (onExit)
            onExit();
    }
    bool OnBack() override { return takesBack ? UIScreen::OnBack() : false; }
};

// Builds the template text for one root object. An empty screenType leaves out the second
// component, which gives a template that loads well but has no screen on it.
std::string ScreenTemplate(const std::string& name, const std::string& screenType = "RecordingScreen") {
    engine::Json components = engine::Json::array({{{"type", "RectTransform"}}});
    if (!screenType.empty())
        components.push_back({{"type", screenType}});
    return engine::DumpJson(engine::Json{{"root", {{"name", name}, {"components", components}}}}, 2);
}

class ScreenManagerTest : public test::CoreGameTest {
protected:
    // Templates follow the fixture's five scenes, so their GUIDs are guids[5] onwards.
    std::vector<std::pair<std::string, std::string>> ExtraContent() override {
        // SetUp picks GUIDs by position: Settings is guids[5], Feedback guids[6], Broken guids[7]
        // and NotAScreen guids[8]. Add new templates at the end, or these indices shift. The
        // Broken text stops inside its components array, so it cannot be parsed.
        return {
            {"Settings.template.json", ScreenTemplate("Settings")},
            {"Feedback.template.json", ScreenTemplate("Feedback")},
            {"Broken.template.json", "{\"root\": {\"name\": \"Broken\", \"components\": ["},
            {"NotAScreen.template.json", ScreenTemplate("NotAScreen", "")},
        };
    }

    void SetUp() override {
        CoreGameTest::SetUp();
        // The list is global and outlives a test, so without this the calls of the previous test
        // would show up in the next one.
        gCalls.clear();
        // The registered name has to match the default screenType of ScreenTemplate, because the
        // template refers to the component by that string. It must be registered before the first
        // LoadScreen.
        engine::TypeRegistry::Instance()
            .Register<RecordingScreen>("RecordingScreen")
            .Base<UIScreen>()
            .Field("takesBack", &RecordingScreen::takesBack);

        // The canvas hangs below the game manager's object and not in a scene, so a screen on it
        // can stay open through a scene load.
        engine::GameObject* canvasObject = engine::GameObject::CreateChild("Canvas", manager->transform());
        engine::RectTransform::Ensure(canvasObject);
        canvas = canvasObject->AddComponent<engine::Canvas>();
        // The button is the canvas's one child before a screen is loaded, so it starts at sibling
        // index 0 and moves to 1 when a screen is put in front of it.
        backButton = engine::RectTransform::CreateChild("BackButton", canvasObject->transform())->gameObject();
        screens = manager->gameObject()->AddComponent<ScreenManager>();
        screens->screens = {{"SettingMenu", guids[5]},
                            {"Feedback", guids[6]},
                            {"SettingMenu", guids[6]}, // a later row of the same name is never used
                            {"Broken", guids[7]},
                            {"NotAScreen", guids[8]},
                            {"Missing", "0123456789abcdef0123456789abcdef"},
                            {"Empty", ""}};
        screens->Init(canvas);
        // Step and manager->OnBack reach the screens by way of the game manager, so it has to be
        // given this component.
        manager->screenManager = screens;
    }

    // Loads and shows in one go. The null check matters: SetScreen(nullptr) is a request to close,
    // so passing on a failed load would shut the screen that is open.
    UIScreen* Open(const std::string& name) {
        UIScreen* screen = ScreenManager::LoadScreen(name);
        if (screen)
            ScreenManager::SetScreen(screen);
        return screen;
    }
    // Counts the back button too, so a canvas with one screen gives 2.
    int ChildCount() const { return static_cast<int>(canvas->transform()->children().size()); }

    ScreenManager* screens = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::GameObject* backButton = nullptr;
};

TEST_F(ScreenManagerTest, ALoadedScreenIsTheCanvasFirstChildInitialisedButNotCurrent) {
    UIScreen* settings = ScreenManager::LoadScreen("SettingMenu");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->transform()->parent(), canvas->transform());
    EXPECT_EQ(settings->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(backButton->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(gCalls, std::vector<std::string>{"Settings(Clone) Init"});
    EXPECT_EQ(ScreenManager::CurrentScreen(), nullptr);
    EXPECT_FALSE(ScreenManager::FirstScreenLoaded());
    EXPECT_FALSE(ScreenManager::OnBack()) << "a loaded screen is not open until it is set";
}

TEST_F(ScreenManagerTest, OneScreenIsCurrentAndReplacingItDoesNotPrepareTheCanvasAgain) {
    // Hidden beforehand, so that a visible button after Open can come only from the canvas being
    // prepared.
    manager->ToggleBackButtonVisibility(State::Hidden);
    UIScreen* settings = Open("SettingMenu");
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(ScreenManager::FirstScreenLoaded());
    EXPECT_TRUE(manager->IsBackButtonShowing()) << "the canvas is prepared for the first screen";

    // Hidden again by hand: a second preparation would show it.
    manager->ToggleBackButtonVisibility(State::Hidden);
    gCalls.clear();
    UIScreen* feedback = Open("Feedback");
    ASSERT_NE(feedback, nullptr);
    // Feedback's Init comes first because LoadScreen runs while the settings screen is still open.
    // SetScreen then lets the old screen exit before the new one enters, and tells each about the
    // other.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Feedback(Clone) Init", "Settings(Clone) Exit Feedback(Clone)",
                                                "Feedback(Clone) Enter Settings(Clone)"}));
    EXPECT_EQ(ScreenManager::CurrentScreen(), feedback);
    EXPECT_FALSE(manager->IsBackButtonShowing());

    gCalls.clear();
    ScreenManager::SetScreen(feedback);
    EXPECT_TRUE(gCalls.empty()) << "the current screen again changes nothing";

    // Only the current screen is updated, through the game manager's frame; the old one is gone.
    Step();
    EXPECT_EQ(gCalls, std::vector<std::string>{"Feedback(Clone) Update"});
    // The back button and the feedback screen; the settings object has left the canvas.
    EXPECT_EQ(ChildCount(), 2);
}

TEST_F(ScreenManagerTest, BackClosesTheScreenFirstThenGoesOnDownTheChain) {
    ASSERT_TRUE(LoadAndWait("HomeScreen"));
    manager->ToggleBackButtonVisibility(State::Hidden);
    ASSERT_NE(Open("SettingMenu"), nullptr);
    // A scene change leaves the game-wide canvas and its screen alone.
    ASSERT_TRUE(LoadAndWait("HomeScreen"));
    ASSERT_NE(ScreenManager::CurrentScreen(), nullptr);

    gCalls.clear();
    manager->OnBack();
    // The dash means that no screen follows, which is how an exit by closing differs from an exit
    // by replacement.
    EXPECT_EQ(gCalls, std::vector<std::string>{"Settings(Clone) Exit -"});
    EXPECT_EQ(ScreenManager::CurrentScreen(), nullptr);
    EXPECT_FALSE(ScreenManager::FirstScreenLoaded());
    EXPECT_FALSE(manager->IsBackButtonShowing()) << "the canvas gets back what it had";
    EXPECT_FALSE(exitPanel->activeSelf()) << "that back action ended at the screen";

    // With no screen open, the same action now gets as far as the exit panel.
    manager->OnBack();
    EXPECT_TRUE(exitPanel->activeSelf());
    manager->CloseExitPanel();

    // A screen that declines the back action lets it go on.
    auto* stubborn = dynamic_cast<RecordingScreen*>(Open("SettingMenu"));
    ASSERT_NE(stubborn, nullptr);
    stubborn->takesBack = false;
    manager->OnBack();
    EXPECT_EQ(ScreenManager::CurrentScreen(), stubborn);
    EXPECT_TRUE(exitPanel->activeSelf());
}

TEST_F(ScreenManagerTest, AScreenThatCannotBeMadeGivesNothingAndLogs) {
    struct Case {
        const char* name;
        const char* logged;
    };
    // The first two names have no row at all: names are compared with their case, so "settingmenu"
    // does not find "SettingMenu". The others have a row but fail at a later step of the load.
    const Case cases[] = {
        {"Nobody", "the screen table has no such screen"},
        {"settingmenu", "the screen table has no such screen"},
        {"Broken", "cannot be loaded"},
        {"Missing", "cannot be loaded"},
        {"Empty", "cannot be loaded"},
        {"NotAScreen", "is no overlay screen"},
    };
    UIScreen* settings = Open("SettingMenu");
    ASSERT_NE(settings, nullptr);
    // Taken with the settings screen open. A failed load that left a half-made object on the
    // canvas, such as the NotAScreen one, would raise this number.
    const int children = ChildCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        EXPECT_EQ(ScreenManager::LoadScreen(c.name), nullptr);
        EXPECT_TRUE(log.Contains("ScreenManager.LoadScreen(\"" + std::string(c.name) + "\")"));
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(ChildCount(), children);
        EXPECT_EQ(ScreenManager::CurrentScreen(), settings) << "the open screen stays";
    }
    // What a caller does with the nothing it got: closes the open screen.
    ScreenManager::SetScreen(nullptr);
    EXPECT_EQ(ScreenManager::CurrentScreen(), nullptr);

    // With the canvas gone, even a row that loaded at the start of this test gives nothing.
    screens->_canvas = nullptr;
    log.Clear();
    EXPECT_EQ(ScreenManager::LoadScreen("SettingMenu"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no canvas"));
}

TEST_F(ScreenManagerTest, AScreenDestroyedFromOutsideIsForgottenAndTheCanvasRestored) {
    manager->ToggleBackButtonVisibility(State::Hidden);
    UIScreen* settings = Open("SettingMenu");
    ASSERT_NE(settings, nullptr);
    // This goes around SetScreen, so the manager is not told and has to find out for itself in a
    // later frame.
    engine::Destroy(settings->gameObject());
    Step(2);
    EXPECT_EQ(ScreenManager::CurrentScreen(), nullptr);
    EXPECT_FALSE(ScreenManager::FirstScreenLoaded());
    EXPECT_FALSE(manager->IsBackButtonShowing());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "destroyed without being closed"));
    // The next screen prepares the canvas afresh.
    ASSERT_NE(Open("Feedback"), nullptr);
    EXPECT_TRUE(manager->IsBackButtonShowing());
}

TEST_F(ScreenManagerTest, AScreenAskedForFromAnEnterOrExitFollowsOnceThatSwitchIsDone) {
    // The settings screen opens the feedback screen as it comes up.
    auto* settings = dynamic_cast<RecordingScreen*>(ScreenManager::LoadScreen("SettingMenu"));
    // Loaded screens that are not yet current can exist side by side, which lets the hook below
    // name a screen that is already there.
    auto* feedback = dynamic_cast<RecordingScreen*>(ScreenManager::LoadScreen("Feedback"));
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(feedback, nullptr);
    settings->onEnter = [&] { ScreenManager::SetScreen(feedback); };
    gCalls.clear();
    ScreenManager::SetScreen(settings);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Settings(Clone) Enter -", "Settings(Clone) Exit Feedback(Clone)",
                                                "Feedback(Clone) Enter Settings(Clone)"}));
    EXPECT_EQ(ScreenManager::CurrentScreen(), feedback);
    EXPECT_TRUE(ScreenManager::FirstScreenLoaded());

    // Closing from an exit: the feedback screen closes, and on its way out asks to close the next one too.
    auto* again = dynamic_cast<RecordingScreen*>(ScreenManager::LoadScreen("SettingMenu"));
    ASSERT_NE(again, nullptr);
    feedback->onExit = [] { ScreenManager::SetScreen(nullptr); };
    gCalls.clear();
    ScreenManager::SetScreen(again);
    // The close asked for during feedback's exit waits for the running switch. It therefore hits
    // the settings screen, which has entered by then, and not feedback, which was already leaving.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Feedback(Clone) Exit Settings(Clone)",
                                                "Settings(Clone) Enter Feedback(Clone)", "Settings(Clone) Exit -"}));
    EXPECT_EQ(ScreenManager::CurrentScreen(), nullptr);
    EXPECT_FALSE(ScreenManager::FirstScreenLoaded());
}

TEST_F(ScreenManagerTest, ScreensThatKeepAskingForEachOtherStopAfterAFewSwitches) {
    auto* a = dynamic_cast<RecordingScreen*>(ScreenManager::LoadScreen("SettingMenu"));
    auto* b = dynamic_cast<RecordingScreen*>(ScreenManager::LoadScreen("Feedback"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    a->onEnter = [&] { ScreenManager::SetScreen(b); };
    b->onEnter = [&] { ScreenManager::SetScreen(a); };
    // A left screen is gone by default, so the second request finds nothing to show.
    ScreenManager::SetScreen(a);
    // Trace: a enters and asks for b; a exits and its object goes; b enters and asks for a, which
    // no longer exists. That request is dropped with a warning and b stays.
    EXPECT_EQ(ScreenManager::CurrentScreen(), b);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "was gone by then"));

    // Screens that outlive their exits could go on for ever.
    a = dynamic_cast<RecordingScreen*>(ScreenManager::LoadScreen("SettingMenu"));
    ASSERT_NE(a, nullptr);
    // The hook of b captured the variable a by reference, so it asks for the newly loaded screen
    // without being set again.
    a->keepOnExit = b->keepOnExit = true;
    a->onEnter = [&] { ScreenManager::SetScreen(b); };
    gCalls.clear();
    ScreenManager::SetScreen(a);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "kept switching"));
    // The first switch also has an exit, because b was still current: 1 + 16 switches with 2 calls
    // each make 34 lines.
    EXPECT_EQ(gCalls.size(), 2u * 17u) << "the asked-for switch and sixteen queued ones, an exit and an enter each";
    // The manager is free again afterwards.
    a->onEnter = nullptr;
    b->onEnter = nullptr;
    // keepOnExit is still set, so this close leaves the object of the screen in place; what ends
    // is its being current.
    ScreenManager::SetScreen(nullptr);
    EXPECT_EQ(ScreenManager::CurrentScreen(), nullptr);
}

TEST_F(ScreenManagerTest, AScreenThatThrowsInItsEnterOrExitDoesNotHoldTheNextSwitch) {
    // In the enter pass the throw comes from the first SetScreen, in the exit pass from the
    // closing one. The log is looked at after both, so one check serves either pass.
    for (const bool inEnter : {true, false}) {
        SCOPED_TRACE(inEnter ? "enter" : "exit");
        log.Clear();
        auto* broken = dynamic_cast<RecordingScreen*>(ScreenManager::LoadScreen("SettingMenu"));
        ASSERT_NE(broken, nullptr);
        auto throwIt = [] { throw std::runtime_error("no texture"); };
        (inEnter ? broken->onEnter : broken->onExit) = throwIt;
        ScreenManager::SetScreen(broken);
        // A throw in the enter does not undo the switch: the screen still counts as the current
        // one and has to be closed.
        EXPECT_EQ(ScreenManager::CurrentScreen(), broken);
        ScreenManager::SetScreen(nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("the screen \"Settings(Clone)\" threw in its ") +
                                                              (inEnter ? "enter" : "exit") + ": no texture"));
        EXPECT_EQ(ScreenManager::CurrentScreen(), nullptr) << "the close was taken, not queued behind a dead switch";
        UIScreen* next = Open("Feedback");
        EXPECT_EQ(ScreenManager::CurrentScreen(), next);
        // Leaves no screen open, so the second pass starts from the same state as the first.
        ScreenManager::SetScreen(nullptr);
    }
}

} // namespace
} // namespace wobo
