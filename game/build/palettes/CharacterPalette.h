#pragma once

#include "engine/routine/Routine.h"
#include "game/build/palettes/State.h"
#include "game/core/game/ConfigNode.h"
#include "game/world/objects/IObject.h"

namespace wobo {

class CharacterDatabase;
class InteractiveSystem;

// The play-mode character palette, as far as the room uses it: its show state, how far it lifts the
// view, its toggles, and its load and unload steps. Its pages and characters come with the palettes.
class CharacterPalette : public IObject {
public:
    State IsShowing = State::NA;
    float camOffsetY = 0.0f;
    // None until the characters come; the play handler then saves nothing.
    CharacterDatabase* database = nullptr;

    void Init() override {
        IObject::Init();
        id = ID::CHARACTER_PALETTE;
    }
    void TogglePalette();
    void TogglePalette(State state) { IsShowing = state; }
    void UpdatePositions() {}
    // Joins the room, sits under the room camera at (0, 0, 10), hands the play handler its (empty)
    // character list and starts hidden.
    engine::Routine OnSceneLoaded(InteractiveSystem* room, ConfigNode configData);
    // Hides itself, forgets the play handler and leaves the room.
    void OnSceneUnload();
};

} // namespace wobo
