#include "engine/platform/EngineTypes.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "game/GameTypes.h"
#include "game/core/game/GameManager.h"
#include "game/services/promotion/SceneMoreApps.h"
#include "sdk/dialogs/NativeDialogs.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace wobo {
namespace {

constexpr engine::Vector2 kCentre{640, 360};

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
        card = manager->SceneMoreApp.Get();
        ASSERT_NE(card, nullptr);
        ASSERT_FALSE(card->IsOpen());
    }
    void TearDown() override {
        sdk::NativeDialogs::CloseAll();
        HeadlessEngine::TearDown();
    }
    void ShowCard() {
        card->gameObject()->SetActive(true);
        card->SetLabel("Download Now");
        Step();
    }
    void Tap(engine::Vector2 at) {
        engine().input().QueuePointer(engine::PointerPhase::Down, 0, at);
        Step();
        engine().input().QueuePointer(engine::PointerPhase::Up, 0, at);
        Step();
    }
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
    };
    const Case cases[] = {
        {"beside the card", {100, 100}},
        {"in the corner of the back button", {60, 680}},
        {"on its close button", {842, 462}},
        {"on the card, over the room button", {640, 280}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShowCard();
        ASSERT_TRUE(Within(Top(c.at), "SceneMoreApp")) << "the card takes the whole screen";
        Tap(c.at);
        EXPECT_FALSE(card->IsOpen());
        EXPECT_EQ(engine().scenes().GetActiveScene()->name(), "HomeScreen") << "nothing beneath got the tap";
        EXPECT_FALSE(manager->exitDialogPanel->activeSelf());
    }
    EXPECT_TRUE(engine::Application::openedUrls().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "waits for a parental gate"));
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

    // Drawn, the exit dialog's dimmed backdrop lies over the card: the card's blue shows only darkened.
    engine::Renderer* renderer = engine().renderer();
    ASSERT_NE(renderer, nullptr);
    renderer->RenderFrame();
    const engine::Color32 under = renderer->ReadPixel(420, 230);
    EXPECT_LT(under.b, 0xE6 / 2) << "blue " << int(under.b);
    manager->CloseExitPanel();
    Step();
    renderer->RenderFrame();
    EXPECT_EQ(renderer->ReadPixel(420, 230), (engine::Color32{0x5A, 0xA9, 0xE6, 0xFF})) << "the card alone";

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
