/*
 * Runs whole scene changes through GameManager::LoadScene and SceneBuilder, and checks the scene,
 * node, history and log they leave behind. A change is spread over many frames, so a test makes
 * its request and then steps with WaitIdle or LoadAndWait until the loader is idle. The rooms
 * count their loads and unloads, ThrowingRoom fails on demand, and the extra content adds two
 * loading screens and a scene file that can't be parsed. GUIDs are handed out in the order of the
 * content, so the fixed GUIDs and indices in the fixture hold only while that order does.
 */
#include "tests/game/core/game/CoreGameTest.h"

#include "engine/audio/AudioSource.h"
#include "game/core/game/FW_JSONHelper.h"
#include "game/core/scenes/SceneTransition.h"
#include "tests/engine/audio/WavBytes.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace wobo {
namespace {

using test::CoreGameTest;
using test::RecordingRoom;

// AtOnce throws before the routine has ever been suspended, AfterAFrame when it is resumed a frame
// later. The loader has to catch both.
enum class When { Never, AtOnce, AfterAFrame };

// A room whose own load or unload routine throws, at once or after a frame.
struct ThrowingRoom : RecordingRoom {
    // Static because the loader creates the room from its scene file, so a test has no instance to
    // set up beforehand. The values outlive a test, which is why SetUp puts them back.
    inline static When onLoad = When::Never;
    inline static When onUnload = When::Never;
    engine::Routine OnSceneLoaded(ConfigNode) override {
        // Counted before the throw, so a failed load still shows as a load.
        ++loads;
        // The helper routine is a local here, so it lives until the wait on it ends and its
        // exception comes out of the co_await into this routine.
        engine::Routine thrown = Throw(onLoad, "the room file is damaged");
        co_await thrown;
    }
    engine::Routine OnSceneUnload() override {
        ++unloads;
        engine::Routine thrown = Throw(onUnload, "the disk is full");
        co_await thrown;
    }
    // The text is kept as a bare pointer across the frame's wait, so callers must pass something
    // that lasts, such as a literal. With Never it simply runs to its end.
    static engine::Routine Throw(When when, const char* what) {
        if (when == When::AfterAFrame)
            co_await engine::NextFrame{};
        if (when != When::Never)
            throw std::runtime_error(what);
    }
};

// The room component comes first and the additional ones follow in their order: "RoomRoot",
// "RecordingRoom" and a list holding one AudioSource give an object with two components. The list
// is taken by value, so its elements can be moved out.
engine::Json RoomObject(const std::string& name, const std::string& type, engine::Json more = engine::Json::array()) {
    engine::Json components = engine::Json::array({{{"type", type}}});
    for (engine::Json& c : more)
        components.push_back(std::move(c));
    return {{"name", name}, {"components", components}};
}

// The explicit array keeps a single root as a list of one, which bare braces would not make plain.
std::string SceneOf(const std::string& name, const engine::Json& root) {
    return engine::DumpJson(engine::Json{{"name", name}, {"objects", engine::Json::array({root})}}, 2);
}

// Takes a copy, so popping it empty leaves the manager's history alone. Each popped name goes in
// at the front: "MusicRoom" and then "HomeScreen" come out as {"HomeScreen", "MusicRoom"}, bottom
// first.
std::vector<std::string> HistoryNames(SceneStack history) {
    std::vector<std::string> names;
    while (history.Count() > 0)
        names.insert(names.begin(), history.Pop().sceneName);
    return names;
}

// Loading screens: one whose animations raise their finish events, one whose never do.
class SceneBuilderTest : public CoreGameTest {
protected:
    // The order of the returned files matters. Five scenes take indices 0 to 4, so the controller
    // is 5, the animated screen 6, the stuck one 7 and the music 8, and each GUID is the index
    // plus one. A file put in ahead of these shifts them all; add new ones at the end.
    std::vector<std::pair<std::string, std::string>> ExtraContent() override {
        // The event sits at the very end of the clip, so it is raised once the quarter second has
        // played.
        auto clip = [](const char* event) {
            return engine::Json{{"duration", 0.25},
                                {"events", engine::Json::array({{{"time", 0.25}, {"function", event}}})}};
        };
        // Idle has no clip and so raises nothing. The EnterLoop trigger leads to Enter, whose end
        // raises OnEnterFinish, and ExitLoop leads on to Exit, whose end raises OnExitFinish.
        engine::Json controller = {
            {"parameters", engine::Json::array({{{"name", "EnterLoop"}, {"type", "trigger"}},
                                                {{"name", "ExitLoop"}, {"type", "trigger"}}})},
            {"layers",
             engine::Json::array(
                 {{{"name", "Base"},
                   {"states",
                    engine::Json::array({
                        {{"name", "Idle"},
                         {"transitions", engine::Json::array(
                                             {{{"to", "Enter"},
                                               {"conditions", engine::Json::array({{{"parameter", "EnterLoop"}}})}}})}},
                        {{"name", "Enter"},
                         {"clip", clip("OnEnterFinish")},
                         {"transitions",
                          engine::Json::array(
                              {{{"to", "Exit"}, {"conditions", engine::Json::array({{{"parameter", "ExitLoop"}}})}}})}},
                        {{"name", "Exit"}, {"clip", clip("OnExitFinish")}},
                    })}}})}};
        engine::test::WavFormat format;
        std::vector<uint8_t> wav = engine::test::MakeWav(format, 44100);
        // playOnAwake is off, so when a test finds the music playing, it was not the source that
        // started itself.
        engine::Json music = {{"type", "AudioSource"},
                              {"fields", {{"clip", MusicGuid()}, {"loop", true}, {"playOnAwake", false}}}};
        // The sound is built from iterators, which keeps its zero bytes. The "Broken" text stops
        // inside its object list: the scene is there to be found by name, but loading it fails.
        return {{"Loading.controller.json", engine::DumpJson(controller, 2)},
                {"Loading.template.json", Screen(true)},
                {"Stuck.template.json", Screen(false)},
                {"Music.wav", std::string(wav.begin(), wav.end())},
                {"Broken.scene.json", "{\"name\": \"Broken\", \"objects\": ["},
                {"MusicRoom.scene.json", SceneOf("MusicRoom", RoomObject("RoomRoot", "RecordingRoom", {music}))},
                {"ThrowingRoom.scene.json", SceneOf("ThrowingRoom", RoomObject("ThrowingRoot", "ThrowingRoom"))}};
    }
    void SetUp() override {
        CoreGameTest::SetUp();
        // Must be done before a test loads the ThrowingRoom scene, whose file refers to the
        // component by this name.
        engine::TypeRegistry::Instance().Register<ThrowingRoom>("ThrowingRoom").Base<RecordingRoom>();
        ThrowingRoom::onLoad = ThrowingRoom::onUnload = When::Never;
    }
    static std::string MusicGuid() { return "00000000000000000000000000000009"; }
    // A node that asks for GAME_SCENE, so tests can tell whether GameManager::CurrentSceneType
    // took over the type of a request.
    static ConfigNode GameSceneNode() {
        ConfigNode node = NewConfigNode();
        FW_JSONHelper::SetNextSceneType(*node, SceneType::GAME_SCENE);
        return node;
    }
    // Looks in whatever scene is active now and gives null if that has no room. The pointer is
    // good only while the scene stays loaded; tests that look across a change hold a Ref.
    RecordingRoom* Room() { return engine().scenes().GetActiveScene()->FindRootComponent<RecordingRoom>(); }
    // The controller is the first extra file, so its GUID follows the five scenes'.
    static std::string Screen(bool animated) {
        engine::Json components = engine::Json::array();
        // Without an Animator no finish event can ever be raised, which is what makes the stuck
        // screen stuck.
        if (animated)
            components.push_back({{"type", "Animator"}, {"fields", {{"controller", ControllerGuid()}}}});
        components.push_back({{"type", "SceneTransition"}});
        return engine::DumpJson(engine::Json{{"root", {{"name", "LoadingScreen"}, {"components", components}}}}, 2);
    }
    static std::string ControllerGuid() { return "00000000000000000000000000000006"; }
    // Takes the index in the content list, 6 for the animated screen or 7 for the stuck one, and
    // must be called before the load is requested. A wrong index, even a negative one, throws from
    // at().
    void UseScreen(int index) { builder->LoadingScreenTemplate.guid = guids.at(static_cast<size_t>(index)); }
};

TEST_F(SceneBuilderTest, NextSceneLoadedIsRaisedOnceWithTheSceneNameOnceTheLoaderIsIdle) {
    // Catches a shift in the content order here, before it turns up as a screen that mysteriously
    // won't animate.
    ASSERT_EQ(guids.at(5), ControllerGuid());
    UseScreen(6);
    std::vector<std::string> raised;
    bool idleWhenRaised = false;
    builder->OnNextSceneLoaded.Add([&](std::string name) {
        raised.push_back(name);
        // Read before the request below, which makes the loader busy again.
        idleWhenRaised = !builder->isLoading && !builder->IsSceneLoading();
        // A request from the handler is taken, as the loader is idle by now.
        if (name == "Room")
            GameManager::LoadScene("HomeScreen", nullptr);
    });
    ConfigNode node = NewConfigNode();
    FW_JSONHelper::SetSceneIDName(*node, "premade_rooms/Room");
    GameManager::LoadScene("Room", node);
    // The request marks the loader busy within the call itself, while the node is handed over only
    // later in the load.
    EXPECT_TRUE(builder->isLoading);
    EXPECT_EQ(builder->currentConfigData, nullptr);
    // One wait covers both loads, because the handler asks for the home screen before the loader
    // is seen idle from here.
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(raised, (std::vector<std::string>{"Room", "HomeScreen"}));
    EXPECT_TRUE(idleWhenRaised);
    EXPECT_EQ(ActiveScene(), "HomeScreen");
    // Shows that the screen ended through its animation events and not by running into the time
    // limit.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "did not finish"));
    EXPECT_EQ(engine().world().FindScene("Room"), nullptr) << "the outgoing scene is unloaded";
}

TEST_F(SceneBuilderTest, TheOutgoingRoomSavesBeforeTheNextOneRestoresWithItsNode) {
    ASSERT_TRUE(LoadAndWait("Room"));
    RecordingRoom* first = engine().scenes().GetActiveScene()->FindRootComponent<RecordingRoom>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->loads, 1);
    EXPECT_EQ(builder->sceneDelegate.InteractiveSystem(), first);

