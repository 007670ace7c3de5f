#include "game/core/scenes/SceneDelegate.h"

namespace wobo {

engine::Routine SceneDelegate::OnSceneLoaded(ConfigNode configData) {
    // Held weakly: the room may go with its scene while it restores.
    engine::Ref<IRoom> room = iSystem;
    if (!room)
        co_return;
    co_await room->OnSceneLoaded(std::move(configData));
}

engine::Routine SceneDelegate::OnSceneUnload() {
    engine::Ref<IRoom> room = iSystem;
    if (!room)
        co_return;
    co_await room->OnSceneUnload();
}

} // namespace wobo
