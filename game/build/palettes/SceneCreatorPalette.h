#pragma once

#include "game/build/palettes/State.h"
#include "game/world/objects/IObject.h"

#include <string>

namespace wobo {

// The build-mode item palette, a child of the room camera, as far as the room uses it: its show
// state and the world and town whose catalogue it offers. Its cells come with build mode.
class SceneCreatorPalette : public IObject {
public:
    State IsShowing = State::NA;
    State PreviousToggleState = State::NA;
    std::string worldName;
    std::string townName;

    void Init() override {
        IObject::Init();
        id = ID::CREATOR_PALETTE;
    }
    void TogglePalette(State newState) { IsShowing = newState; }
    void SetWorld(std::string world, std::string town) {
        worldName = std::move(world);
        townName = std::move(town);
    }
};

// The build palette of the scripted tutorial.
class TutorialCreatorPalette : public SceneCreatorPalette {};

} // namespace wobo