    // A Ref turns false when its object is destroyed, so it can still be asked after the change,
    // when the plain pointer no longer can.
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
    // The enter animation is waited for before the scene is switched, so the old scene is still
    // the active one.
    EXPECT_EQ(ActiveScene(), "Boot");
    // The frames allowed must span two full time limits, as the enter and the exit animation are
    // each waited out in turn.
    ASSERT_TRUE(WaitIdle(900));
    EXPECT_EQ(ActiveScene(), "Room");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "enter animation did not finish within 5"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "exit animation did not finish within 5"));
    // The loading screen is taken away even though it never reported its end.
    EXPECT_FALSE(builder->currGO);
}

TEST_F(SceneBuilderTest, AFalseOrMissingInterstitialFlagLeavesTheNodeAsItWas) {
    // The null value stands for a node without the key, as it is not written below.
    for (const engine::Json& flag : {engine::Json(false), engine::Json()}) {
        ConfigNode node = NewConfigNode();
        if (!flag.is_null())
            (*node)["showInterstitial"] = flag;
        // A copy of the content, not of the shared pointer, so a key added to or erased from the
        // node during the load shows up.
        const engine::Json before = *node;
        // Goes to whichever scene is not active, first Room and then HomeScreen, so both rounds
        // make a real change.
        ASSERT_TRUE(LoadAndWait(ActiveScene() == "Room" ? "HomeScreen" : "Room", node));
        EXPECT_EQ(*node, before);
    }
}

