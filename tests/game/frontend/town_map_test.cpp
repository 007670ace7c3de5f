/*
 * Checks the tabs of the town map: when a switch is allowed, what a tab keeps between visits, what
 * is stored when the map is left, and the curtain animation. The tab scenes lie at different
 * heights of one world, 0, -20 and -40, so showing a tab means loading its scene on the first
 * visit and moving the scroller's camera to its height. TownMap.json holds the shown tab and the
 * camera position from one opening of the map to the next, while building.json holds what stands
 * on the slots. The curtain tests at the end need no map and drive TabLoadingAnimation directly.
 */
#include "tests/game/frontend/TownMapTest.h"

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/frontend/selection/TabLoadingAnimation.h"
#include "game/frontend/tutorial/TutorialSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace wobo::test {
namespace {

class TownMapTabsTest : public TownMapTest {
protected:
    bool Loaded(const std::string& scene) { return engine().scenes().GetSceneByName(scene) != nullptr; }
    // Asks for both halves of a selection, the button that tabs() holds as current and the colour
    // on its image, since either could change without the other.
    bool Highlighted(const std::string& id) {
        return tabs()->CurrentSelectedUITabButton() == Button(id) &&
               Button(id)->bgImage->color == tabs()->selectedColor;
    }
    // Reads the scroller's own position, which changes at once on a switch; the room's camera
    // follows it some frames later.
    float CameraY() { return scroller()->camPosition.y; }
};

TEST_F(TownMapTabsTest, OpensOnTheFirstTabWithNoSelectionFile) {
    ASSERT_TRUE(OpenMap());
    EXPECT_EQ(CurrentTab(), "LevelSelection TabForm");
    EXPECT_TRUE(Highlighted("LevelSelection TabForm"));
    for (const char* tab : {"Tab_B", "Tab_C", "Tab_Bare"}) {
        SCOPED_TRACE(tab);
        ASSERT_NE(Button(tab), nullptr) << "a button for each further tab";
        EXPECT_EQ(Button(tab)->bgImage->color, tabs()->unSelectedColor);
        EXPECT_FALSE(Loaded(tab)) << "no tab scene loads before it is chosen";
    }
    EXPECT_FLOAT_EQ(CameraY(), 0.0f);
}

TEST_F(TownMapTabsTest, ASwitchIsRefusedOntoTheSameTabDuringAnUnfinishedTutorialAndWhileATabLoads) {
    ASSERT_TRUE(OpenMap());
    // The cases below share this tutorial and run in order, each starting from the state the one
    // before it left.
    auto* tutorial = engine::GameObject::Create("Tutorial")->AddComponent<TutorialSystem>();
    struct Case {
        const char* what;
        std::function<void()> before;
        std::function<void()> press;
        std::string expected;
    };
    const Case cases[] = {
        {"the tab shown", [] {}, [&] { tabs()->ToggleIslandToNewSelectionTab(Button("LevelSelection TabForm"), true); },
         "LevelSelection TabForm"},
        {"the tutorial running and not completed",
         [&] {
             // An active tutorial blocks switching while the stored tutorial state is not
             // Completed; the end of the test sets that state and finds the tabs free again.
             tutorial->isGameTutorialActive = true;
             manager->CurrentTutorialSystem = tutorial;
         },
         [&] { Press("Tab_B"); }, "LevelSelection TabForm"},
        {"a tab still loading",
         [&] {
             tutorial->isGameTutorialActive = false;
             Press("Tab_B");
             // A failed assertion here leaves just this lambda, not the test, so the loop would
             // still go on to press and check.
             ASSERT_TRUE(tabs()->IsTabLoading());
         },
         [&] { tabs()->ToggleIslandToNewSelectionTab(Button("Tab_C"), true); }, "Tab_B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        c.press();
        Settle();
        EXPECT_EQ(CurrentTab(), c.expected);
        EXPECT_FALSE(Loaded("Tab_C"));
    }
    EXPECT_TRUE(Highlighted("Tab_B"));

    // A finished tutorial no longer holds the tabs.
    tutorial->isGameTutorialActive = true;
    // The tutorial is still active and still the manager's current one, so the stored state alone
    // has to release the tabs.
    engine().settings().SetString(GameManager::kTutorialStateKey, "Completed");
    SwitchTo("Tab_C");
    EXPECT_EQ(CurrentTab(), "Tab_C");
}

TEST_F(TownMapTabsTest, EachTabKeepsItsCameraAndComesBackWithoutLoadingAgain) {
    ASSERT_TRUE(OpenMap());
    // Moves the first tab off its starting place, so that coming back to x = 6 shows a remembered
    // position and not a default.
    scroller()->ChangeCameraPosition(6.0f, true);
    Step();
    SwitchTo("Tab_B");
    ASSERT_TRUE(Loaded("Tab_B"));
    EXPECT_EQ(CurrentTab(), "Tab_B");
    EXPECT_FLOAT_EQ(CameraY(), -20.0f) << "the camera goes to the tab's height";
    EXPECT_FLOAT_EQ(scroller()->camPosition.x, scroller()->leftLimit) << "a first visit starts at the left";
    // Kept to compare by pointer later: the second visit must show this very object, not a new
    // copy of the scene.
    engine::GameObject* rootB = tabs()->CurrentSceneTab()->gameObject();
    scroller()->ChangeCameraPosition(-2.0f, true);
    Step();

    // A building put on B's slot behind its back: B is not set up again, so it does not show.
    Store("building.json", R"({"Tab_B_Slot 1": {"scene": "Cafe"}})");
    // Counted with Tab_B already loaded, so an equal count after the return means that B was
    // neither loaded twice nor swapped for more scenes.
    const int scenes = engine().scenes().sceneCount();
    SwitchTo("LevelSelection TabForm");
    EXPECT_FLOAT_EQ(scroller()->camPosition.x, 6.0f);
    EXPECT_FLOAT_EQ(CameraY(), 0.0f);
    SwitchTo("Tab_B");
    EXPECT_EQ(engine().scenes().sceneCount(), scenes) << "nothing loads on a second visit";
    EXPECT_EQ(tabs()->CurrentSceneTab()->gameObject(), rootB);
    EXPECT_FLOAT_EQ(scroller()->camPosition.x, -2.0f);
    EXPECT_TRUE(SlotNamed("Tab_B_Slot 1")->IsEmptySlot());
    // The room's camera needs a few frames to catch up with the scroller.
    Step(5);
    EXPECT_FLOAT_EQ(room()->CameraPosition().y, -20.0f) << "the room's camera follows the scroller";
}

TEST_F(TownMapTabsTest, TheStoredTabOpensFirstAndAnUnknownOneIsSkipped) {
    struct Case {
        const char* stored;
        std::string tab;
        float y;
    };
    // A name without a tab, an empty name and a value that is not a string all end the same way,
    // on the first tab at height 0.
    const Case cases[] = {
        {R"({"currentSceneTab": "Tab_C"})", "Tab_C", -40.0f},
        {R"({"currentSceneTab": "Tab_Gone"})", "LevelSelection TabForm", 0.0f},
        {R"({"currentSceneTab": ""})", "LevelSelection TabForm", 0.0f},
        {R"({"currentSceneTab": 42})", "LevelSelection TabForm", 0.0f},
    };
    Store("building.json", R"({"Slot 1": {"scene": "Bakery"}, "Tab_C_Slot 1": {"scene": "Cottage"}})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Written again in each pass because leaving the map at the end of the last one stored its
        // own tab in this file.
        Store("TownMap.json", c.stored);
        // The positions are held statically and outlive the map, so without this a pass could
        // start from the camera of the one before.
        IOScrollingObject::CamPositions().clear();
        ASSERT_TRUE(OpenMap());
        EXPECT_EQ(CurrentTab(), c.tab);
        EXPECT_TRUE(Highlighted(c.tab));
        EXPECT_FLOAT_EQ(CameraY(), c.y);
        EXPECT_EQ(SlotNamed("Slot 1")->sceneName, "Bakery") << "the first tab's buildings stand whatever tab opens";
        // The slot belongs to Tab_C's scene and can be found just when that scene has been loaded,
        // which lets one loop body serve all the cases.
        if (TownBuildingSelector* slot = SlotNamed("Tab_C_Slot 1")) {
            EXPECT_EQ(slot->sceneName, "Cottage");
        }
        ASSERT_TRUE(LeaveMap());
    }
}

TEST_F(TownMapTabsTest, AStoredViewOutsideTheMapOpensInsideItAtTheShownTabsHeight) {
    struct Case {
        const char* stored;
        std::string tab;
        float y;
        bool outside; // said in the log
    };
    // 1e308 fits a double but is far above the largest float, about 3.4e38, so turned into a float
    // unchecked it would become infinite. In the fourth case y = 0 does not match Tab_B's height
    // of -20, yet it lies inside the map: the camera goes to the tab's height without a warning.
    const Case cases[] = {
        {R"({"cameraLocalPos": [1e308, 1e308, 1e308]})", "LevelSelection TabForm", 0.0f, true},
        {R"({"cameraLocalPos": [-1e308, -1e308, 0]})", "LevelSelection TabForm", 0.0f, true},
        {R"({"cameraLocalPos": [3, 1e308, 0], "currentSceneTab": "Tab_C"})", "Tab_C", -40.0f, true},
        {R"({"cameraLocalPos": [3, 0, 0], "currentSceneTab": "Tab_B"})", "Tab_B", -20.0f, false},
        {R"({"cameraLocalPos": [3, -20, 0], "currentSceneTab": "Tab_B"})", "Tab_B", -20.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        log.Clear();
        Store("TownMap.json", c.stored);
        IOScrollingObject::CamPositions().clear();
        ASSERT_TRUE(OpenMap());
        EXPECT_EQ(CurrentTab(), c.tab);
        EXPECT_FLOAT_EQ(CameraY(), c.y);
        // Kept for the end of the pass, where the file must hold this same x.
        const float x = scroller()->camPosition.x;
        // These two bounds also catch a NaN, since any ordered comparison with it is false.
        EXPECT_GE(x, scroller()->leftLimit);
        EXPECT_LE(x, scroller()->rightLimit);
        // Compared with the flag instead of just expected, so a warning about a good view fails as
        // well as a missing one.
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "the stored view lies outside the room"), c.outside);
        Step(5);
        EXPECT_FLOAT_EQ(room()->CameraPosition().y, c.y) << "the room's camera follows the scroller";
        EXPECT_TRUE(std::isfinite(room()->CameraPosition().x));
        // Left again, the map keeps a view inside itself.
        ASSERT_TRUE(LeaveMap());
        const engine::Json file = Stored("TownMap.json");
        EXPECT_FLOAT_EQ(file["cameraLocalPos"][1].get<float>(), c.y);
        EXPECT_FLOAT_EQ(file["cameraLocalPos"][0].get<float>(), x);
    }
}

TEST_F(TownMapTabsTest, LeavingTheMapKeepsItsTabInTheSelectionFileAndLetsTheTabScenesGo) {
    // The game's back button makes room for the tab bar while the map is shown.
    engine::RectTransform* back = engine::RectTransform::CreateChild("BackButton", manager->transform());
    // The button hangs under the manager, not the map, so it is still there to be moved back after
    // the map has gone.
    manager->backButton = back->gameObject()->AddComponent<engine::Button>();
    ASSERT_TRUE(OpenMap());
    EXPECT_FLOAT_EQ(back->anchoredPosition().y, -210.0f);
    SwitchTo("Tab_B");
    ASSERT_TRUE(LeaveMap());
    // The way out is not finished when LeaveMap returns: the button's move and the unloading of
    // the tab scene are looked at some frames later.
    Step(3);
    EXPECT_FLOAT_EQ(back->anchoredPosition().y, -100.0f);
    const engine::Json file = Stored("TownMap.json");
    EXPECT_EQ(file.value("currentSceneTab", ""), "Tab_B");
    ASSERT_TRUE(file.contains("cameraLocalPos"));
    EXPECT_FLOAT_EQ(file["cameraLocalPos"][1].get<float>(), -20.0f);
    EXPECT_EQ(engine().scenes().GetSceneByName("Tab_B"), nullptr);

    // Opens from the file the map has just written, with no Store between, so writing and reading
    // are checked against each other.
    ASSERT_TRUE(OpenMap());
    EXPECT_EQ(CurrentTab(), "Tab_B");
}

TEST_F(TownMapTabsTest, ATabSceneWithoutATabIsKeptButTheShownTabStays) {
    ASSERT_TRUE(OpenMap());
    // Tab_Bare loads like any tab but holds no SceneTab to show. The scene stays loaded, while the
    // current tab and the camera remain those of the first tab.
    SwitchTo("Tab_Bare");
    EXPECT_TRUE(Loaded("Tab_Bare"));
    EXPECT_EQ(CurrentTab(), "LevelSelection TabForm");
    EXPECT_FLOAT_EQ(CameraY(), 0.0f);
    EXPECT_TRUE(log.Contains("has no SceneTab"));
}

TEST_F(TownMapTabsTest, TheSeventhThemeTabOverAllVisitsUnlocksTheAchievementOnce) {
    // Stands for five themes seen on earlier visits, Tab_B among them. The switches below then
    // count 5, 5, 6 and 7, and the achievement is due at the last.
    gameData->ThemeVisitedDataName = {"T1", "T2", "T3", "T4", "Tab_B"};
    ASSERT_TRUE(OpenMap());
    SwitchTo("Tab_B");
    EXPECT_EQ(gameData->ThemeVisitedDataName.size(), 5u) << "a theme counts once";
    SwitchTo("LevelSelection TabForm");
    EXPECT_EQ(gameData->ThemeVisitedDataName.size(), 5u) << "the first tab never counts";
    EXPECT_FALSE(log.Contains("Achievement Unlock all"));
    SwitchTo("Tab_C");
    EXPECT_EQ(gameData->ThemeVisitedDataName.size(), 6u);
    EXPECT_FALSE(log.Contains("Achievement Unlock all"));
    // A scene without a SceneTab still counts as a visited theme and still becomes the
    // SelectionName, although it is never shown as the current tab.
    SwitchTo("Tab_Bare");
    EXPECT_EQ(gameData->ThemeVisitedDataName.size(), 7u);
    EXPECT_TRUE(log.Contains("Achievement Unlock all"));
    EXPECT_EQ(engine().settings().GetInt("achievement_all_themes", 0), 1);
    EXPECT_NE(engine().settings().GetString(GameSceneDataScriptable::kVisitedScenesKey).find("Tab_Bare"),
              std::string::npos);
    EXPECT_EQ(tabs()->SelectionName, "Tab_Bare");
}

// Curtains that close and open again over and over: each time, whichever style it drew, everything
// that covered the screen is open again at the end, and the closing covered it.
TEST_F(TownMapTabsTest, TheCurtainsCloseInEitherStyleAndOpenInTheSameOne) {
    engine::RectTransform* root = engine::RectTransform::CreateChild("Curtains", manager->transform());
    auto* curtains = root->gameObject()->AddComponent<TabLoadingAnimation>();
    curtains->panelLeft = engine::RectTransform::CreateChild("Left", root);
    curtains->panelRight = engine::RectTransform::CreateChild("Right", root);
    curtains->panelLeft->gameObject()->AddComponent<engine::UiImage>();
    curtains->panelRight->gameObject()->AddComponent<engine::UiImage>();
    for (int i = 0; i < 5; ++i) {
        engine::RectTransform* stripe = engine::RectTransform::CreateChild("Stripe", root);
        // Stripes start closed up, so one that the animation leaves alone stays at scale 0.
        stripe->SetLocalScale(curtains->scaleDown);
        curtains->panels.emplace_back(stripe->gameObject()->AddComponent<engine::UiImage>());
    }
    // Four colours for five stripes: the fifth must stay at scale 0 when the stripes close.
    curtains->colors = {engine::Color{1, 0, 0, 1}, engine::Color{0, 1, 0, 1}, engine::Color{0, 0, 1, 1},
                        engine::Color{1, 1, 0, 1}};
    auto scaleX = [](engine::Component* c) { return c->transform()->localScale().x; };
    bool sawCurtains = false, sawStripes = false;
    // The style is drawn at random on each closing, so the loop repeats until both have been seen,
    // for at most 12 rounds.
    for (int round = 0; round < 12 && !(sawCurtains && sawStripes); ++round) {
        engine::RoutineHandle closing = curtains->StartRoutine(curtains->FadeInPanel());
        // 120 frames are 2 s. The limit keeps a routine that never ends from hanging the test, and
        // the assertion after the loop reports it.
        for (int i = 0; i < 120 && curtains->IsRunning(closing); ++i)
            Step();
        ASSERT_FALSE(curtains->IsRunning(closing));
        // Read between closing and opening: the closing has made its draw, and an opening that
        // drew again could not change what is expected here.
        const bool two = curtains->randomValue <= 0.5f;
        (two ? sawCurtains : sawStripes) = true;
        if (two) {
            EXPECT_FLOAT_EQ(scaleX(curtains->panelLeft.Get()), 1.0f);
            EXPECT_FLOAT_EQ(scaleX(curtains->panelRight.Get()), 1.0f);
            EXPECT_EQ(curtains->panelLeft->pivot(), curtains->rightPivot) << "the left half grows from the middle";
        } else {
            for (int i = 0; i < 4; ++i)
                EXPECT_FLOAT_EQ(scaleX(curtains->panels[static_cast<size_t>(i)].Get()), 1.0f) << "stripe " << i;
            EXPECT_FLOAT_EQ(scaleX(curtains->panels[4].Get()), 0.0f) << "never more than four stripes";
        }
        engine::RoutineHandle opening = curtains->StartRoutine(curtains->FadeOutPanel());
        for (int i = 0; i < 120 && curtains->IsRunning(opening); ++i)
            Step();
        ASSERT_FALSE(curtains->IsRunning(opening));
        if (two) {
            EXPECT_FLOAT_EQ(scaleX(curtains->panelLeft.Get()), 0.0f);
            EXPECT_FLOAT_EQ(scaleX(curtains->panelRight.Get()), 0.0f);
        }
        // Checked after both styles, so the two curtains must not leave a stripe open either.
        for (const auto& stripe : curtains->panels)
            EXPECT_FLOAT_EQ(scaleX(stripe.Get()), 0.0f);
    }
    EXPECT_TRUE(sawCurtains && sawStripes);
}

TEST_F(TownMapTabsTest, TheCurtainStripesTakeTheFirstFourColoursInAShuffledOrder) {
    auto* curtains = engine::GameObject::Create("Curtains")->AddComponent<TabLoadingAnimation>();
    curtains->colors = {engine::Color{1, 0, 0, 1}, engine::Color{0, 1, 0, 1}, engine::Color{0, 0, 1, 1},
                        engine::Color{1, 1, 0, 1}, engine::Color{0, 1, 1, 1}, engine::Color{1, 0, 1, 1}};
    std::vector<engine::Color> first(curtains->colors.begin(), curtains->colors.begin() + 4);
    // Gives each of the six colours its own number, for instance red 4, yellow 4 + 2 = 6 and cyan
    // 2 + 1 = 3, so that lists of them can be sorted. Sorted alike, two lists are equal when they
    // hold the same colours in whatever order.
    auto key = [](const engine::Color& c) { return c.r * 4 + c.g * 2 + c.b; };
    std::sort(first.begin(), first.end(), [&](auto& a, auto& b) { return key(a) < key(b); });
    bool reordered = false;
    // Runs through 27 seeds, from 1 to 963.
    for (int seed = 1; seed < 1000; seed += 37) {
        std::vector<engine::Color> stripes = curtains->ShuffledColors(seed);
        ASSERT_EQ(stripes.size(), 4u);
        EXPECT_EQ(stripes, curtains->ShuffledColors(seed)) << "one seed, one order";
        // Must come before the sort below, which destroys the shuffled order. A change in the
        // first place is enough, and one seed that brings it satisfies the check after the loop.
        reordered = reordered || stripes[0] != curtains->colors[0];
        std::sort(stripes.begin(), stripes.end(), [&](auto& a, auto& b) { return key(a) < key(b); });
        // The first four colours sort to 1, 2, 4 and 6; cyan or magenta, the fifth and sixth,
        // would bring in a 3 or a 5.
        EXPECT_EQ(stripes, first) << "seed " << seed;
    }
    EXPECT_TRUE(reordered);
}

} // namespace
} // namespace wobo::test
