/*
 * Flips the expression palette's show state and tells the room's play handler, and on scene load
 * joins the palette to the room, hidden.
 */
#include "game/build/palettes/AnimationPalette.h"

#include "engine/object/GameObject.h"
#include "game/core/interaction/GameSystemHandler.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace wobo {

// Any state other than Visible becomes Visible.
void AnimationPalette::TogglePalette() {
    TogglePalette(IsShowing == State::Visible ? State::Hidden : State::Visible);
    InteractiveSystem* room = OwnSystem();
    if (room && room->Gameplay())
        room->Gameplay()->ToggleCharacterPalette();
}

engine::Routine AnimationPalette::OnSceneLoaded(InteractiveSystem* room, ConfigNode) {
    if (!room)
        co_return;
    room->AttachPalette(*this);
    TogglePalette(State::Hidden);
}

} // namespace wobo
