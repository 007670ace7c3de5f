/*
 * Plays the loading screen's enter and exit animations and lets the loader wait for them. Awake
 * prepares the animator, its controller and the panel. OnEnter and OnExit each clear their own
 * flag, fire a trigger and poll the flag frame by frame, while the animation events set it through
 * OnEnterFinish and OnExitFinish.
 */
#include "game/core/scenes/SceneTransition.h"

#include "engine/anim/Animator.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/platform/Engine.h"
#include "engine/scene/SceneManager.h"

#include <sstream>
#include <string>

namespace wobo {

namespace {
std::string Seconds(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
} // namespace

void SceneTransition::Awake() {
    // It must outlive the outgoing scene.
    if (!transform()->parent())
        engine::DontDestroyOnLoad(gameObject());
    // An animator set beforehand wins; otherwise the one on the same object is used.
    if (!animator)
        animator = GetComponent<engine::Animator>();
    LoadAnimatorController();
    if (loadingPanel.empty())
        return;
    engine::SceneManager* scenes = engine::SceneManager::Current();
    engine::GameObject* panel = scenes ? scenes->LoadTemplate(loadingPanel.guid) : nullptr;
    if (panel)
        engine::Instantiate(*panel, transform());
}

void SceneTransition::LoadAnimatorController() {
    engine::Animator* anim = animator.Get();
    // A controller that is already running is kept, and an animator that names none has nothing to
    // load.
    if (!anim || anim->runtimeController() || anim->controller.empty())
        return;
    engine::Engine* running = engine::Engine::Current();
    std::optional<std::string> text = running ? running->bundles().ReadAssetText(anim->controller.guid) : std::nullopt;
    std::optional<engine::Json> json = text ? engine::ParseJson(*text) : std::nullopt;
    if (!json) {
        engine::Log::Error("SceneTransition: the loading screen's animator controller " + anim->controller.guid +
                           " cannot be read; its finish events will not come");
        return;
    }
    anim->LoadController(*json);
}

engine::Routine SceneTransition::OnEnter() {
    // Cleared before the trigger: a finish left from an earlier run must not end this wait, and
    // one raised right after the trigger must not be wiped.
    enterFinished = false;
    if (engine::Animator* anim = animator.Get())
        anim->SetTrigger(kEnterTrigger);
    co_await WaitForFinish(engine::Ref<SceneTransition>(this), &SceneTransition::enterFinished, "enter");
}

engine::Routine SceneTransition::OnExit() {
    exitFinished = false;
    if (engine::Animator* anim = animator.Get())
        anim->SetTrigger(kExitTrigger);
    co_await WaitForFinish(engine::Ref<SceneTransition>(this), &SceneTransition::exitFinished, "exit");
}

engine::Routine SceneTransition::WaitForFinish(engine::Ref<SceneTransition> self, bool SceneTransition::*flag,
                                               const char* which) {
    // The deadline is fixed once: starting at 12.0 with a timeout of 5, polling stops at 17.0.
    // self is tested again after each frame, because the object may be destroyed during the wait.
    const double until = engine::Time::clock().timeAsDouble() + (self ? self->finishTimeout : 0.0f);
    // Frame loops, not WaitUntil temporaries: GCC 12 frees a capturing predicate twice here.
    while (self && !((*self).*flag) && engine::Time::clock().timeAsDouble() < until)
        co_await engine::NextFrame{};
    if (self && !((*self).*flag))
        engine::Log::Warning(std::string("SceneTransition: the loading screen's ") + which +
                             " animation did not finish within " + Seconds(self->finishTimeout) +
                             " s; going on");
}

} // namespace wobo
