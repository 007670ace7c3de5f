/*
 * Follows the game manager through scene changes, the back button and the end of a session. A load
 * goes through the manager, which leaves its history alone when the request is refused, and a step
 * back pops that history and loads what lies beneath. Back is offered to a chain of handlers
 * first, so the back cases set up a state, call OnBack and compare the history, the loader and the
 * active scene. Waiting for the loader between steps is needed, because a request during a load is
 * dropped.
 */
#include "tests/game/core/game/CoreGameTest.h"

#include "engine/object/ObjectWorld.h"
#include "game/core/game/FW_JSONHelper.h"
#include "game/frontend/selection/TownSelectionScreen.h"
#include "game/frontend/tutorial/TutorialSystem.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/ads/InterstitialAdViewer.h"

#include <gtest/gtest.h>

namespace wobo {
namespace {

using test::CoreGameTest;
using test::RecordingRoom;

class GameManagerTest : public CoreGameTest {};

// Takes the stack by value, so popping empties the copy and not the manager's history. Pops come
// newest first and each goes in at the front: Room, then HomeScreen, gives {HomeScreen, Room}.
std::vector<std::string> HistoryNames(SceneStack history) {
    std::vector<std::string> names;
    while (history.Count() > 0)
        names.insert(names.begin(), history.Pop().sceneName);
    return names;
}

TEST_F(GameManagerTest, LoadScenePushesOnlyANewNameOntoANonEmptyHistory) {
    struct Case {
        std::vector<std::string> before;
        std::string load;
        std::vector<std::string> after;
    };
    // Only the top entry is compared with the new name, so HomeScreen may stand in the history
    // twice when Room lies between.
    const std::vector<Case> cases = {
        {{}, "Room", {}},                                 // the first load pushes nothing
        {{"HomeScreen"}, "HomeScreen", {"HomeScreen"}},   // same as the top
        {{"HomeScreen"}, "Room", {"HomeScreen", "Room"}}, // a new top
        {{"HomeScreen", "Room"}, "HomeScreen", {"HomeScreen", "Room", "HomeScreen"}},
    };
    for (const Case& c : cases) {
        manager->ChangeStack(c.before);
        ASSERT_TRUE(LoadAndWait(c.load)) << c.load;
        EXPECT_EQ(HistoryNames(manager->historyS), c.after) << "loading " << c.load;
        EXPECT_EQ(ActiveScene(), c.load);
    }
}

TEST_F(GameManagerTest, ALoadRequestedDuringALoadIsIgnoredAndLeavesTheHistoryAlone) {
    manager->ChangeStack(std::vector<std::string>{"HomeScreen"});
    ConfigNode node = NewConfigNode();
    FW_JSONHelper::SetNextSceneType(*node, SceneType::GAME_SCENE);
    GameManager::LoadScene("Room", node);
    ASSERT_TRUE(builder->IsSceneLoading());
    // The type comes from the node when the load is asked for, not when the scene is ready.
    EXPECT_EQ(GameManager::CurrentSceneType, SceneType::GAME_SCENE);

    ConfigNode second = NewConfigNode();
    FW_JSONHelper::SetNextSceneType(*second, SceneType::SCENE_SELECTION);
    GameManager::LoadScene("LevelSelectionScene", second);
    // One push, from the accepted request. The refused one carried another scene type and a
    // selection scene, and neither may have been stored.
    EXPECT_EQ(HistoryNames(manager->historyS), (std::vector<std::string>{"HomeScreen", "Room"}));
    EXPECT_EQ(GameManager::CurrentSceneType, SceneType::GAME_SCENE);
    EXPECT_EQ(GameManager::SelectionSceneName, "");

    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(ActiveScene(), "Room");
}

TEST_F(GameManagerTest, ANodeThatIsNotAnObjectIsReplacedNotTrusted) {
    manager->ChangeStack(std::vector<std::string>{"HomeScreen"});
    // An array cannot take keys, so the manager puts a node of its own in its place, warns and
    // loads the room all the same.
    ASSERT_TRUE(LoadAndWait("Room", std::make_shared<engine::Json>(engine::Json::array({1, 2}))));
    EXPECT_EQ(ActiveScene(), "Room");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the configuration node is not an object"));

    // An entry set from outside with such a node: back still works.
    manager->historyS.Push("Room", std::make_shared<engine::Json>("not a node"));
    // This is the entry the back step drops; the Room entry beneath it, with its text for a node,
    // becomes the target.
    manager->historyS.Push("HomeScreen", nullptr);
    manager->OnBack();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(ActiveScene(), "Room");
}

TEST_F(GameManagerTest, BackAsksForTheInterstitialOnlyOnceItsTimeHasCome) {
    // A viewer under the ad handler: asking it to show is what "the interstitial's time has come" does.
    engine::GameObject* adsObject = engine::GameObject::Create("AdsHandler");
    AdsHandler* ads = adsObject->AddComponent<AdsHandler>();
    InterstitialAdViewer* viewer = engine::GameObject::CreateChild("InterstitialAdViewer", adsObject->transform())
                                       ->AddComponent<InterstitialAdViewer>();
    ads->interstitialAdViewers[AdPlacements::Default] = viewer;

    struct Case {
        int secondsAfterStart;
        bool asked;
    };
    for (const Case c : {Case{89, false}, Case{90, true}}) {
        log.Clear();
        manager->ChangeStack(std::vector<std::string>{"HomeScreen"});
        ASSERT_TRUE(LoadAndWait("Room"));
        const engine::DateTime start{2024, 5, 1, 10, 0, 0};
        // The interval is added to a fixed start and the clock set by hand, so the pair brackets
        // the limit: at 89 seconds the time has not come, at exactly 90 it has.
        GameManager::nextInterstitialTime = start.AddSeconds(manager->interstitialInterval);
        engine().clock().SetNow(start.AddSeconds(c.secondsAfterStart));

        manager->OnBack();
        // The entry had no node: the one made for the back step is now the entry's own.
        ASSERT_EQ(manager->historyS.Count(), 1);
        // The pointer is shared with the history entry, so a key the loader removes is gone here
        // as well.
        ConfigNode node = manager->historyS.Peek().config;
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(log.Contains("Inside ShowInterstitialAd"), c.asked) << c.secondsAfterStart << " s";
        if (c.asked)
            EXPECT_FALSE(node->contains("showInterstitial")) << "no ad was ready: the loader drops the key at once";
        else
            EXPECT_EQ((*node)["showInterstitial"], false);
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(ActiveScene(), "HomeScreen");
    }
}

TEST_F(GameManagerTest, BackGoesToTheFirstHandlerInTheChainThatTakesIt) {
    manager->ChangeStack(std::vector<std::string>{"HomeScreen"});
    ASSERT_TRUE(LoadAndWait("Room"));
    RecordingRoom* room = engine().scenes().GetActiveScene()->FindRootComponent<RecordingRoom>();
    ASSERT_NE(room, nullptr);

    // A running tutorial swallows back.
    engine::GameObject* tutorialObject = engine::GameObject::Create("Tutorial");
    TutorialSystem* tutorial = tutorialObject->AddComponent<TutorialSystem>();
    tutorial->isGameTutorialActive = true;
    manager->CurrentTutorialSystem = tutorial;
    room->takesBack = true;
    manager->OnBack();
    // An unchanged count with an idle loader means back was taken before it got to the history.
    EXPECT_EQ(manager->historyS.Count(), 2);
    EXPECT_FALSE(builder->isLoading);

    // Then the room's objects.
    tutorial->isGameTutorialActive = false;
    manager->OnBack();
    EXPECT_EQ(manager->historyS.Count(), 2);
    EXPECT_FALSE(builder->isLoading);

    // A running load swallows it too.
    room->takesBack = false;
    // Going to a third scene adds an entry, so a count of 3 after back shows that nothing was
    // popped.
    GameManager::LoadScene("LevelSelectionScene", nullptr);
    ASSERT_TRUE(builder->isLoading);
    manager->OnBack();
    EXPECT_EQ(manager->historyS.Count(), 3);
    ASSERT_TRUE(WaitIdle());

    // The town map's edit mode is left before the history is popped.
    TownSelectionScreen* town =
        engine().scenes().GetActiveScene()->rootObjects()[0]->AddComponent<TownSelectionScreen>();
    town->editMode = true;
    manager->OnBack();
    // The first back only ends edit mode; a second one is needed to leave the map.
    EXPECT_FALSE(town->editMode);
    EXPECT_EQ(manager->historyS.Count(), 3);
    EXPECT_FALSE(builder->isLoading);

    // Only then the history.
    manager->OnBack();
    EXPECT_EQ(manager->historyS.Count(), 2);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(ActiveScene(), "Room");
}

TEST_F(GameManagerTest, BackToASceneTheLoaderCannotTakeLeavesTheHistoryAsTheScreenIs) {
    // An entry for a scene no bundle has any more, as an older history may hold.
    manager->ChangeStack(std::vector<std::string>{"HomeScreen", "Gone"});
    ASSERT_TRUE(LoadAndWait("Room"));
    ASSERT_EQ(HistoryNames(manager->historyS), (std::vector<std::string>{"HomeScreen", "Gone", "Room"}));
    manager->OnBack();
    // The loader was never started, and Room is back on top: a refused step must not shorten the
    // history, or it would no longer match the scene on screen.
    EXPECT_FALSE(builder->isLoading);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GameManager.LoadScene(\"Gone\"): there is no such scene"));
    EXPECT_EQ(ActiveScene(), "Room");
    EXPECT_EQ(HistoryNames(manager->historyS), (std::vector<std::string>{"HomeScreen", "Gone", "Room"}));

