/*
 * Build mode's part in the room: the view follows the scroller sideways, and entities are set up
 * for building when they are handed over.
 */
#include "game/core/interaction/CreatorSystemHandler.h"

#include "game/core/interaction/IOScrollingObject.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/world/objects/IEntity.h"

namespace wobo {

engine::Routine CreatorSystemHandler::OnSceneLoaded(ConfigNode, std::shared_ptr<engine::Json>) {
    // LoadAll calls this whichever mode the room opens in, so the flag goes up in play mode too;
    // OnBack lowers it.
    IsActive = true;
    co_return;
}

engine::Routine CreatorSystemHandler::OnSceneUnload(std::shared_ptr<engine::Json>) {
    co_return;
}

engine::Vector3 CreatorSystemHandler::UpdateCamera(engine::Vector3 cameraPosition) {
    // Without the build palette the view keeps its height, as the palette is what lifts it.
    engine::Vector3 out = cameraPosition;
    if (IOScrollingObject* scroller = iSystem ? iSystem->scrollingListner.Get() : nullptr)
        out.x = scroller->camPosition.x;
    out.z = -50.0f;
    return out;
}

engine::Routine CreatorSystemHandler::OnEnter(ISystemHandler*) {
    co_return;
}

engine::Routine CreatorSystemHandler::OnExit(ISystemHandler*) {
    // Holds back whoever awaits the exit for half a second.
    co_await engine::WaitSeconds{0.5f};
}

void CreatorSystemHandler::InitIEntity(IEntity* entity) {
    if (entity)
        entity->InitInCreateMode();
}

} // namespace wobo