TEST_F(SceneBuilderTest, AnUnknownSceneIsLoggedAndTheCurrentSceneStays) {
    ASSERT_TRUE(LoadAndWait("Room"));
    const int history = GameManager::Instance()->HistoryCount();
    const SceneType type = GameManager::CurrentSceneType;
    // LoadAndWait waits for an idle loader and gives true here too, so its result doesn't tell
    // whether the scene was entered; the active scene has to be checked as well.
    ASSERT_TRUE(LoadAndWait("NoSuchScene"));
    EXPECT_EQ(ActiveScene(), "Room");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "GameManager.LoadScene(\"NoSuchScene\"): there is no such scene"));
    EXPECT_EQ(GameManager::Instance()->HistoryCount(), history) << "nothing changes for a scene that is not there";
    EXPECT_EQ(GameManager::CurrentSceneType, type);
    ASSERT_TRUE(LoadAndWait("HomeScreen")) << "the loader takes the next request";
    EXPECT_EQ(ActiveScene(), "HomeScreen");
}

TEST_F(SceneBuilderTest, ASceneCarryingItsOwnLoaderLosesThatCopy) {
    engine::Ref<SceneBuilder> copy = engine::GameObject::Create("SceneBuilder")->AddComponent<SceneBuilder>();
    // The copy gives way to the existing instance by the end of this frame.
    Step();
    EXPECT_FALSE(copy);
    EXPECT_EQ(SceneBuilder::Instance(), builder);
}

