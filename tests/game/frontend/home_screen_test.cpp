/*
 * Runs the home screen in the packaged game and checks where its buttons lead: screens, the
 * consent dialog, the town map, the tutorial replay, web links and the new-content card. Tests
 * send a command or click by object path, let frames pass and then look at the current screen, the
 * history, the settings or the log. Whatever leads to a reset or a web link is tested through the
 * year-of-birth gate, which a fixture of its own operates by pressing digit keys. The card tests
 * work in a separate scene with rooms they choose themselves.
 */
#include "engine/audio/AudioListener.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/core/game/FW_JSONHelper.h"
#include "game/core/storage/StorageManager.h"
#include "game/frontend/home/NewContentButton.h"
#include "game/services/gates/ConsentDialog.h"
#include "game/frontend/screens/GameUpdateScreen.h"
#include "game/frontend/screens/SettingMenu.h"
#include "sdk/browser/UrlOpener.h"
#include "tests/game/frontend/FrontendTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace wobo::test {
namespace {

using HomeScreenTest = FrontendTest;

TEST_F(HomeScreenTest, SettingsGroupCommandsOpenTheirScreensAndUnknownOnesDoNothing) {
    struct Case {
        const char* command;
        std::function<bool(UIScreen*)> screenIs; // the current screen afterwards
        bool gate;                               // the parental gate is up
    };
    // "reset wobo" leaves no screen open because the gate comes first. "Open Settings" differs
    // from the first command just in its capitals and must do nothing, so commands are matched by
    // exact case.
    const std::vector<Case> cases = {
        {"open settings", [](UIScreen* s) { return dynamic_cast<SettingMenu*>(s) != nullptr; }, false},
        {"reset wobo", [](UIScreen* s) { return s == nullptr; }, true},
        {"close settings", [](UIScreen* s) { return s == nullptr; }, false},
        {"https://example.com/privacy", [](UIScreen* s) { return s == nullptr; }, true},
        {"Open Settings", [](UIScreen* s) { return s == nullptr; }, false},
        {"", [](UIScreen* s) { return s == nullptr; }, false},
    };
    HomeScreenPlayBtn* home = OpenHome();
    ASSERT_NE(home, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        home->OnButtonClick(c.command);
        Step(2);
        EXPECT_TRUE(c.screenIs(ScreenManager::CurrentScreen()));
        // The gate counts as up if its object is found or the log mentions it; the log is
        // therefore cleared at the end of each round, or an earlier gate would count again.
        EXPECT_EQ(Find("ParentalGateAge(Clone)") != nullptr || log.Contains("ParentalGate"), c.gate || false) << "gate";
        ScreenManager::SetScreen(nullptr);
        // Destroys at once, so the next Find cannot return the same object; a delayed removal
        // would keep this loop going forever.
        for (engine::GameObject* gate = Find("ParentalGateAge(Clone)"); gate; gate = Find("ParentalGateAge(Clone)")) {
            engine::DestroyImmediate(gate);
        }
        log.Clear();
        Step(2);
    }
    // Nothing of that left the home screen.
    EXPECT_EQ(ActiveScene(), "HomeScreen");
}

TEST_F(HomeScreenTest, TheConsentCommandShowsTheConsentDialogAndBackClosesIt) {
    HomeScreenPlayBtn* home = OpenHome();
    ASSERT_NE(home, nullptr);
    // Searches every scene of the object world, since the dialog need not be in the home scene,
    // and passes over dialogs already destroyed.
    const auto openDialog = [] {
        ConsentDialog* found = nullptr;
        for (engine::Scene* scene : engine::ObjectWorld::Current()->scenes())
            if (ConsentDialog* dialog = scene->FindComponent<ConsentDialog>(false); dialog && !dialog->IsDestroyed())
                found = dialog;
        return found;
    };
    ASSERT_EQ(openDialog(), nullptr);
    home->OnButtonClick("update consent");
    Step(2);
    ASSERT_NE(openDialog(), nullptr) << "the consent dialog is shown again";
    // The dialog is not a ScreenManager screen, so looking at the current screen would miss it.
    EXPECT_EQ(ScreenManager::CurrentScreen(), nullptr);
    // The key is just queued here; the frames that follow deliver it and let the dialog go.
    engine().input().QueueBackKey();
    Seconds(1.0);
    EXPECT_EQ(openDialog(), nullptr) << "back closes it";
    EXPECT_EQ(ActiveScene(), "HomeScreen");
}

TEST_F(HomeScreenTest, ATapOnThePlayButtonLeavesForTheTownMapOnce) {
    HomeScreenPlayBtn* home = OpenHome();
    ASSERT_NE(home, nullptr);
    // The town map is another feature's scene; a room of the build stands in for it here.
    home->sceneName = "Kitchen";
    std::string why;
    ASSERT_TRUE(engine().eventSystem().Click("Canvas/PlayButton", &why)) << why;
    // The second click comes before any frame has run. It still has to reach the button, but must
    // not add a second "Kitchen" to the history checked below.
    ASSERT_TRUE(engine().eventSystem().Click("Canvas/PlayButton", &why)) << why;
    EXPECT_FALSE(home->settingsButtons->activeSelf());
    ASSERT_TRUE(WaitIdle());
    // WaitIdle is true at once when nothing is loading, so half a second passes and it is asked
    // again, to catch a load that begins late.
    Seconds(0.5);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(ActiveScene(), "Kitchen");
    EXPECT_EQ(History(), (std::vector<std::string>{"HomeScreen", "Kitchen"}));
    ConfigNode node = manager->historyS.Peek().config;
    ASSERT_NE(node, nullptr);
    // The button sends the selection type and its own sceneName as the id, whichever scene that
    // name stands for; here both the id and the scene are "Kitchen".
    EXPECT_EQ(FW_JSONHelper::GetNextSceneType(*node), SceneType::SCENE_SELECTION);
    EXPECT_EQ(FW_JSONHelper::GetSceneIDName(*node), "Kitchen");
}

TEST_F(HomeScreenTest, SoundToggleFlipsTheVolumeTheListenerAndTheIcon) {
    HomeScreenPlayBtn* home = OpenHome();
    ASSERT_NE(home, nullptr);
    ASSERT_EQ(GameManager::GlobalVolume(), 1);
    auto* icon = home->musicButton->GetComponent<engine::UiImage>();
    ASSERT_NE(icon, nullptr);
    home->ToggleSound();
    EXPECT_EQ(GameManager::GlobalVolume(), 0);
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    // The picture is compared by GUID with the button's own off sprite, so the test holds when the
    // artwork changes.
    EXPECT_EQ(icon->spriteAsset.guid, home->musicOffSprite.guid);
    home->ToggleSound();
    EXPECT_EQ(GameManager::GlobalVolume(), 1);
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_EQ(icon->spriteAsset.guid, home->musicOnSprite.guid);
    // Were both sprites the same, the icon checks above would pass without any change of icon.
    EXPECT_NE(home->musicOnSprite.guid, home->musicOffSprite.guid);
}

TEST_F(HomeScreenTest, TheFirstLaunchIsReportedOnceOverSeveralVisits) {
    // SetUp stops short of the home screen, so the key is still unset and the first visit below is
    // the first launch.
    ASSERT_EQ(Settings().GetInt(HomeScreenPlayBtn::kFirstLaunchKey, 0), 0);
    for (int visit = 0; visit < 3; ++visit)
        ASSERT_NE(OpenHome(), nullptr);
    EXPECT_EQ(Settings().GetInt(HomeScreenPlayBtn::kFirstLaunchKey, 0), 1);
    EXPECT_EQ(LinesContaining("Game launched 1st time"), 1);
    // The number in the line is the value found on that visit: 0 on the first and 1 on the two
    // after it, which gives one and two lines.
    EXPECT_EQ(LinesContaining("0 : GameLaunchFirstTime"), 1);
    EXPECT_EQ(LinesContaining("1 : GameLaunchFirstTime"), 2);
}

TEST_F(HomeScreenTest, ReferrerJoinsTheLinksQueryOrStartsOne) {
    const std::string ref = HomeScreenPlayBtn::kReferrer;
    // A link without a query gets "?" before the referrer and one with a query gets "&". A link
    // that already ends in either gets nothing in between, and an empty link stays empty.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"https://store.example/app", "https://store.example/app?" + ref},
        {"https://store.example/app?id=7", "https://store.example/app?id=7&" + ref},
        {"https://store.example/app?", "https://store.example/app?" + ref},
        {"https://store.example/app?id=7&", "https://store.example/app?id=7&" + ref},
        {"", ""},
    };
    for (const auto& [link, expected] : cases)
        EXPECT_EQ(HomeScreenPlayBtn::WithReferrer(link), expected) << link;
}

