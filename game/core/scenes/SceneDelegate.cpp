/*
 * Passes the scene loader's calls on to the scene's interactive system through one weak reference,
 * and gives null or ends at once when that reference is empty.
 */
#include "game/core/scenes/SceneDelegate.h"

#include "game/world/room/InteractiveSystem.h"

namespace wobo {

ISystemHandler* SceneDelegate::gameSystem() const {
    wobo::InteractiveSystem* system = iSystem.Get();
    return system ? system->ActiveGameSystem() : nullptr;
}

ISystemHandler* SceneDelegate::creatorSystem() const {
    wobo::InteractiveSystem* system = iSystem.Get();
    return system ? system->ActiveCreatorSystem() : nullptr;
}

engine::Routine SceneDelegate::OnSceneLoaded(ConfigNode configData) {
    // Held weakly: the system may go with its scene while it restores.
    engine::Ref<wobo::InteractiveSystem> system = iSystem;
    if (!system)
        co_return;
    // The parameter lives in this routine's frame, so it can be moved on without touching anything
    // of the caller's.
    co_await system->OnSceneLoaded(std::move(configData));
}

engine::Routine SceneDelegate::OnSceneUnload() {
    engine::Ref<wobo::InteractiveSystem> system = iSystem;
    if (!system)
        co_return;
    co_await system->OnSceneUnload();
}

} // namespace wobo