    // Without a scene loader nothing moves either.
    manager->ChangeStack(std::vector<std::string>{"HomeScreen", "Room"});
    // The fixture's builder pointer is dead from here on, so the rest looks only at the history.
    engine::DestroyImmediate(builder->gameObject());
    manager->OnBack();
    EXPECT_EQ(HistoryNames(manager->historyS), (std::vector<std::string>{"HomeScreen", "Room"}));
}

TEST_F(GameManagerTest, BackWithOneEntryTogglesTheExitPanelOnlyAtHomeAndTheCrossPromotionPage) {
    // The intro opens the cross-promotion page by a plain load, so the history keeps one entry.
    for (const std::string scene : {"HomeScreen", "MoreAppsScenesNew"}) {
        // The name is already on top when the scene loads, so nothing is pushed and back finds a
        // single entry.
        manager->ChangeStack(std::vector<std::string>{scene});
        ASSERT_TRUE(LoadAndWait(scene));
        engine().settings().SetInt("FirstTimeVisit", 1);
        manager->OnBack();
        EXPECT_TRUE(exitPanel->activeSelf()) << scene;
        EXPECT_FALSE(engine().settings().HasKey("FirstTimeVisit")) << scene;
        // Set again because the first back removed it; each toggle, on or off, has to clear the
        // key.
        engine().settings().SetInt("FirstTimeVisit", 1);
        manager->OnBack();
        EXPECT_FALSE(exitPanel->activeSelf()) << scene;
        EXPECT_FALSE(engine().settings().HasKey("FirstTimeVisit")) << scene;
    }
    manager->ChangeStack(std::vector<std::string>{"Room"});
    ASSERT_TRUE(LoadAndWait("Room"));
    engine().settings().SetInt("FirstTimeVisit", 1);
    // Neither the panel nor the stored key is touched in a room, and no load starts: back with one
    // entry does nothing here.
    manager->OnBack();
    EXPECT_FALSE(exitPanel->activeSelf());
    EXPECT_TRUE(engine().settings().HasKey("FirstTimeVisit"));
    EXPECT_FALSE(builder->isLoading);
}

TEST_F(GameManagerTest, PlayTimeBucketsAreTenMinutesWideFromTheLowerBoundUp) {
    // A bound belongs to the bucket it opens: 9.99 is still "< 10 minutes", 10 is "10 - 20
    // minutes", and 50 already counts as "more than 50 minutes".
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "< 10 minutes"},     {9.99, "< 10 minutes"},    {10, "10 - 20 minutes"},      {25, "20 - 30 minutes"},
        {30, "30 - 40 minutes"}, {49.9, "40 - 50 minutes"}, {50, "more than 50 minutes"}, {500, "more than 50 minutes"},
    };
    for (const auto& [minutes, bucket] : cases)
        EXPECT_EQ(GameManager::TimeBucket(minutes), bucket) << minutes;
}

