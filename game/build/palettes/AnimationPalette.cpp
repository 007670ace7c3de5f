#include "game/build/palettes/AnimationPalette.h"

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "game/core/interaction/GameSystemHandler.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace wobo {

void AnimationPalette::TogglePalette() {
    TogglePalette(IsShowing == State::Visible ? State::Hidden : State::Visible);
    InteractiveSystem* room = OwnSystem();
    if (room && room->gameplay)
        room->gameplay->ToggleCharacterPalette();
}

engine::Routine AnimationPalette::OnSceneLoaded(InteractiveSystem* room, ConfigNode) {
    if (!room)
        co_return;
    SetISystem(room);
    if (engine::Camera* camera = room->Camera.Get()) {
        transform()->SetParent(camera->transform(), false);
        transform()->SetLocalPosition({0.0f, 0.0f, 10.0f});
    }
    TogglePalette(State::Hidden);
}

} // namespace wobo