TEST_F(HomeScreenTest, TutorialReplayForgetsTheTutorialAndLeavesForTheTownMap) {
    HomeScreenPlayBtn* home = OpenHome();
    ASSERT_NE(home, nullptr);
    // The room file and the "Completed" state are what a finished tutorial leaves behind; both
    // have to be there for the replay to be seen removing them.
    ASSERT_TRUE(StorageManager::Write(HomeScreenPlayBtn::kTutorialRoomFile, R"({"items":[]})"));
    Settings().SetString(GameManager::kTutorialStateKey, "Completed");
    // The town map is another feature's scene; a room of the build stands in for it here.
    home->sceneName = "Kitchen";
    home->LoadTutorial();
    EXPECT_FALSE(home->settingsButtons->activeSelf());
    Step(20);
    EXPECT_FALSE(StorageManager::IsFileExist(HomeScreenPlayBtn::kTutorialRoomFile));
    // The fallback "x" tells an emptied state from a missing one: a key that was deleted would
    // give "x" and fail.
    EXPECT_EQ(Settings().GetString(GameManager::kTutorialStateKey, "x"), "");
    EXPECT_FALSE(GameManager::IsTutorialCompleted());
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(ActiveScene(), "Kitchen");
    // Checked before the top entry is read, so that the configuration examined below belongs to
    // Kitchen.
    ASSERT_EQ(History().back(), "Kitchen");
    ConfigNode node = manager->historyS.Peek().config;
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(FW_JSONHelper::GetNextSceneType(*node), SceneType::SCENE_SELECTION);
    EXPECT_EQ(FW_JSONHelper::GetSceneIDName(*node), "Kitchen");
    EXPECT_TRUE(log.Contains("Tutorial_Replayed"));
}

