/*
 * Drives the packaged home screen in a headless engine and checks how the more-apps card takes
 * taps, opens an app's page, reacts to the back key and stacks under dialogs. The fixture loads
 * two scenes, finds the card through the game manager and leaves it closed, so a test first calls
 * ShowCard and, if it wants an app behind the store button, LoadMoreApp after that. Input is
 * queued and takes effect on the next Step. Addresses the card opens pile up in UrlOpener's list,
 * which the tests read instead of a real browser.
 */
#include "engine/platform/EngineTypes.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/GameTypes.h"
#include "game/core/game/GameManager.h"
#include "game/services/promotion/PromotionLinks.h"
#include "game/services/promotion/SceneMoreApps.h"
#include "sdk/browser/UrlOpener.h"
#include "sdk/dialogs/NativeDialogs.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wobo {
namespace {

constexpr engine::Vector2 kCentre{640, 360};

// The walk starts at the object itself, so an object that bears the name counts as within it. A
// null object, as from a raycast that hits nothing, gives false rather than a crash.
bool Within(const engine::GameObject* object, const std::string& ancestor) {
    for (const engine::Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        if (t->gameObject()->name() == ancestor)
            return true;
    return false;
}

// The packaged first scene and home screen, with the card as the scene loader shows it when a room
// is left for the first time.
class SceneMoreAppsTest : public engine::test::HeadlessEngine {
protected:
    // Types are registered before the first LoadScene, and the manager is looked up only after
    // both scenes have loaded. The closing assertion matters to the tests: an open card later on
    // can only come from their own ShowCard.
    void SetUp() override {
        UseSourceContent();
        HeadlessEngine::SetUp();
        engine::RegisterAllEngineTypes();
        RegisterGameTypes();
        ASSERT_NE(engine().scenes().LoadScene("First"), nullptr);
        Step();
        // The persistent managers stay; the intro goes with the first scene.
        ASSERT_NE(engine().scenes().LoadScene("HomeScreen"), nullptr);
        Step();
        manager = GameManager::instance.Get();
        ASSERT_NE(manager, nullptr);
        card = dynamic_cast<SceneMoreApps*>(manager->SceneMoreApp.Get());
        ASSERT_NE(card, nullptr);
        ASSERT_FALSE(card->IsOpen());
    }
    // The stacking test ends with a native dialog still showing, so dialogs are closed here while
    // the engine still exists.
    void TearDown() override {
        sdk::NativeDialogs::CloseAll();
        HeadlessEngine::TearDown();
    }
    // Shows the card without choosing an app. The Step lets the activated card take part in
    // raycasts and input before a test taps it.
    void ShowCard() {
        card->gameObject()->SetActive(true);
        card->SetLabel("Download Now");
        Step();
    }
    // Press and release go into separate frames, as with a real finger, so the button sees a Down
    // before the Up that completes the click.
    void Tap(engine::Vector2 at) {
        engine().input().QueuePointer(engine::PointerPhase::Down, 0, at);
        Step();
        engine().input().QueuePointer(engine::PointerPhase::Up, 0, at);
        Step();
    }
    // Each call is one press in one frame, so two calls in a row are two separate back presses.
    void Back() {
        engine().input().QueueBackKey();
        Step();
    }
    engine::GameObject* Top(engine::Vector2 at) { return engine().eventSystem().RaycastUI(at); }

    GameManager* manager = nullptr;
    SceneMoreApps* card = nullptr;
};

TEST_F(SceneMoreAppsTest, EveryTapClosesItAndNoneOpensAStorePage) {
    struct Case {
        const char* what;
        engine::Vector2 at;
        const char* takenBy; // what the press lands on
    };
    // Two of these points lie over the home screen's own back button and room button. Were the
    // card to let a tap through there, the exit dialog would open or the scene would change, which
    // the checks in the loop would catch.
    const Case cases[] = {
        {"beside the card", {100, 100}, "SceneMoreApp"},
        {"in the corner of the back button", {60, 680}, "SceneMoreApp"},
        {"on its close button", {980, 526}, "CloseButton"},
        {"on the card, on its heading", {640, 420}, "Card"},
        {"on its store button, over the room button", {640, 280}, "DownloadButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShowCard();
        engine::GameObject* top = Top(c.at);
        // This has to be an assertion: Within is false for null, so the test stops here before
        // top->name() is reached.
        ASSERT_TRUE(Within(top, "SceneMoreApp")) << "the card takes the whole screen";
        EXPECT_EQ(top->name(), c.takenBy);
        Tap(c.at);
        EXPECT_FALSE(card->IsOpen());
        EXPECT_EQ(engine().scenes().GetActiveScene()->name(), "HomeScreen") << "nothing beneath got the tap";
        EXPECT_FALSE(manager->exitDialogPanel->activeSelf());
    }
    // Checked once after the loop, since the list keeps what every round opened, the tap on the
    // store button included.
    EXPECT_TRUE(sdk::UrlOpener::Opened().empty()) << "no room's app was loaded, so there was nothing to open";
}

TEST_F(SceneMoreAppsTest, ItsStoreButtonOpensTheRoomsAppOnlyPastTheGateWithAnAddressWithoutBlanks) {
    bool grant = false;
    int asked = 0;
    PromotionLinks::SetGateAnswererForTesting([&](std::function<void(bool)> handler) {
        ++asked;
        handler(grant);
    });
    // The referrer is percent-encoded as one value: %3D is an equals sign, %26 an ampersand and
    // %20 a blank. The campaign's four trailing blanks therefore stay in the address, but only in
    // escaped form.
    const std::string expected = "https://play.example.com/store/apps/details?id=com.example.wobo.teddy"
                                 "&referrer=utm_source%3DWoboRoomCraft-RCSceneMoreAppsPopUp-moreapps"
                                 "%26utm_campaign%3Dmoreapps%20%20%20%20";
    // One list is checked after both rounds: two questions asked but a single address opened means
    // the refused round opened nothing. The card closes whichever way the gate answers.
    for (bool passes : {false, true}) {
        SCOPED_TRACE(passes ? "the gate passes" : "the gate refuses");
        grant = passes;
        ShowCard();
        card->LoadMoreApp("TestRoom");
        card->clickButton->Invoke();
        EXPECT_FALSE(card->IsOpen());
    }
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(sdk::UrlOpener::Opened(), std::vector<std::string>{expected});
}

TEST_F(SceneMoreAppsTest, EachRoomShowsItsOwnAppAndEveryRoomIsMarkedShown) {
    MoreAppData other;
    other.moreAppName = "Kitchen";
    other.url = "https://play.example.com/store/apps/details?id=com.example.wobo.bakery";
    other.MoreAppSprite.guid = "b4eacca3af74afd0076f18d8c55432d9";
    card->moreappdata.push_back(other);
    PromotionLinks::SetGateAnswererForTesting([](std::function<void(bool)> handler) { handler(true); });
    struct Case {
        const char* room;
        const char* picture; // the sprite the card shows afterwards
        const char* opens;   // the app its button opens
    };
    // The rounds build on each other. The last room has no entry in moreappdata, so it expects the
    // picture and app that the Kitchen round left behind; in another order its expectations would
    // not hold.
    const Case cases[] = {
        {"TestRoom", "af5d52d5d3064a41aa0dd68b439c6989", "teddy"},
        {"Kitchen", "b4eacca3af74afd0076f18d8c55432d9", "bakery"},
        // A room without an app keeps what the card showed before.
        {"Attic", "b4eacca3af74afd0076f18d8c55432d9", "bakery"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        ShowCard();
        card->LoadMoreApp(c.room);
        // The mark is stored under the bare room name. The default of 0 tells an unmarked room
        // from a marked one, and the room without an app is marked too.
        EXPECT_EQ(engine().settings().GetInt(c.room, 0), 1);
        EXPECT_EQ(card->bgUI->spriteAsset.guid, c.picture);
        card->clickButton->Invoke();
        // The list grows by one each round, so only its last entry belongs to this room. The
        // assertion keeps back() from being called on an empty list.
        ASSERT_FALSE(sdk::UrlOpener::Opened().empty());
        EXPECT_NE(sdk::UrlOpener::Opened().back().find(std::string("wobo.") + c.opens + "&referrer="),
                  std::string::npos)
            << sdk::UrlOpener::Opened().back();
    }
}

TEST_F(SceneMoreAppsTest, ItsButtonsAreBigEnoughForSmallFingers) {
    ShowCard();
    for (const char* path : {"Card/CloseButton", "Card/DownloadButton"}) {
        SCOPED_TRACE(path);
        engine::Transform* button = card->transform()->Find(path);
        ASSERT_NE(button, nullptr);
        auto* rect = dynamic_cast<engine::RectTransform*>(button);
        ASSERT_NE(rect, nullptr);
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        // Corners 0 and 2 are opposite ones, lower left and upper right, so their differences are
        // the width and the height.
        EXPECT_GE(corners[2].x - corners[0].x, 48.0f);
        EXPECT_GE(corners[2].y - corners[0].y, 48.0f);
    }
}

TEST_F(SceneMoreAppsTest, BackClosesItBeforeItDoesAnythingElse) {
    ShowCard();
    Back();
    EXPECT_FALSE(card->IsOpen());
    EXPECT_FALSE(manager->exitDialogPanel->activeSelf()) << "that back press was the card's";
    Back();
    EXPECT_TRUE(manager->exitDialogPanel->activeSelf()) << "the next one is the home screen's";
}

TEST_F(SceneMoreAppsTest, ItIsNeverDrawnOverTheExitDialogNorANativeDialog) {
    ShowCard();
    manager->ShowExitPanel();
    Step();
    engine::GameObject* top = Top(kCentre);
    EXPECT_TRUE(Within(top, "ExitPanel")) << (top ? top->name() : "nothing");

    // Drawn, the exit dialog looks just as it does with no card under it: nothing of the card shows
    // through, not even its store button or the close button that overhangs its corner.
    engine::Renderer* renderer = engine().renderer();
    ASSERT_NE(renderer, nullptr);
    // The first point lies on the store button and the second is where the first test taps the
    // close button. The checks on cardAlone[0] and over[0] depend on that first place.
    const engine::Vector2 points[] = {{640, 300}, {980, 526}, {420, 230}, {300, 500}};
    // Renders a new frame before sampling, so each list shows the scene as it stands at the call.
    // The points keep their order, which lets two lists be compared entry by entry.
    auto read = [&] {
        renderer->RenderFrame();
        std::vector<engine::Color32> colours;
        for (engine::Vector2 p : points)
            colours.push_back(renderer->ReadPixel(int(p.x), int(p.y)));
        return colours;
    };
    const std::vector<engine::Color32> over = read();
    card->gameObject()->SetActive(false);
    const std::vector<engine::Color32> dialogAlone = read();
    EXPECT_EQ(over, dialogAlone);
    manager->CloseExitPanel();
    card->gameObject()->SetActive(true);
    Step();
    const std::vector<engine::Color32> cardAlone = read();
    // Without this the equality above would prove little: it shows that the card really does paint
    // this point when no dialog covers it.
    EXPECT_EQ(cardAlone[0], (engine::Color32{0x7B, 0xC9, 0x50, 0xFF})) << "the card's green store button";
    EXPECT_NE(cardAlone[0], over[0]);

    // A tap meant for the dialog stays the dialog's, and the card is still there once it is gone.
    manager->ShowExitPanel();
    Step();
    Tap({420, 230});
    EXPECT_TRUE(card->IsOpen());

    sdk::NativeDialogs::Show(sdk::DialogRequest{"Wobo", "Really?", {"Yes", "No"}, nullptr});
    Step();
    top = Top(kCentre);
    EXPECT_TRUE(Within(top, sdk::NativeDialogs::kRootName)) << (top ? top->name() : "nothing");
}

} // namespace
} // namespace wobo
