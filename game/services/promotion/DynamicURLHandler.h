#pragma once

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

namespace wobo {

// The cross-promotion page the intro opens; its continue button goes on to the home screen.
class DynamicURLHandler : public engine::Component {
public:
    void LoadHomeScene();

private:
    engine::Routine LoadHomeSceneRoutine();
};

} // namespace wobo