TEST_F(HomeScreenTest, SettingsScreenReplaysTheTutorialWithoutAHomeScreen) {
    // This scene has no home screen controller, so the settings screen must manage the replay
    // without one.
    ASSERT_NE(engine().scenes().LoadScene("MoreAppsScenesNew"), nullptr);
    Step(2);
    Settings().SetString(GameManager::kTutorialStateKey, "Completed");
    // Loading a screen does not show it; SetScreen below makes it the current one.
    auto* settings = dynamic_cast<SettingMenu*>(ScreenManager::LoadScreen("SettingMenu"));
    ASSERT_NE(settings, nullptr);
    ScreenManager::SetScreen(settings);
    Step(2);
    settings->LoadTutorial();
    Step(2);
    EXPECT_EQ(ScreenManager::CurrentScreen(), nullptr);
    // The tutorial state is cleared even though there is nobody to leave for the town map; that
    // part ends in the warning below.
    EXPECT_EQ(Settings().GetString(GameManager::kTutorialStateKey, "x"), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no home screen controller"));
}

// The grown-up's paths of the home screen, each past the year-of-birth gate: a child's year keeps
// it shut and the gate stays; back closes the gate with the way still shut; a grown-up's year opens it.
class HomeScreenGateTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        // Opened here, so each gate test starts on the home screen with no gate up.
        home = OpenHome();
        ASSERT_NE(home, nullptr);
    }
    void Click(const std::string& path) {
        std::string why;
        // Reports a failed click with its path and reason but lets the test go on; the frame
        // afterwards lets the click take effect.
        EXPECT_TRUE(engine().eventSystem().Click(path, &why)) << path << ": " << why;
        Step();
    }
    bool GateUp() { return Find("ParentalGateAge(Clone)") != nullptr; }
    // Types the year digit by digit on the gate's keys, so "1987" is four clicks, then gives the
    // gate two seconds to judge it. The clock stands at June 2026: 2015 makes someone 11 at most,
    // 1987 at least 38.
    void Year(const std::string& digits) {
        for (char digit : digits)
            Click(std::string("ParentalGateAge(Clone)/Card/Keys/") + digit);
        Seconds(2);
    }
    std::vector<std::string> Opened() const {
        // Links may be opened through the sdk or through the engine, and each keeps its own
        // record. The result lists the sdk's first and then the engine's, not in order of time.
        std::vector<std::string> all = sdk::UrlOpener::Opened();
        const std::vector<std::string>& engineOpened = engine::Application::openedUrls();
        all.insert(all.end(), engineOpened.begin(), engineOpened.end());
        return all;
    }
    HomeScreenPlayBtn* home = nullptr;
};

