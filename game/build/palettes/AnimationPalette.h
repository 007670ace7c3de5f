#pragma once

#include "engine/routine/Routine.h"
#include "game/build/palettes/State.h"
#include "game/core/game/ConfigNode.h"
#include "game/world/objects/IObject.h"

namespace wobo {

class InteractiveSystem;

// The play-mode expression palette, as far as the room uses it: its show state, its slide and its
// load step. Its expressions come with the characters.
class AnimationPalette : public IObject {
public:
    State IsShowing = State::NA;

    void Init() override {
        IObject::Init();
        id = ID::ANIMATION_PALETTE;
    }
    void TogglePalette();
    void TogglePalette(State state) { IsShowing = state; }
    void UpdatePositions() {}
    // Joins the room and sits under the room camera at (0, 0, 10), hidden.
    engine::Routine OnSceneLoaded(InteractiveSystem* room, ConfigNode configData);
};

} // namespace wobo
