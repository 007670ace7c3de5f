/*
 * Flips the character palette's show state together with the play handler, and takes the palette
 * into and out of a room.
 */
#include "game/build/palettes/CharacterPalette.h"

#include "engine/object/GameObject.h"
#include "game/core/interaction/GameSystemHandler.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace wobo {

void CharacterPalette::TogglePalette() {
    TogglePalette(IsShowing == State::Visible ? State::Hidden : State::Visible);
    InteractiveSystem* room = OwnSystem();
    if (room && room->Gameplay())
        room->Gameplay()->ToggleAnimationPalette();
}

engine::Routine CharacterPalette::OnSceneLoaded(InteractiveSystem* room, ConfigNode) {
    if (!room)
        co_return;
    room->AttachPalette(*this);
    if (room->Gameplay())
        room->Gameplay()->SetCharacterPalette(nullptr, this);
    // Hidden only after the room and play handler know the palette.
    TogglePalette(State::Hidden);
}

void CharacterPalette::OnSceneUnload() {
    if (IsShowing == State::Visible)
        TogglePalette(State::Hidden);
    // The one-argument toggle merely records the state, so the object itself is switched off here.
    gameObject()->SetActive(false);
    SetISystem(nullptr);
}

} // namespace wobo