TEST_F(HomeScreenGateTest, TheResetIsOfferedOnlyPastTheGate) {
    struct Way {
        const char* what;
        std::function<void()> ask;
    };
    const Way ways[] = {
        {"the home screen's reset button", [&] { home->OnButtonClick("reset wobo"); }},
        {"the settings' reset button",
         [&] {
             // The way is asked twice in a round, and the settings may still be open the second
             // time; the button is clicked just when they are not.
             if (!dynamic_cast<SettingMenu*>(ScreenManager::CurrentScreen()))
                 Click("Canvas/SettingsButton");
             Step();
             Click("GameManager/Canvas/SettingMenu(Clone)/Card/ResetButton");
         }},
    };
    // The reset counts as offered when GameUpdateScreen is the current screen.
    auto resetOffered = [] { return dynamic_cast<GameUpdateScreen*>(ScreenManager::CurrentScreen()) != nullptr; };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        way.ask();
        Step(2);
        ASSERT_TRUE(GateUp());
        EXPECT_FALSE(resetOffered());
        // A child's year does not close the gate, so the back key is needed to get rid of it.
        Year("2015");
        EXPECT_TRUE(GateUp());
        EXPECT_FALSE(resetOffered());
        engine().input().QueueBackKey();
        Step(2);
        EXPECT_FALSE(GateUp());
        EXPECT_FALSE(resetOffered());
        // Back dropped the first request, so the reset has to be asked for again before the
        // grown-up's year can open it.
        way.ask();
        Step(2);
        Year("1987");
        EXPECT_FALSE(GateUp());
        EXPECT_TRUE(resetOffered());
        // Closes the reset screen, so the next way starts from the bare home screen.
        ScreenManager::SetScreen(nullptr);
        Step(2);
    }
}

