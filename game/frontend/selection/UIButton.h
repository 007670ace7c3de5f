#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
}

namespace wobo {

// A category button of the panel selection and the panel it stands for.
class UIButton : public engine::Component {
public:
    engine::Ref<engine::Button> Button;
    int panelIndex = 0;
};

} // namespace wobo
