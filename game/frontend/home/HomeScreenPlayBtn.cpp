/*
 * Runs the home screen from start-up to the moment a scene load takes the player away. Start hands
 * over to the StartUp routine, which sets the sound, the captions and the app strip, then, half a
 * second later, asks for consent if it is still owed and sets the buttons moving. Ways out of the
 * screen build a ConfigNode that tells the next scene what it is, and pass it to
 * GameManager::LoadScene. The reset and the feedback form first go through the parental dialog and
 * continue in its callback. The flag leaving_ is shared by StartGame and LeaveForTownMap, so that
 * repeated taps start one departure routine.
 */
#include "game/frontend/home/HomeScreenPlayBtn.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Engine.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/game/FW_JSONHelper.h"
#include "game/core/game/GameManager.h"
#include "game/core/screens/ScreenManager.h"
#include "game/core/storage/StorageManager.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventName.h"
#include "game/services/analytics/ParameterName.h"
#include "game/services/games/GamesServiceManager.h"
#include "game/services/gates/ConsentDialog.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/promotion/PromotionLinks.h"

#include <algorithm>

namespace wobo {

namespace {

// Used on the way to the town map, by LeaveForTownMap and ReplayTutorial. The registry and its
// thumb strip are both optional, and without either there is no chain to stop.
void StopMoreAppsChain() {
    if (PluginManager* registry = PluginManager::Instance(); registry && registry->MoreAppsThumb)
        registry->MoreAppsThumb->StopChain();
}

// The overlay screen of that name, made current; false (logged) when it cannot be had.
bool ShowScreen(const char* name) {
    UIScreen* screen = ScreenManager::LoadScreen(name);
    if (!screen) {
        engine::Log::Warning(std::string("HomeScreenPlayBtn: no screen \"") + name + "\" to show");
        return false;
    }
    ScreenManager::SetScreen(screen);
    return true;
}

// A missing holder, or one without an image component, is passed over silently, so a scene may
// leave the button out.
void ShowSprite(engine::GameObject* holder, const engine::AssetRef& sprite) {
    if (!holder)
        return;
    if (auto* image = holder->GetComponent<engine::UiImage>())
        image->spriteAsset = sprite;
}

} // namespace

// For the scene "Bedroom" the slot is "premade_rooms/" and the scene id "premade_rooms/Bedroom".
// The slot constant already ends in a slash, so none is added here.
ConfigNode HomeScreenPlayBtn::RoomNode(const std::string& sceneName) {
    ConfigNode node = NewConfigNode();
    FW_JSONHelper::SetSlotID(*node, kPremadeSlot);
    FW_JSONHelper::SetSceneIDName(*node, kPremadeSlot + sceneName);
    FW_JSONHelper::SetNextSceneType(*node, SceneType::GAME_SCENE);
    (*node)["playMode"] = true;
    return node;
}

// Carries no slot and no play mode, unlike RoomNode: the map is a selection scene and is known by
// its scene name alone.
ConfigNode HomeScreenPlayBtn::TownMapNode(const std::string& townMapScene) {
    ConfigNode node = NewConfigNode();
    FW_JSONHelper::SetNextSceneType(*node, SceneType::SCENE_SELECTION);
    FW_JSONHelper::SetSceneIDName(*node, townMapScene);
    return node;
}

// One slash, backslash or dot anywhere is enough to refuse the name: "Bedroom" opens, while "a/b",
// ".." and "Room.json" are logged and dropped before a node is built.
void HomeScreenPlayBtn::OpenRoom(std::string sceneName) {
    // The name becomes part of a save path, so only plain scene names are taken.
    if (sceneName.empty() || sceneName.find_first_of("/\\.") != std::string::npos) {
        engine::Log::Warning("HomeScreenPlayBtn: \"" + sceneName + "\" is not a room scene name; nothing opens");
        return;
    }
    GameManager::LoadScene(sceneName, RoomNode(sceneName));
}

void HomeScreenPlayBtn::Awake() {
    if (animator)
        animator->Play("anim0");
}

void HomeScreenPlayBtn::Start() {
    StartRoutine(StartUp());
}

// Both sequences loop without end on the buttons' transforms, so they have to be stopped before
// those go away with the screen.
void HomeScreenPlayBtn::OnDestroy() {
    playSequence.Kill();
    ccSequence.Kill();
}

void HomeScreenPlayBtn::OnPointerClick(const engine::PointerEventData& /*data*/) {
    StartGame();
}

// Everything before the half-second wait runs in one stretch, so captions and sound are set before
// the consent dialog or the button animations appear.
engine::Routine HomeScreenPlayBtn::StartUp() {
    if (settingsButtons) {
        settingAnim = settingsButtons->GetComponent<engine::Animator>();
        settingsButtons->SetActive(true);
    }
    // Sets the listener from the global volume before the music fades in. The fade changes only
    // the source's own volume, so it does not overrule a muted game.
    UpdateSoundButtons();
    if (audioSource)
        StartRoutine(FadeInMusic());
    if (resetGameText)
        resetGameText->text = PluginManager::Text("reset_game", "Reset Game");
    if (privacyPolicyText)
        privacyPolicyText->text = PluginManager::Text("update_consent", "Update Consent");
    ReportFirstLaunch();
    if (GameManager* manager = GameManager::Instance())
        if (auto data = manager->GameSceneData())
            data->LoadVisitedScenes();
    InitMoreApps();
    co_await engine::WaitSeconds{0.5f};
    // The dialog is opened without a callback, and this routine does not wait for an answer: the
    // button animations start either way.
    if (!ConsentDialog::IsConsentAgreed())
        if (PluginManager* registry = PluginManager::Instance(); registry && registry->UI)
            registry->UI->showConsentDialog(nullptr);
    StartButtonAnimations();
    co_await engine::NextFrame{};
}

// Raises the volume from 0.2 to full over one second; half a second in it is 0.2 + 0.5 * 0.8 =
// 0.6. The source is tested again on each pass because it can disappear while the routine waits
// for the next frame.
engine::Routine HomeScreenPlayBtn::FadeInMusic() {
    float elapsed = 0.0f;
    while (audioSource) {
        // Written before the time check, so the last pass still sets the final value. The clamp
        // keeps a long frame, say elapsed = 1.3, from going above full volume.
        audioSource->volume = 0.2f + engine::Mathf::Clamp01(elapsed / 1.0f) * 0.8f;
        if (elapsed >= 1.0f)
            break;
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
    }
}

// The scale punch (0.7 s) and the rotation punch (1 s) run side by side, so one round lasts 1 s
// plus the pause: 5 s for the play button and 3 s for the other. The start delays of 2 s and 4 s
// and the opposite turns keep the two from moving in step. The sequences are stored so that
// OnDestroy can end them.
void HomeScreenPlayBtn::StartButtonAnimations() {
    auto buttonLoop = [](engine::Transform* button, float turn, float pause, float delay) {
        return engine::Sequence::Create()
            .Append(
                engine::Tweens::PunchScale(button, {0.15f, 0.15f, 0.15f}, 0.7f, 2, 1.0f).SetEase(engine::Ease::OutQuad))
            .Join(engine::Tweens::PunchRotation(button, engine::Vector3{0.0f, 0.0f, turn}, 1.0f, 3, 0.75f)
                      .SetEase(engine::Ease::InQuad))
            .AppendInterval(pause)
            .SetLoops(-1, engine::LoopType::Restart)
            .SetDelay(delay);
    };
    if (playButton)
        playSequence = buttonLoop(playButton.Get(), 25.0f, 4.0f, 2.0f);
    if (ccButton)
        ccSequence = buttonLoop(ccButton.Get(), -25.0f, 2.0f, 4.0f);
}

void HomeScreenPlayBtn::ReportFirstLaunch() {
    engine::Engine* running = engine::Engine::Current();
    if (!running)
        return;
    engine::SettingsStore& settings = running->settings();
    const int launched = settings.GetInt(kFirstLaunchKey, 0);
    engine::Log::Info(std::to_string(launched) + " : GameLaunchFirstTime -------------------------------------- ");
    if (launched != 0)
        return;
    // The flag is saved before the achievement is reported, so later launches do not report it
    // again, even if this report fails.
    settings.SetInt(kFirstLaunchKey, 1);
    settings.Save();
    engine::Log::Info("Game launched 1st time ---------------------------- ");
    GamesServiceManager::ReportAchievement("firstLaunch");
}

// Reached by a tap on the button and from LoadTutorial. The settings group is hidden first, on
// repeated taps too.
void HomeScreenPlayBtn::StartGame() {
    if (settingsButtons)
        settingsButtons->SetActive(false);
    if (leaving_) {
        // A second tap: the game manager drops it while the first load runs.
        GameManager::LoadScene(sceneName, TownMapNode(sceneName));
        return;
    }
    // Set before the routine starts, because the routine waits before it loads: a tap during that
    // wait must not start a second one.
    leaving_ = true;
    StartRoutine(LeaveForTownMap());
}

engine::Routine HomeScreenPlayBtn::LeaveForTownMap() {
    StopMoreAppsChain();
    co_await engine::WaitSeconds{0.2f};
    // The result goes back into the flag, so when the load is turned down the next tap can start a
    // fresh departure.
    leaving_ = GameManager::LoadScene(sceneName, TownMapNode(sceneName));
}

void HomeScreenPlayBtn::OpenCharacterCreator() {
    ConfigNode node = NewConfigNode();
    FW_JSONHelper::SetSceneIDName(*node, "CharacterCreator");
    FW_JSONHelper::SetNextSceneType(*node, SceneType::CHARACTER_CREATOR);
    (*node)["CharacterCreator"] = true;
    AnalyticsManager::Builder(EventName::SceneOpened)
        .Add(ParameterName::Category_01, "CC opened from home scene")
        .Send();
    // The character type is set before the load is requested, so it is in place when the creator
    // scene starts. Without a manager instance the load is still requested.
    if (GameManager* manager = GameManager::Instance())
        manager->SetCharacterType(CharacterType::Adult);
    GameManager::LoadScene("CharacterCreator", std::move(node));
}

// Commands are compared whole and case-sensitively; an unknown one does nothing and is not logged.
// A link is recognised by "http" at position 0, which covers https as well, so the command itself
// is the address to open.
void HomeScreenPlayBtn::OnButtonClick(std::string command) {
    if (command == "open settings") {
        OpenSettings();
    } else if (command == "close settings") {
        CloseSettings();
    } else if (command == "update consent") {
        if (GameManager* manager = GameManager::Instance())
            manager->UpdateConsent();
        CloseSettings();
    } else if (command == "reset wobo") {
        ResetWoboWorld();
    } else if (command.rfind("http", 0) == 0) {
        PromotionLinks::OpenStoreLink(command);
    }
}

void HomeScreenPlayBtn::OpenSettings() {
    ShowScreen("SettingMenu");
}

// StartUp normally finds the animator; the lookup here covers a call that comes before it or after
// it found none. Closing only plays the animation and does not deactivate the group.
void HomeScreenPlayBtn::CloseSettings() {
    if (!settingAnim && settingsButtons)
        settingAnim = settingsButtons->GetComponent<engine::Animator>();
    if (settingAnim)
        settingAnim->Play("SettingButtonOffAnim");
}

void HomeScreenPlayBtn::ResetWoboWorld() {
    // The reset erases every room, character and building: a grown-up's decision.
    PluginManager* registry = PluginManager::Instance();
    if (!registry || !registry->UI) {
        engine::Log::Warning("HomeScreenPlayBtn: no parental gate to ask; the reset is not offered");
        return;
    }
    // The answer arrives through a callback that may outlive this screen, so the callback holds a
    // Ref and tests it instead of using the bare pointer. The update screen opens even if the home
    // screen is gone.
    engine::Ref<HomeScreenPlayBtn> self(this);
    registry->UI->ShowParentalDialog(
        [self](bool granted) {
            if (!granted)
                return;
            if (HomeScreenPlayBtn* home = self.Get())
                home->CloseSettings();
            ShowScreen("GameUpdate");
        },
        false);
}

// Works as a switch between 0 and 1: a volume of 0 becomes 1, and anything else becomes 0.
void HomeScreenPlayBtn::ToggleSound() {
    GameManager::SetGlobalVolume(GameManager::GlobalVolume() == 0 ? 1 : 0);
    UpdateSoundButtons();
}

// Reads the global volume back and applies it to both the listener and the icon, so the two agree.
// Call it after each change of the volume.
void HomeScreenPlayBtn::UpdateSoundButtons() {
    const int volume = GameManager::GlobalVolume();
    engine::AudioListener::SetVolume(static_cast<float>(volume));
    ShowSprite(musicButton.Get(), volume != 0 ? musicOnSprite : musicOffSprite);
}

void HomeScreenPlayBtn::LoadFeedBackPanel() {
    PluginManager* registry = PluginManager::Instance();
    if (!registry || !registry->UI) {
        engine::Log::Warning("HomeScreenPlayBtn: no parental gate to ask; the feedback form stays closed");
        return;
    }
    // The callback captures nothing from this object, so it needs no Ref, unlike the one in
    // ResetWoboWorld.
    registry->UI->ShowParentalDialog(
        [](bool granted) {
            if (granted)
                ShowScreen("Feedback");
        },
        false);
}

void HomeScreenPlayBtn::RestartTutorial() {
    AnalyticsManager::Builder(EventName::TutorialReplayed).Add(ParameterName::Category_01, "Tutorial_Replayed").Send();
    // The saved room and the tutorial state are cleared before the tutorial system is loaded, so
    // it does not pick up the earlier run.
    StorageManager::Delete(kTutorialRoomFile);
    if (engine::Engine* running = engine::Engine::Current()) {
        running->settings().SetString(GameManager::kTutorialStateKey, "");
        running->settings().Save();
    }
    if (GameManager* manager = GameManager::Instance())
        manager->LoadTutorialSystem();
}

// Being static, it has neither the short wait nor the leaving_ guard of StartGame, and asks for
// the load at once.
bool HomeScreenPlayBtn::ReplayTutorial(const std::string& townMapScene) {
    RestartTutorial();
    StopMoreAppsChain();
    return GameManager::LoadScene(townMapScene, TownMapNode(townMapScene));
}

// Makes the same fresh start as ReplayTutorial but leaves through StartGame, so the guard against
// repeated taps applies.
void HomeScreenPlayBtn::LoadTutorial() {
    RestartTutorial();
    StartGame();
}

void HomeScreenPlayBtn::OpenAchievementsUI() {
    if (GamesServiceManager* games = GamesServiceManager::Instance())
        games->ShowAchievementsUI();
    else
        engine::Log::Warning("HomeScreenPlayBtn: no games service; the achievements screen is not shown");
}

// The strip needs the registry, its thumb, the scroll and the canvas; if one is missing, the
// screen goes on without the strip and logs nothing.
void HomeScreenPlayBtn::InitMoreApps() {
    PluginManager* registry = PluginManager::Instance();
    if (registry && registry->MoreAppsThumb && content_scroll && contentCanvas)
        registry->MoreAppsThumb->DisplayMoreAppsThumb_Scroll(content_scroll.Get(), contentCanvas.Get(), this);
}

// "page" becomes "page?" plus the referrer, "page?id=1" gets "&" and the referrer, and "page?" or
// "page?id=1&" takes it directly, so no separator is doubled. An empty link stays empty.
std::string HomeScreenPlayBtn::WithReferrer(const std::string& link) {
    if (link.empty())
        return link;
    if (link.find('?') == std::string::npos)
        return link + "?" + kReferrer;
    if (link.back() == '?' || link.back() == '&')
        return link + kReferrer;
    return link + "&" + kReferrer;
}

void HomeScreenPlayBtn::OpenMoreApp(std::string moreAppsLink) {
    if (moreAppsLink.empty()) {
        engine::Log::Warning("HomeScreenPlayBtn: an app of the strip has no link; nothing opens");
        return;
    }
    PromotionLinks::OpenStoreLink(WithReferrer(moreAppsLink));
}

} // namespace wobo
