#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

#include <string>

namespace wobo {

// A label with a fixed key: at start its text becomes the translation of textId, with the text
// authored on the label as the default.
class LocalizedText : public engine::Component {
public:
    std::string textId;
    engine::Ref<engine::Text> text;

    void Start() override;
};

} // namespace wobo
