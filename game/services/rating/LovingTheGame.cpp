/*
 * Adds up frame time in a coroutine until timeToDisplay is reached, then holds the prompt back
 * until IsQuietMoment agrees. TryShowDialog starts the count, StopTimer ends it and trims what is
 * carried over, and the prompt's answer comes back through OnRateResult. The rated flag lives in
 * the engine's settings, so it outlasts this object.
 */
#include "game/services/rating/LovingTheGame.h"

#include "engine/base/Clock.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/platform/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/core/game/GameManager.h"
#include "game/world/input/IInputSystem.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/core/screens/ScreenManager.h"
#include "game/services/plugin/PluginManager.h"

#include <algorithm>

namespace wobo {

// Without a running engine, or with nothing stored, the answer is false.
bool LovingTheGame::IsRated() {
    engine::Engine* running = engine::Engine::Current();
    return running && running->settings().GetInt(RATE_THE_APP, 0) == 1;
}

void LovingTheGame::SetIsRated(bool rated) {
    engine::Engine* running = engine::Engine::Current();
    if (!running)
        return;
    running->settings().SetInt(RATE_THE_APP, rated ? 1 : 0);
    running->settings().Save();
}

void LovingTheGame::TryShowDialog() {
    GameManager* gm = GameManager::instance.Get();
    if (IsRated() || (gm && (gm->isRateUsDialogPopped || gm->IsTutorialModeActive())))
        return;
    // Two running timers would both add to the same time and count double. The seconds gathered so
    // far are kept.
    if (IsRunning(timerRoutine))
        StopRoutine(timerRoutine);
    started_ = true;
    timerRoutine = StartRoutine(Timer());
}

void LovingTheGame::StopTimer() {
    if (!started_)
        return;
    if (IsRunning(timerRoutine))
        StopRoutine(timerRoutine);
    timerRoutine = {};
    // With the default limit of 480, a stop at 400 s leaves 150, so 330 s remain; a stop at 90 s
    // keeps all 90.
    time = std::clamp(time, 0.0f, kCarriedOver);
}

// Without an interactive system no moment is quiet, while a missing input system merely counts as
// no touches.
bool LovingTheGame::IsQuietMoment(const std::string& sceneName) const {
    InteractiveSystem* system = interactiveSystem.Get();
    if (!system || sceneName == "CharacterCreator")
        return false;
    if (system->InputSystem() && system->InputSystem()->noOFTouches() > 0)
        return false;
    if (ScreenManager::CurrentScreen() || UIManager::IsOverlayOpen())
        return false;
    // Started outside the tutorial, the tutorial may have begun since: it is no moment to ask either.
    GameManager* gm = GameManager::instance.Get();
    return !(gm && gm->IsTutorialModeActive());
}

engine::Routine LovingTheGame::Timer() {
    while (time < timeToDisplay) {
        time += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    engine::SceneManager* scenes = engine::SceneManager::Current();
    engine::Scene* active = scenes ? scenes->GetActiveScene() : nullptr;
    // Read once, before the wait below; each later check uses this same name.
    const std::string sceneName = active ? active->name() : std::string();
    while (!IsQuietMoment(sceneName))
        co_await engine::NextFrame{};
    PluginManager* registry = PluginManager::Instance();
    if (!registry || !registry->UI)
        co_return;
    // The prompt can outlast this timer. The weak reference tells the callback so, and a rating is
    // then stored directly.
    engine::Ref<LovingTheGame> self(this);
    registry->UI->ShowRateUsWithFeedback([self](bool rated) {
        if (LovingTheGame* timer = self.Get())
            timer->OnRateResult(rated);
        else if (rated)
            SetIsRated(true);
    });
}

void LovingTheGame::OnRateResult(bool rated) {
    if (rated)
        SetIsRated(true);
    // Takes the whole game object, not just this component.
    engine::Destroy(gameObject());
}

} // namespace wobo
