/*
 * Carries out the entries of the settings overlay by passing the work on to managers, plugin
 * dialogs and other screens. The reset and the feedback form go through the parental dialog first,
 * and their callbacks load the next screen only after a granted answer. Updating consent and
 * replaying the tutorial end by closing the overlay, while the sound switch and the rating leave
 * it showing. The sound state is read from GameManager on each toggle, so this class keeps no copy
 * that could drift from it.
 */
#include "game/frontend/screens/SettingMenu.h"

#include "engine/audio/AudioListener.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/object/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/game/GameManager.h"
#include "game/core/screens/ScreenManager.h"
#include "game/frontend/home/HomeScreenPlayBtn.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventName.h"
#include "game/services/analytics/ParameterName.h"
#include "game/services/feedback/AppFacts.h"
#include "game/services/feedback/FeedbackForm.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/rating/LovingTheGame.h"

namespace wobo {

namespace {

// Walks the scenes in index order and returns the first controller found under a root object. Null
// means either that there is no scene manager or that no scene holds a controller; LoadTutorial
// handles both alike.
HomeScreenPlayBtn* FindHomeController() {
    engine::SceneManager* scenes = engine::SceneManager::Current();
    if (!scenes)
        return nullptr;
    for (int i = 0; i < scenes->sceneCount(); ++i) {
        engine::Scene* scene = scenes->GetSceneAt(i);
        if (!scene)
            continue;
        for (engine::GameObject* root : scene->rootObjects())
            if (auto* home = root->GetComponentInChildren<HomeScreenPlayBtn>(true))
                return home;
    }
    return nullptr;
}

} // namespace

void SettingMenu::Init() {
    if (versionText)
        versionText->text = std::string("v") + AppFacts::kVersion;
    if (resetGameText)
        resetGameText->text = PluginManager::Text("reset_game", "Reset Game");
    if (privacyPolicyText)
        privacyPolicyText->text = PluginManager::Text("update_consent", "Update Consent");
}

void SettingMenu::CloseSettings() {
    ScreenManager::SetScreen(nullptr);
}

void SettingMenu::UpdateConsent() {
    // Without a manager the request is dropped, but the overlay still closes.
    if (GameManager* manager = GameManager::Instance())
        manager->UpdateConsent();
    CloseSettings();
}

void SettingMenu::ResetGame() {
    // The reset erases every room, character and building: a grown-up's decision.
    PluginManager* registry = PluginManager::Instance();
    // With no gate nobody can grant the reset, so it ends here instead of opening the erasing
    // screen unasked.
    if (!registry || !registry->UI) {
        engine::Log::Warning("SettingMenu: no parental gate to ask; the reset is not offered");
        return;
    }
    registry->UI->ShowParentalDialog(
        [](bool granted) {
            // The callback captures nothing, so it does not rely on this menu still existing when
            // the answer arrives. A refusal leaves the current screen as it is.
            if (!granted)
                return;
            if (UIScreen* next = ScreenManager::LoadScreen("GameUpdate"))
                ScreenManager::SetScreen(next);
            else
                engine::Log::Warning("SettingMenu: no screen \"GameUpdate\"; the reset is not offered");
        },
        false);
}

void SettingMenu::ToggleSound() {
    // The volume works as a switch: 0 becomes 1, and any other value becomes 0. The same number is
    // then stored, applied to the listener and used to pick the sprite, which keeps the three in
    // step.
    const int volume = GameManager::GlobalVolume() == 0 ? 1 : 0;
    GameManager::SetGlobalVolume(volume);
    engine::AudioListener::SetVolume(static_cast<float>(volume));
    if (musicButton)
        if (auto* image = musicButton->GetComponent<engine::UiImage>())
            image->spriteAsset = volume != 0 ? musicOnSprite : musicOffSprite;
}

void SettingMenu::OpenFeedback() {
    PluginManager* registry = PluginManager::Instance();
    if (!registry || !registry->UI) {
        engine::Log::Warning("SettingMenu: no parental gate to ask; the feedback form stays closed");
        return;
    }
    registry->UI->ShowParentalDialog(
        [](bool granted) {
            if (!granted)
                return;
            UIScreen* next = ScreenManager::LoadScreen("Feedback");
            // A loaded screen that is not a FeedbackForm is destroyed again, because it will not
            // be shown and would otherwise stay behind. A null result passes both checks and
            // leaves this menu in place.
            if (next && !dynamic_cast<FeedbackForm*>(next)) {
                engine::Destroy(next->gameObject());
                return;
            }
            if (next)
                ScreenManager::SetScreen(next);
        },
        false);
}

void SettingMenu::LoadTutorial() {
    // The screen is opened from the home screen, but nothing stops another scene from showing it.
    if (HomeScreenPlayBtn* home = FindHomeController()) {
        home->LoadTutorial();
    } else {
        engine::Log::Warning("SettingMenu: no home screen controller; the tutorial replay starts from here");
        HomeScreenPlayBtn::ReplayTutorial();
    }
    CloseSettings();
}

// The event goes out whether or not the rate screen could be shown; callers of OpenRateUs alone
// send none.
void SettingMenu::RateUs() {
    OpenRateUs();
    AnalyticsManager::Builder(EventName::RateUs).Add(ParameterName::Category_01, "Called from Setting Menu").Send();
}

void SettingMenu::OpenRateUs() {
    if (PluginManager* registry = PluginManager::Instance(); registry && registry->UI)
        registry->UI->ShowRateUsWithFeedback([](bool rated) {
            // Only a given rating is recorded; an answer of false leaves the stored flag
            // untouched.
            if (rated)
                LovingTheGame::SetIsRated(true);
        });
}

} // namespace wobo
