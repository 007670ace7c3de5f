/*
 * Checks the horizontally scrolling panel selection: where a scroll ends, which panel has the
 * focus, how the background follows it, and what each loader opens. MakeLayout builds a small
 * strip with round sizes, so that expected positions can be worked out by hand. The tests move the
 * strip through ScrollToIndex, the stored scrollIndex setting or the scroll rect itself, step the
 * frames, and read currentIndex and the normalised position. OpenSelection comes before MakeLayout
 * in the tests that build a layout.
 */
#include "tests/game/frontend/SelectionTest.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"
#include "game/frontend/selection/UIBasedSelectionScene.h"
#include "game/frontend/selection/UIButton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace wobo::test {
namespace {

class PanelSelectionTest : public SelectionTest {
protected:
    // Four panels of width 800, spacing 50, left margin 100, in a viewport 1000 wide over content
    // contentWidth wide; two category buttons, for panels 0 and 2; three background pictures.
    UIBasedSelectionScene* MakeLayout(float contentWidth = 3500.0f, int panelCount = 4) {
        engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
        engine::Canvas* canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->Refresh();
        engine::RectTransform* view = engine::RectTransform::CreateChild("Viewport", canvas->rectTransform());
        view->SetSizeDelta({1000.0f, 600.0f});
        engine::RectTransform* strip = engine::RectTransform::CreateChild("Content", view);
        // Anchored and pivoted at its left edge, the strip starts flush with the left of the
        // viewport at x 0.
        strip->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        strip->SetPivot({0.0f, 0.5f});
        strip->SetSizeDelta({contentWidth, 600.0f});
        strip->SetAnchoredPosition({0.0f, 0.0f});
        auto* layout = strip->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
        // With these numbers panel i begins at 100 + i * (800 + 50): 100, 950, 1800 and 2650. The
        // expected scroll positions in the tests rest on them.
        layout->padding.left = 100.0f;
        layout->spacing = 50.0f;
        engine::ScrollRect* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
        scroll->content = strip;
        scroll->viewport = view;
        scroll->vertical = false;
        // Without inertia the strip stays where a test or a tween puts it, so positions can be
        // compared closely.
        scroll->inertia = false;
        scroll->movementType = engine::ScrollMovement::Clamped;

        engine::GameObject* host = engine::GameObject::Create("Layout");
        // The host stays inactive while the fields are filled, so the scene component starts only
        // once its panels, buttons and pictures are in place.
        host->SetActive(false);
        UIBasedSelectionScene* scene = host->AddComponent<UIBasedSelectionScene>();
        scene->scrollRect = scroll;
        scene->viewport = view;
        scene->content = strip;
        for (int i = 0; i < panelCount; ++i) {
            engine::RectTransform* panel = engine::RectTransform::CreateChild("Panel " + std::to_string(i), strip);
            panel->SetSizeDelta({800.0f, 500.0f});
            // The panel goes both to the scene and to the fixture, which lets a test look at the
            // scale of a panel it has scrolled to.
            scene->items.emplace_back(panel);
            panels.push_back(panel);
        }
        // The buttons name panels 0 and 2 only, so panels 1 and 3 have no button with their own
        // index.
        for (int index : {0, 2}) {
            engine::RectTransform* rect = engine::RectTransform::CreateChild("Category", canvas->rectTransform());
            rect->gameObject()->AddComponent<engine::UiImage>();
            UIButton* button = rect->gameObject()->AddComponent<UIButton>();
            button->Button = rect->gameObject()->AddComponent<engine::Button>();
            button->panelIndex = index;
            scene->categoryButtons.emplace_back(button);
        }
        for (const char* picture : {"bg 1", "bg 2", "bg 3"})
            scene->bgSprites.push_back(engine::AssetRef{picture});
        // Two images are needed for the cross-fade: one fades in over the other, and isShowingA
        // tells which of them is on show.
        scene->bgImageA = engine::RectTransform::CreateChild("A", canvas->rectTransform())
                              ->gameObject()
                              ->AddComponent<engine::UiImage>();
        scene->bgImageB = engine::RectTransform::CreateChild("B", canvas->rectTransform())
                              ->gameObject()
                              ->AddComponent<engine::UiImage>();
        host->SetActive(true);
        return scene;
    }

