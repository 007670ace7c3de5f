/*
 * Play mode's part in the room: the camera follows the scroller and the character palette,
 * entities are set up for play, and the palette changes state as the mode is entered and left.
 * Without a palette the same calls still run and skip its steps.
 */
#include "game/core/interaction/GameSystemHandler.h"

#include "game/build/palettes/CharacterPalette.h"
#include "game/core/interaction/IOScrollingObject.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/world/objects/IEntity.h"

namespace wobo {

engine::Routine GameSystemHandler::OnSceneLoaded(ConfigNode, std::shared_ptr<engine::Json>) {
    co_return;
}

engine::Routine GameSystemHandler::OnSceneUnload(std::shared_ptr<engine::Json>) {
    co_return;
}

engine::Vector3 GameSystemHandler::UpdateCamera(engine::Vector3 cameraPosition) {
    IOScrollingObject* scroller = iSystem ? iSystem->scrollingListner.Get() : nullptr;
    engine::Vector3 out = cameraPosition;
    if (scroller)
        out.x = scroller->camPosition.x;
    // The palette is updated first, so that camOffsetY is read after it. With the scroller at
    // height 2 and an offset of 1.5 the view stands at 3.5; without a palette or a scroller it
    // keeps its height.
    if (CharacterPalette* characters = palette.Get()) {
        characters->UpdatePositions();
        if (scroller)
            out.y = scroller->camPosition.y + characters->camOffsetY;
    }
    out.z = -50.0f;
    return out;
}

engine::Routine GameSystemHandler::OnEnter(ISystemHandler*) {
    if (CharacterPalette* characters = palette.Get())
        characters->TogglePalette(State::Hidden);
    co_return;
}

engine::Routine GameSystemHandler::OnExit(ISystemHandler*) {
    if (CharacterPalette* characters = palette.Get())
        characters->TogglePalette(State::NA);
    // The palette has been told to change before this half-second wait begins.
    co_await engine::WaitSeconds{0.5f};
}

void GameSystemHandler::InitIEntity(IEntity* entity) {
    if (entity)
        entity->InitInPlayMode();
}

} // namespace wobo