TEST_F(GameManagerTest, QuitReportsBothTotalsInOrderAndSavesTheRoomAsAPauseWould) {
    manager->ChangeStack(std::vector<std::string>{"HomeScreen"});
    ASSERT_TRUE(LoadAndWait("Room"));
    RecordingRoom* room = engine().scenes().GetActiveScene()->FindRootComponent<RecordingRoom>();
    ASSERT_NE(room, nullptr);
    // Two totals in minutes: 0 falls in the first bucket and is still reported, 25 falls in "20 -
    // 30 minutes".
    GameManager::preMadeTime = 0;
    GameManager::buildTime = 25;
    log.Clear();

    engine().Quit();

    EXPECT_EQ(room->pauses, 1) << "a desktop quit comes with no pause; the room must still save";
    std::vector<std::string> events;
    for (const auto& entry : log.entries())
        if (entry.message.starts_with("Analytics event: "))
            events.push_back(entry.message);
    EXPECT_EQ(events,
              (std::vector<std::string>{"Analytics event: Time_Played (Total_Session_Time=PreMade < 10 minutes)",
                                        "Analytics event: Time_Played (Total_Session_Time=Custom 20 - 30 minutes)"}));
}

TEST_F(GameManagerTest, QuitAfterAPauseDoesNotSaveTheRoomTwice) {
    manager->ChangeStack(std::vector<std::string>{"HomeScreen"});
    ASSERT_TRUE(LoadAndWait("Room"));
    RecordingRoom* room = engine().scenes().GetActiveScene()->FindRootComponent<RecordingRoom>();
    ASSERT_NE(room, nullptr);
    engine().Pause();
    engine().Quit();
    // The pause saved the room once, and the quit that follows has to see that and not pause it
    // again.
    EXPECT_EQ(room->pauses, 1);
}

TEST_F(GameManagerTest, ASecondManagerRemovesItselfAndTheFirstKeepsItsHistory) {
    manager->ChangeStack(std::vector<std::string>{"HomeScreen", "Room"});
    // Held by a Ref, which turns false when its object is destroyed; a plain pointer could not be
    // asked.
    engine::Ref<GameManager> second = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    Step();
    EXPECT_EQ(GameManager::Instance(), manager);
    EXPECT_FALSE(second) << "the copy's object is gone at the end of its first frame";
    EXPECT_EQ(manager->HistoryCount(), 2);
}

TEST_F(GameManagerTest, ChosenTypesReadAsTheirDefaultsWhileNoneIsChosen) {
    // Nothing chosen is not reported as such: the getters answer Adult and Hat, just as if those
    // had been picked.
    EXPECT_EQ(manager->CharacterType(), CharacterType::Adult);
    EXPECT_EQ(manager->ObjectType(), ObjectType::Hat);
    manager->SetCharacterType(CharacterType::Pet);
    manager->SetObjectType(ObjectType::Wig);
    EXPECT_EQ(manager->CharacterType(), CharacterType::Pet);
    EXPECT_EQ(manager->ObjectType(), ObjectType::Wig);
}

} // namespace
} // namespace wobo