    // 0 is the left end of the strip and 1 the right end, where 2500 of the 3500 units have been
    // scrolled.
    float Position(UIBasedSelectionScene* scene) { return scene->scrollRect->horizontalNormalizedPosition(); }

    // Grows with each MakeLayout call and is not cleared, so an index matches a panel of the
    // current layout only in a test that builds one layout.
    std::vector<engine::RectTransform*> panels;
};

TEST_F(PanelSelectionTest, TheScrollTargetCentresThePanelAndContentNoWiderThanTheViewStaysPut) {
    struct Case {
        const char* name;
        float x, w, view, content, target;
    };
    // The target is the panel's middle less half the view, divided by the scrollable width, then
    // held to 0..1. The third panel gives (1800 + 400 - 500) / (3500 - 1000) = 0.68; the last
    // gives 2550 / 2500 = 1.02, held to 1. With content as wide as the view the divisor is zero,
    // so that case needs an answer of its own.
    const std::vector<Case> cases = {
        {"the third of four panels", 1800.0f, 800.0f, 1000.0f, 3500.0f, 0.68f},
        {"the first, clamped at the left", 100.0f, 800.0f, 1000.0f, 3500.0f, 0.0f},
        {"the last, clamped at the right", 2650.0f, 800.0f, 1000.0f, 3500.0f, 1.0f},
        {"content as wide as the view", 100.0f, 800.0f, 1000.0f, 1000.0f, 0.0f},
        {"content narrower than the view", 100.0f, 800.0f, 1000.0f, 900.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float target = UIBasedSelectionScene::ScrollTarget(c.x, c.w, c.view, c.content);
        // Checked apart from the value so that a division by zero shows up plainly as such in the
        // failure.
        EXPECT_TRUE(std::isfinite(target));
        EXPECT_NEAR(target, c.target, 1e-5f);
    }
}

TEST_F(PanelSelectionTest, ScrollingToAPanelTweensThereInASecondThenPopsThePanel) {
    OpenSelection();
    UIBasedSelectionScene* scene = MakeLayout();
    Step(70); // past the start's own scroll to the stored panel (none stored: the first)
    // 100 + 2 * 850: the layout group has placed the panels by now, and the scroll target depends
    // on that.
    EXPECT_FLOAT_EQ(scene->PanelLeft(2), 1800.0f);
    scene->ScrollToIndex(2);
    // Halfway through the one-second tween the strip must be between its ends, which rules out a
    // jump.
    Step(30);
    EXPECT_GT(Position(scene), 0.0f);
    EXPECT_LT(Position(scene), 0.68f);
    // 61 frames in all, one past the second, so the tween has arrived and the pop can begin.
    Step(31);
    EXPECT_NEAR(Position(scene), 0.68f, 1e-3f);
    Step(10);
    EXPECT_GT(panels[2]->localScale().x, 1.0f) << "popping";
    Step(30);
    EXPECT_FLOAT_EQ(panels[2]->localScale().x, 1.0f);
    EXPECT_EQ(scene->currentIndex, 2);
    // Indices outside the panels do nothing.
    for (int index : {-1, 4}) {
        // The indices just below and just above the valid 0 to 3. The strip must still rest at
        // panel 2 after more than a whole tween's time.
        scene->ScrollToIndex(index);
        Step(70);
        EXPECT_NEAR(Position(scene), 0.68f, 1e-3f);
    }
}

TEST_F(PanelSelectionTest, ContentNoWiderThanTheViewScrollsNowhere) {
    OpenSelection();
    // One panel at 100 in a strip of 1000: the plain formula would give (100 + 400 - 500) / 0,
    // which is not a number and would spoil the position of the strip.
    UIBasedSelectionScene* scene = MakeLayout(1000.0f, 1);
    Step();
    // The one panel's target as the scroll takes it from the laid-out strip: nowhere to go.
    const float target = UIBasedSelectionScene::ScrollTarget(scene->PanelLeft(0), panels[0]->rect().width,
                                                             scene->viewport->rect().width,
                                                             scene->content->rect().width);
    EXPECT_TRUE(std::isfinite(target));
    EXPECT_EQ(target, 0.0f);
    scene->ScrollToIndex(0);
    Step(70);
    // Looks at the strip's own offset, since a normalised position says little when there is no
    // width to scroll.
    EXPECT_NEAR(scene->content->anchoredPosition().x, 0.0f, 0.01f);
    EXPECT_EQ(scene->currentIndex, 0);
}

TEST_F(PanelSelectionTest, TheFocusFollowsThePanelNearestTheMiddleAndLightsItsButton) {
    OpenSelection();
    // A scroll at the start would set in after a second, within the steps below, and pull the
    // strip away from the positions set by hand.
    engine().settings().SetInt("scrollIndex", -1); // no scroll at the start
    UIBasedSelectionScene* scene = MakeLayout();
    Step();
    EXPECT_EQ(scene->currentIndex, 0);
    EXPECT_TRUE(log.Contains("Focused Panel Index: 0"));
    EXPECT_TRUE(scene->isBgFading) << "the first focus changes the background";
    EXPECT_EQ(scene->currentBgIndex, 1);
    // Across two panels before the cross-fade ends: the focus moves twice, the background once.
    scene->scrollRect->SetHorizontalNormalizedPosition(0.34f);
    Step();
    EXPECT_EQ(scene->currentIndex, 1);
    scene->scrollRect->SetHorizontalNormalizedPosition(0.68f);
    Step();
    EXPECT_EQ(scene->currentIndex, 2);
    EXPECT_TRUE(log.Contains("Focused Panel Index: 2"));
    EXPECT_EQ(scene->currentBgIndex, 1);
    // Enough frames for the fade to end. The focus changes made during it are not caught up on
    // afterwards: image B is fully shown and no new fade is running.
    Step(60);
    EXPECT_FALSE(scene->isBgFading);
    EXPECT_FALSE(scene->isShowingA);
    EXPECT_FLOAT_EQ(scene->bgImageB->color.a, 1.0f);
    EXPECT_FLOAT_EQ(scene->bgImageA->color.a, 0.0f);
    // The next focus change fades on to the third picture.
    scene->scrollRect->SetHorizontalNormalizedPosition(1.0f);
    Step();
    EXPECT_EQ(scene->currentIndex, 3);
    EXPECT_EQ(scene->currentBgIndex, 2);
}

TEST_F(PanelSelectionTest, TheStoredPanelIsScrolledToASecondAfterTheStartUnlessItIsNoPanel) {
    struct Case {
        int stored;
        int focused;
        float position;
    };
    // 2 is a panel; 7 lies past the last one and -1 before the first, so both leave the strip at
    // the start with panel 0 in focus.
    for (const Case c : {Case{2, 2, 0.68f}, Case{7, 0, 0.0f}, Case{-1, 0, 0.0f}}) {
        SCOPED_TRACE(c.stored);
        OpenSelection();
        // Stored before the layout is made, because the start of the scene takes the index from
        // here.
        engine().settings().SetInt("scrollIndex", c.stored);
        UIBasedSelectionScene* scene = MakeLayout();
        Step(59);
        EXPECT_NEAR(Position(scene), 0.0f, 1e-4f) << "not before a second";
        // 129 frames in all: a second of waiting and a second of tween take 120, and the rest is
        // margin.
        Step(70);
        EXPECT_NEAR(Position(scene), c.position, 1e-3f);
        EXPECT_EQ(scene->currentIndex, c.focused);
    }
}

TEST_F(PanelSelectionTest, EveryLoaderOpensItsSceneWithItsNodeAndRemembersTheFocusedPanel) {
    struct Case {
        const char* name;
        std::function<void(UIBasedSelectionScene&)> load;
        const char* scene;
        const char* node;
        const char* event; // empty: none
        CharacterType type;
    };
    // The expected nodes differ by loader: an island room also carries worldName, and the town map
    // reports no event. The creator given "Old" falls back to Adult, in the event as well as in
    // the manager's character type.
    const std::vector<Case> cases = {
        {"a room that is an island", [](UIBasedSelectionScene& s) { s.LoadScene("Garden"); }, "Garden",
         R"({"playMode":true,"onlyPlayScene":false,"sceneId":"premade_rooms/Garden","bundleName":"Bundle_1",)"
         R"("worldName":"Garden","slotID":"premade_rooms/","nextSceneType":"GAME_SCENE"})",
         "Scene_Opened (Scene_Name=New_Flow_Garden)", CharacterType::None},
        {"a room that is no island", [](UIBasedSelectionScene& s) { s.LoadScene("TestRoom"); }, "TestRoom",
         R"({"playMode":true,"onlyPlayScene":false,"sceneId":"premade_rooms/TestRoom","bundleName":"Bundle_1",)"
         R"("slotID":"premade_rooms/","nextSceneType":"GAME_SCENE"})",
         "Scene_Opened (Scene_Name=New_Flow_TestRoom)", CharacterType::None},
        {"a selection", [](UIBasedSelectionScene& s) { s.LoadLevelSelectionScene("TownHandlerSelection"); },
         "TownHandlerSelection", R"({"sceneId":"TownHandlerSelection","nextSceneType":"SCENE_SELECTION"})",
         "Scene_Opened (Scene_Name=New_Flow_TownHandlerSelection)", CharacterType::None},
        {"the town map", [](UIBasedSelectionScene& s) { s.LoadMainRoomCraft(); }, "LevelSelectionScene",
         R"({"nextSceneType":"SCENE_SELECTION","sceneId":"LevelSelectionScene"})", "", CharacterType::None},
        {"the creator for pets", [](UIBasedSelectionScene& s) { s.LoadCharacterCreatorScene("Pet"); },
         "CharacterCreator",
         R"({"sceneId":"CharacterCreator","nextSceneType":"CHARACTER_CREATOR","CharacterCreator":true})",
         "Scene_Opened (Scene_Name=New_Flow_CC_Pet)", CharacterType::Pet},
        {"the creator for the old, which it has not",
         [](UIBasedSelectionScene& s) { s.LoadCharacterCreatorScene("Old"); }, "CharacterCreator",
         R"({"sceneId":"CharacterCreator","nextSceneType":"CHARACTER_CREATOR","CharacterCreator":true})",
         "Scene_Opened (Scene_Name=New_Flow_CC_Adult)", CharacterType::Adult},
        {"the object creator", [](UIBasedSelectionScene& s) { s.LoadObjectCreatorScene(); }, "ObjectCreator",
         R"({"sceneId":"ObjectCreator","nextSceneType":"OBJECTCREATOR"})",
         "Scene_Opened (Scene_Name=New_Flow_OC_OBJECTCREATOR)", CharacterType::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenSelection();
        // Cleared for each case, so that a type left by a creator case cannot pass for one set by
        // the next loader.
        manager->SetCharacterType(CharacterType::None);
        UIBasedSelectionScene* scene = MakeLayout();
        Step();
        // Brings panel 2 into focus, so the index remembered below differs from the 0 that a fresh
        // layout has.
        scene->scrollRect->SetHorizontalNormalizedPosition(0.68f);
        Step();
        ASSERT_EQ(scene->currentIndex, 2);
        // Drops what was logged while the layout was set up, so the event check sees only what the
        // loader caused.
        log.Clear();
        c.load(*scene);
        // Read right after the call, before the new scene has opened: the loader stores the index
        // at once. The default of -5 is no panel and so shows a missing key.
        EXPECT_EQ(engine().settings().GetInt("scrollIndex", -5), 2);
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(ActiveScene(), c.scene);
        // Compared as text, so the order of the keys counts as well as their values.
        EXPECT_EQ(builder->currentConfigData->dump(), c.node);
        if (*c.event)
            EXPECT_TRUE(log.Contains(std::string("Analytics event: ") + c.event));
        else
            EXPECT_FALSE(log.Contains("Analytics event: Scene_Opened"));
        EXPECT_EQ(manager->characterType, c.type);
        // Without this a loader that stored nothing would still find the 2 of the case before, and
        // the next layout would begin with a stored panel.
        engine().settings().DeleteKey("scrollIndex");
    }
}

} // namespace
} // namespace wobo::test
