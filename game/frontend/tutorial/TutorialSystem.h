#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/core/game/GameHooks.h"

namespace wobo {

// The persistent tutorial driver. Its steps are not built yet; the game manager makes it on
// demand and reads whether the scripted tutorial runs.
class TutorialSystem : public ITutorial {
public:
    bool isGameTutorialActive = false;

    bool IsGameTutorialActive() const override { return isGameTutorialActive; }

    void Awake() override;
    void OnDestroy() override;

    static TutorialSystem* Current() { return current_.Get(); }
    static bool IsRunning() { return current_ && current_->isGameTutorialActive; }

private:
    inline static engine::Ref<TutorialSystem> current_;
};

} // namespace wobo
