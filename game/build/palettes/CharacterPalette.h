#pragma once

#include "game/build/palettes/State.h"
#include "game/world/objects/IObject.h"

namespace wobo {

// The play-mode character palette, as far as the room uses it: its show state, how far it lifts the
// view, and its toggles. Its pages and characters come with the palettes.
class CharacterPalette : public IObject {
public:
    State IsShowing = State::NA;
    float camOffsetY = 0.0f;

    void Init() override {
        IObject::Init();
        id = ID::CHARACTER_PALETTE;
    }
    void TogglePalette() { TogglePalette(IsShowing == State::Visible ? State::Hidden : State::Visible); }
    void TogglePalette(State state) { IsShowing = state; }
    void UpdatePositions() {}
};

} // namespace wobo
