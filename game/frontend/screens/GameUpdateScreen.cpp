/*
 * Asks the player to confirm a full reset, then erases the saves while an animation plays. OnEnter
 * shows the question, ResetGame swaps it for the animation and starts Erase, and AE_AnimationEnd
 * sets the flag that Erase polls before it closes the screen.
 */
#include "game/frontend/screens/GameUpdateScreen.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Engine.h"
#include "engine/ui/Text.h"
#include "game/core/screens/ScreenManager.h"
#include "game/core/storage/StorageManager.h"
#include "game/services/plugin/PluginManager.h"

#include <string>

namespace wobo {

void GameUpdateScreen::Init() {
    if (resetDescText)
        resetDescText->text = PluginManager::Text("This_will_delete_all_the_scenes_you_have_created",
                                                  "This will delete all the scenes you have created.");
    if (resetTitleText)
        resetTitleText->text = PluginManager::Text("reset_game", "Reset Game") + "?";
    if (okText)
        okText->text = PluginManager::Text("ok", "OK");
}

void GameUpdateScreen::OnEnter(UIScreen* /*prev*/) {
    if (popup)
        popup->SetActive(true);
    if (resetAnim)
        resetAnim->SetActive(false);
}

void GameUpdateScreen::ResetGame() {
    // A second press during the erasing is ignored, so only one Erase routine runs.
    if (erasing_)
        return;
    erasing_ = true;
    if (popup)
        popup->SetActive(false);
    StartRoutine(Erase());
}

void GameUpdateScreen::EraseSaves() {
    StorageManager::EraseEverything(StorageManager::ExternalLocation());
    if (engine::Engine* running = engine::Engine::Current()) {
        // The time of the erasing is stored as text in seconds and saved at once, after the saves
        // are gone.
        running->settings().SetString(kLastErasedTimeKey, std::to_string(engine::Time::Now().ToSeconds()));
        running->settings().Save();
    }
}

engine::Routine GameUpdateScreen::Erase() {
    // Cleared before the animation is switched on, so an end event that comes early isn't lost.
    animationFinished = false;
    if (resetAnim)
        resetAnim->SetActive(true);
    // The saves go right away, not when the animation ends; the animation only decides how long
    // the screen stays.
    EraseSaves();
    // The end event comes from the animation; a template without it must not keep the child here.
    float waited = 0.0f;
    // Ends at whichever comes first, the flag or the time limit. With a limit of 5 s and frames of
    // 0.02 s that is about 250 frames at most.
    while (!animationFinished && waited < maxAnimationWait) {
        co_await engine::NextFrame{};
        waited += engine::Time::deltaTime();
    }
    if (!animationFinished)
        engine::Log::Warning("GameUpdateScreen: the erase animation sent no end within " +
                             std::to_string(static_cast<int>(maxAnimationWait)) + " s; closing anyway");
    ScreenManager::SetScreen(nullptr);
}

void GameUpdateScreen::AE_AnimationEnd() {
    engine::Log::Info("AE_AnimationEnd");
    animationFinished = true;
}

} // namespace wobo
