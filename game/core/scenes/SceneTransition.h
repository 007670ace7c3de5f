#pragma once

#include "engine/object/AssetRef.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
}

namespace wobo {

// The loading screen: an animated overlay whose enter and exit animations raise their finish
// events through animation events. A finish event that never comes holds the load for at most
// finishTimeout seconds; then the wait is logged and the load goes on.
class SceneTransition : public engine::Component {
public:
    static constexpr const char* kEnterTrigger = "EnterLoop";
    static constexpr const char* kExitTrigger = "ExitLoop";

    engine::Ref<engine::Animator> animator;
    engine::AssetRef loadingPanel;
    float finishTimeout = 5.0f;
    bool enterFinished = false;
    bool exitFinished = false;

    void Awake() override;

    engine::Routine OnEnter();
    engine::Routine OnExit();
    void OnEnterFinish() { enterFinished = true; }
    void OnExitFinish() { exitFinished = true; }

private:
    // Waits until *flag is set or finishTimeout has passed; the transition may go meanwhile.
    static engine::Routine WaitForFinish(engine::Ref<SceneTransition> self, bool SceneTransition::*flag,
                                         const char* which);
    void LoadAnimatorController();
};

} // namespace wobo
