#pragma once

#include "engine/object/Component.h"

namespace wobo {

// A button action that opens the selection screen.
class GM_Delegate : public engine::Component {
public:
    void Play();
};

} // namespace wobo
