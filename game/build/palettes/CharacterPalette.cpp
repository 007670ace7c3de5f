#include "game/build/palettes/CharacterPalette.h"

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "game/core/interaction/GameSystemHandler.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace wobo {

void CharacterPalette::TogglePalette() {
    TogglePalette(IsShowing == State::Visible ? State::Hidden : State::Visible);
    InteractiveSystem* room = OwnSystem();
    if (room && room->gameplay)
        room->gameplay->ToggleAnimationPalette();
}

engine::Routine CharacterPalette::OnSceneLoaded(InteractiveSystem* room, ConfigNode) {
    if (!room)
        co_return;
    SetISystem(room);
    if (engine::Camera* camera = room->Camera.Get()) {
        transform()->SetParent(camera->transform(), false);
        transform()->SetLocalPosition({0.0f, 0.0f, 10.0f});
    }
    if (room->gameplay)
        room->gameplay->SetCharacterPalette(nullptr, this);
    TogglePalette(State::Hidden);
}

void CharacterPalette::OnSceneUnload() {
    if (IsShowing == State::Visible)
        TogglePalette(State::Hidden);
    gameObject()->SetActive(false);
    SetISystem(nullptr);
}

} // namespace wobo
