#include "game/core/interaction/InteractiveSystem.h"

#include "engine/base/Log.h"
#include "game/core/game/FW_JSONHelper.h"

namespace wobo {

engine::Routine InteractiveSystem::OnSceneLoaded(ConfigNode configData) {
    engine::Log::Info("Scene Loaded ");
    if (configData)
        sceneId = FW_JSONHelper::GetSceneIDName(*configData).value_or(sceneId);
    co_return;
}

engine::Routine InteractiveSystem::OnSceneUnload() {
    engine::Log::Info("Scene OnSceneUnload");
    co_return;
}

} // namespace wobo
