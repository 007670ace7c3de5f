#pragma once

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

#include <string>

namespace wobo {

// Lets a room scene opened on its own (no scene loader, as from the command line) be played like one
// opened from the home screen: it brings up what the content's first scene keeps for the whole run
// (the game manager with its back button and back key, the scene loader that saves a room it
// leaves), without the intro, and opens the room again through the game manager with the home
// screen beneath it in the history, so back leads there. Content without a first scene that holds a
// loader gets the room restored where it stands, with the configuration node written here.
class RoomStarter : public engine::Component {
public:
    static constexpr const char* kHomeScene = "HomeScreen";

    // The configuration node as JSON text; anything that is not an object reads as {}.
    std::string configData = "{}";

    void Start() override;

private:
    engine::Routine Run();
    // True when a scene loader is up after the content's first scene was brought in.
    bool BringUpTheGame();
};

} // namespace wobo
