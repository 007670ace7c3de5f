#pragma once

#include "engine/object/Component.h"

#include <string>

namespace wobo {

// Lets a button of any scene open an overlay screen by name, as code does in two steps.
class ScreenOpener : public engine::Component {
public:
    // Loads the named screen and makes it current; an unknown or broken one leaves things as they are.
    void OpenScreen(std::string screenName);
};

} // namespace wobo
