#include "tests/game/core/game/CoreGameTest.h"

#include "game/core/game/FW_JSONHelper.h"
#include "game/core/scenes/SceneTransition.h"

#include <gtest/gtest.h>

namespace wobo {
namespace {

using test::CoreGameTest;
using test::RecordingRoom;

// Loading screens: one whose animations raise their finish events, one whose never do.
class SceneBuilderTest : public CoreGameTest {
protected:
    std::vector<std::pair<std::string, std::string>> ExtraContent() override {
        auto clip = [](const char* event) {
            return engine::Json{{"duration", 0.25}, {"events", engine::Json::array({{{"time", 0.25}, {"function", event}}})}};
        };
        engine::Json controller = {
            {"parameters", engine::Json::array({{{"name", "EnterLoop"}, {"type", "trigger"}},
                                                {{"name", "ExitLoop"}, {"type", "trigger"}}})},
            {"layers", engine::Json::array({{{"name", "Base"},
                                             {"states", engine::Json::array({
                                                            {{"name", "Idle"},
                                                             {"transitions", engine::Json::array({{{"to", "Enter"}, {"conditions", engine::Json::array({{{"parameter", "EnterLoop"}}})}}})}},
                                                            {{"name", "Enter"}, {"clip", clip("OnEnterFinish")},
                                                             {"transitions", engine::Json::array({{{"to", "Exit"}, {"conditions", engine::Json::array({{{"parameter", "ExitLoop"}}})}}})}},
                                                            {{"name", "Exit"}, {"clip", clip("OnExitFinish")}},
                                                        })}}})}};
        return {{"Loading.controller.json", engine::DumpJson(controller, 2)},
                {"Loading.template.json", Screen(true)},
                {"Stuck.template.json", Screen(false)}};
    }
    // The controller is the first extra file, so its GUID follows the five scenes'.
    static std::string Screen(bool animated) {
        engine::Json components = engine::Json::array();
        if (animated)
            components.push_back({{"type", "Animator"}, {"fields", {{"controller", ControllerGuid()}}}});
        components.push_back({{"type", "SceneTransition"}});
        return engine::DumpJson(engine::Json{{"root", {{"name", "LoadingScreen"}, {"components", components}}}}, 2);
    }
    static std::string ControllerGuid() { return "00000000000000000000000000000006"; }
    void UseScreen(int index) { builder->LoadingScreenTemplate.guid = guids.at(static_cast<size_t>(index)); }
};

TEST_F(SceneBuilderTest, NextSceneLoadedIsRaisedOnceWithTheSceneNameOnceTheLoaderIsIdle) {
    ASSERT_EQ(guids.at(5), ControllerGuid());
    UseScreen(6);
    std::vector<std::string> raised;
    bool idleWhenRaised = false;
    builder->OnNextSceneLoaded.Add([&](std::string name) {
        raised.push_back(name);
        idleWhenRaised = !builder->isLoading && !builder->IsSceneLoading();
        // A request from the handler is taken, as the loader is idle by now.
        if (name == "Room")
            GameManager::LoadScene("HomeScreen", nullptr);
    });
    ConfigNode node = NewConfigNode();
    FW_JSONHelper::SetSceneIDName(*node, "premade_rooms/Room");
    GameManager::LoadScene("Room", node);
    EXPECT_TRUE(builder->isLoading);
    EXPECT_EQ(builder->currentConfigData, nullptr);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(raised, (std::vector<std::string>{"Room", "HomeScreen"}));
    EXPECT_TRUE(idleWhenRaised);
    EXPECT_EQ(ActiveScene(), "HomeScreen");
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "did not finish"));
    EXPECT_EQ(engine().world().FindScene("Room"), nullptr) << "the outgoing scene is unloaded";
}

TEST_F(SceneBuilderTest, TheOutgoingRoomSavesBeforeTheNextOneRestoresWithItsNode) {
    ASSERT_TRUE(LoadAndWait("Room"));
    RecordingRoom* first = engine().scenes().GetActiveScene()->FindRootComponent<RecordingRoom>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->loads, 1);
    EXPECT_EQ(builder->sceneDelegate.InteractiveSystem(), first);

    engine::Ref<RecordingRoom> firstRef = first;
    ConfigNode node = NewConfigNode();
    ASSERT_TRUE(LoadAndWait("HomeScreen", node));
    EXPECT_FALSE(firstRef) << "the room went with its scene";
    EXPECT_EQ(builder->sceneDelegate.InteractiveSystem(), nullptr) << "the home screen has no room";
    EXPECT_EQ(builder->currentConfigData, node);
}

TEST_F(SceneBuilderTest, ALoadingScreenThatNeverFinishesHoldsTheLoadForFiveSecondsOnly) {
    UseScreen(7);
    GameManager::LoadScene("Room", nullptr);
    // Well before the bound it is still waiting on the enter animation.
    Step(240);
    EXPECT_TRUE(builder->IsSceneLoading());
    EXPECT_EQ(ActiveScene(), "Boot");
    ASSERT_TRUE(WaitIdle(900));
    EXPECT_EQ(ActiveScene(), "Room");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "enter animation did not finish within 5"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "exit animation did not finish within 5"));
    EXPECT_FALSE(builder->currGO);
}

TEST_F(SceneBuilderTest, AFalseOrMissingInterstitialFlagLeavesTheNodeAsItWas) {
    for (const engine::Json& flag : {engine::Json(false), engine::Json()}) {
        ConfigNode node = NewConfigNode();
        if (!flag.is_null())
            (*node)["showInterstitial"] = flag;
        const engine::Json before = *node;
        ASSERT_TRUE(LoadAndWait(ActiveScene() == "Room" ? "HomeScreen" : "Room", node));
        EXPECT_EQ(*node, before);
    }
}

TEST_F(SceneBuilderTest, AnUnknownSceneIsLoggedAndTheCurrentSceneStays) {
    ASSERT_TRUE(LoadAndWait("Room"));
    const int history = GameManager::Instance()->HistoryCount();
    const SceneType type = GameManager::CurrentSceneType;
    ASSERT_TRUE(LoadAndWait("NoSuchScene"));
    EXPECT_EQ(ActiveScene(), "Room");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GameManager.LoadScene(\"NoSuchScene\"): there is no such scene"));
    EXPECT_EQ(GameManager::Instance()->HistoryCount(), history) << "nothing changes for a scene that is not there";
    EXPECT_EQ(GameManager::CurrentSceneType, type);
    ASSERT_TRUE(LoadAndWait("HomeScreen")) << "the loader takes the next request";
    EXPECT_EQ(ActiveScene(), "HomeScreen");
}

TEST_F(SceneBuilderTest, ASceneCarryingItsOwnLoaderLosesThatCopy) {
    engine::Ref<SceneBuilder> copy = engine::GameObject::Create("SceneBuilder")->AddComponent<SceneBuilder>();
    Step();
    EXPECT_FALSE(copy);
    EXPECT_EQ(SceneBuilder::Instance(), builder);
}

TEST_F(SceneBuilderTest, TheBackButtonFollowsTheSceneEntered) {
    manager->ToggleBackButtonVisibility(State::Visible);
    ASSERT_TRUE(LoadAndWait("HomeScreen"));
    EXPECT_FALSE(manager->IsBackButtonShowing());
    ASSERT_TRUE(LoadAndWait("LevelSelectionScene"));
    EXPECT_TRUE(manager->IsBackButtonShowing());
    ASSERT_TRUE(LoadAndWait("Room"));
    EXPECT_TRUE(manager->IsBackButtonShowing()) << "other scenes leave it as it was";
}

} // namespace
} // namespace wobo