TEST_F(HomeScreenGateTest, LinksOpenOnlyAsWebAddressesAndOnlyPastTheGate) {
    const std::string ref = HomeScreenPlayBtn::kReferrer;
    struct Case {
        const char* what;
        std::function<void()> ask;
        std::string opened; // empty: refused before anyone is asked
    };
    // The app's link gets the referrer added, while the policy page has to open exactly as given.
    // "httpx" shows that beginning with the letters of http is not enough.
    const Case cases[] = {
        {"an app of the strip", [&] { home->OpenMoreApp("https://store.example/app"); },
         "https://store.example/app?" + ref},
        {"a script for an app's link", [&] { home->OpenMoreApp("javascript:alert(1)"); }, ""},
        {"a file for an app's link", [&] { home->OpenMoreApp("file:///etc/passwd"); }, ""},
        {"another app's scheme", [&] { home->OpenMoreApp("market://details?id=x"); }, ""},
        {"a policy page", [&] { home->OnButtonClick("https://example.com/privacy"); }, "https://example.com/privacy"},
        {"a command that only begins like one", [&] { home->OnButtonClick("httpx://example.com"); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The records keep the links of earlier cases, so each case compares with what was there
        // before it.
        const std::vector<std::string> before = Opened();
        // Ensures that the warning found below was written for this case.
        log.Clear();
        c.ask();
        Step(2);
        if (c.opened.empty()) {
            EXPECT_FALSE(GateUp()) << "no grown-up is asked for a link that never opens";
            EXPECT_EQ(Opened(), before);
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not an http(s) address"));
            continue;
        }
        ASSERT_TRUE(GateUp());
        EXPECT_EQ(Opened(), before);
        Year("2015");
        EXPECT_EQ(Opened(), before);
        // Typed on the same gate without asking again: a wrong year must leave it ready for
        // another try, with the requested link still waiting.
        Year("1987");
        EXPECT_FALSE(GateUp());
        std::vector<std::string> expected = before;
        // Exactly one new link, at the end of the record; opening it twice would fail.
        expected.push_back(c.opened);
        EXPECT_EQ(Opened(), expected);
    }
}

// A card in a scene of its own, with the given rooms.
class NewContentCardTest : public FrontendTest {
protected:
    NewContentButton* MakeCard(std::vector<NewContentButton::SceneData> list) {
        // A scene the intro does not replace.
        if (ActiveScene() != "MoreAppsScenesNew")
            engine().scenes().LoadScene("MoreAppsScenesNew");
        engine::GameObject* object = engine::GameObject::Create("Card");
        auto* rect = engine::RectTransform::Ensure(object);
        engine::GameObject* picture = engine::GameObject::CreateChild("Building", object->transform());
        auto* image = picture->AddComponent<engine::UiImage>();
        card = object->AddComponent<NewContentButton>();
        card->rectTransform = rect;
        card->buildingImage = image;
        // The fields are filled before the first Step, because the card goes through its list on
        // that frame: it drops rooms the build lacks and hides the picture if none remains.
        card->sceneList = std::move(list);
        Step();
        return card;
    }
    static NewContentButton::SceneData Entry(const std::string& scene, IslandNames island, const std::string& sprite) {
        NewContentButton::SceneData d;
        d.sceneName = scene;
        d.islandName = island;
        d.buildingSprite.guid = sprite;
        return d;
    }
    NewContentButton* card = nullptr;
};

TEST_F(NewContentCardTest, AOneEntryListShowsThatEntryFromTheFirstChangeOn) {
    MakeCard({Entry("Kitchen", IslandNames::Kitchen_MH, "kitchen-picture")});
    const std::string before = card->buildingImage->spriteAsset.guid;
    // The picture is untouched after 2.5 seconds and changed by 3.5, so the first change falls
    // between the two.
    Seconds(2.5);
    EXPECT_EQ(card->buildingImage->spriteAsset.guid, before);
    Seconds(1.0);
    // With one entry the next index wraps round to 0, and the later changes keep showing the same
    // picture.
    EXPECT_EQ(card->index, 0);
    EXPECT_EQ(card->buildingImage->spriteAsset.guid, "kitchen-picture");
    Seconds(6.0);
    EXPECT_EQ(card->buildingImage->spriteAsset.guid, "kitchen-picture");
}

TEST_F(NewContentCardTest, AnEmptyListShowsNothingAndATapDoesNothing) {
    // Both lists come out empty: the second loses its one room in the first frame, because no such
    // scene is in the build.
    for (bool missingScene : {false, true}) {
        SCOPED_TRACE(missingScene ? "only a room the build lacks" : "empty list");
        log.Clear();
        std::vector<NewContentButton::SceneData> list;
        if (missingScene)
            list.push_back(Entry("NoSuchRoom", IslandNames::Garden, "g"));
        MakeCard(list);
        EXPECT_TRUE(card->sceneList.empty());
        EXPECT_FALSE(card->buildingImage->gameObject()->activeSelf());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no room to show"));
        const std::vector<std::string> history = History();
        card->OnTap();
        // Long enough to pass the time of the first change, so the timer is also tried on an empty
        // list.
        Seconds(4.0);
        EXPECT_EQ(History(), history);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the tap does nothing"));
        // Removes the card at once, so the second round does not run with two.
        engine::DestroyImmediate(card->gameObject());
    }
}

TEST_F(NewContentCardTest, TapOpensTheRoomShownWithTheTownMapUnderIt) {
    MakeCard({Entry("NoSuchRoom", IslandNames::Garden, "g"), Entry("Kitchen", IslandNames::Kitchen_MH, "k")});
    // The unknown room is gone, which leaves Kitchen as the entry shown although it was second in
    // the list.
    ASSERT_EQ(card->sceneList.size(), 1u);
    card->OnTap();
    EXPECT_EQ(card->sceneName, "Kitchen");
    EXPECT_EQ(card->levelSelectionName, "LevelSelectionScene");
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(ActiveScene(), "Kitchen");
    // The town map is put in the history without being opened, so back from the room leads there
    // and then to the home screen. The scene the card was made in does not appear.
    EXPECT_EQ(History(), (std::vector<std::string>{"HomeScreen", "LevelSelectionScene", "Kitchen"}));
    ConfigNode room = manager->historyS.Peek().config;
    ASSERT_NE(room, nullptr);
    std::vector<std::string> keys;
    // The keys are compared in their stored order, which is not alphabetical, so the configuration
    // has to keep the order in which they were written.
    for (const auto& item : room->items())
        keys.push_back(item.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"playMode", "sceneId", "worldName", "townName", "slotID", "nextSceneType"}));
    // The id is the save's path, "premade_rooms/" before the scene name, whereas the play button
    // sends the bare name. The type is GAME_SCENE here because the tap opens a room and not a
    // selection.
    EXPECT_EQ((*room)["sceneId"], "premade_rooms/Kitchen") << "the save the town map's building opens";
    EXPECT_EQ((*room)["worldName"], "Kitchen_MH");
    EXPECT_EQ((*room)["nextSceneType"], "GAME_SCENE");
}

} // namespace
} // namespace wobo::test