TEST_F(SceneBuilderTest, TheBackButtonFollowsTheSceneEntered) {
    // Shown first, so that the home screen is seen to hide it.
    manager->ToggleBackButtonVisibility(State::Visible);
    ASSERT_TRUE(LoadAndWait("HomeScreen"));
    EXPECT_FALSE(manager->IsBackButtonShowing());
    ASSERT_TRUE(LoadAndWait("LevelSelectionScene"));
    EXPECT_TRUE(manager->IsBackButtonShowing());
    // The expectation rests on the scene before: LevelSelectionScene showed the button, and a room
    // changes nothing.
    ASSERT_TRUE(LoadAndWait("Room"));
    EXPECT_TRUE(manager->IsBackButtonShowing()) << "other scenes leave it as it was";
}

TEST_F(SceneBuilderTest, AnExceptionOutOfTheScenesOwnLoadOrUnloadIsLoggedAndTheLoaderGoesOn) {
    struct Case {
        When load;
        When unload;
        const char* logged;
    };
    const Case cases[] = {
        {When::AtOnce, When::Never,
         "ThrowingRoot threw while the scene \"ThrowingRoom\" loaded: the room file is damaged"},
        {When::AfterAFrame, When::Never,
         "ThrowingRoot threw while the scene \"ThrowingRoom\" loaded: the room file is damaged"},
        {When::Never, When::AtOnce, "ThrowingRoot threw while the scene \"ThrowingRoom\" unloaded: the disk is full"},
        {When::Never, When::AfterAFrame,
         "ThrowingRoot threw while the scene \"ThrowingRoom\" unloaded: the disk is full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // The two timings of a failure log the same text, so a line left from the first would hide
        // a missing one in the second.
        log.Clear();
        // Set before the load, since the room is created and run inside LoadAndWait.
        ThrowingRoom::onLoad = c.load;
        ThrowingRoom::onUnload = c.unload;
        std::vector<std::string> raised;
        const engine::EventToken subscription =
            builder->OnNextSceneLoaded.Add([&](std::string name) { raised.push_back(name); });
        // A failed load routine doesn't cancel the change: the scene is still entered and its
        // event raised.
        ASSERT_TRUE(LoadAndWait("ThrowingRoom"));
        EXPECT_EQ(ActiveScene(), "ThrowingRoom");
        // Leaving the room is what runs its unload routine, so the unload cases throw here.
        ASSERT_TRUE(LoadAndWait("HomeScreen")) << "the loader takes the next change";
        EXPECT_EQ(ActiveScene(), "HomeScreen");
        EXPECT_EQ(raised, (std::vector<std::string>{"ThrowingRoom", "HomeScreen"}));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
        EXPECT_FALSE(builder->IsSceneLoading());
        // The handler refers to this round's list, so it must not outlive the round.
        builder->OnNextSceneLoaded.Remove(subscription);
    }
}

TEST_F(SceneBuilderTest, ANextSceneThatCannotBeLoadedTakesTheChildBackToTheRoomAsItSavedItself) {
    // An empty history takes no pushes, so it needs a bottom entry before MusicRoom can be
    // recorded above it.
    manager->ChangeStack(std::vector<std::string>{"HomeScreen"});
    ConfigNode roomNode = GameSceneNode();
    ASSERT_TRUE(LoadAndWait("MusicRoom", roomNode));
    engine::Ref<RecordingRoom> first = Room();
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->GetComponent<engine::AudioSource>()->isPlaying());

    ConfigNode next = NewConfigNode();
    // A different type from the room's, so the check at the end shows that the failed request's
    // type was not kept.
    FW_JSONHelper::SetNextSceneType(*next, SceneType::SCENE_SELECTION);
    GameManager::LoadScene("Broken", next);
    // Stops in the short span after the room has taken itself down and before it is replaced. The
    // limit of 600 frames and the test of the Ref keep it from looping on if that moment never
    // comes.
    for (int i = 0; i < 600 && first && first->unloads == 0; ++i)
        Step();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->unloads, 1) << "the room saved and took itself down before the load failed";
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Broken\" could not be loaded; going back to \"MusicRoom\""));
    EXPECT_EQ(ActiveScene(), "MusicRoom");
    // The old copy is gone only after one more frame.
    Step();
    EXPECT_FALSE(first) << "the taken-down copy went";
    RecordingRoom* again = Room();
    ASSERT_NE(again, nullptr);
    // The count belongs to the instance, so 1 means a new room that loaded once, not the old one
    // loaded again.
    EXPECT_EQ(again->loads, 1) << "the fresh copy restored itself";
    EXPECT_EQ(builder->sceneDelegate.InteractiveSystem(), again);
    EXPECT_EQ(builder->currentConfigData, roomNode) << "with the node the room was entered with";
    EXPECT_TRUE(again->GetComponent<engine::AudioSource>()->isPlaying()) << "the music is back on";
    EXPECT_EQ(HistoryNames(manager->historyS), (std::vector<std::string>{"HomeScreen", "MusicRoom"}));
    EXPECT_EQ(GameManager::CurrentSceneType, SceneType::GAME_SCENE);

    // Back leads home from there, as it would have before.
    manager->OnBack();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(ActiveScene(), "HomeScreen");
}

