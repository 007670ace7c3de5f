#pragma once

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

#include <string>

namespace wobo {

// Lets a room scene opened on its own (no scene loader, as from the command line) restore itself with
// the configuration node written here.
class RoomStarter : public engine::Component {
public:
    // The configuration node as JSON text; anything that is not an object reads as {}.
    std::string configData = "{}";

    void Start() override;

private:
    engine::Routine Run();
};

} // namespace wobo