TEST_F(SceneBuilderTest, ANextSceneThatCannotBeLoadedLeavesAPlainSceneAndItsHistoryAsTheyWere) {
    manager->ChangeStack(std::vector<std::string>{"HomeScreen"});
    // HomeScreen is already on top of the history, so entering it adds no second entry.
    ASSERT_TRUE(LoadAndWait("HomeScreen"));
    const SceneType type = GameManager::CurrentSceneType;
    // Kept to compare identity: the name alone couldn't tell the untouched scene from a reloaded
    // one.
    engine::Scene* home = engine().scenes().GetActiveScene();
    // The node asks for GAME_SCENE, so a type left over from the failed request would show below.
    ASSERT_TRUE(LoadAndWait("Broken", GameSceneNode()));
    EXPECT_EQ(engine().scenes().GetActiveScene(), home) << "nothing was taken down, so nothing is reloaded";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Broken\" could not be loaded; staying in the current scene"));
    EXPECT_EQ(HistoryNames(manager->historyS), (std::vector<std::string>{"HomeScreen"}));
    EXPECT_EQ(GameManager::CurrentSceneType, type);
    ASSERT_TRUE(LoadAndWait("Room"));
    EXPECT_EQ(ActiveScene(), "Room");
}

} // namespace
} // namespace wobo
