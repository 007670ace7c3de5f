#pragma once

#include "engine/data/JsonHelpers.h"

#include <memory>

namespace wobo {

// A scene configuration node: one JSON object shared by its history entry and the scene loaded
// from it, never copied, so what the loader adds or removes is seen by a later back step.
// Null where an entry carries none.
using ConfigNode = std::shared_ptr<engine::Json>;

inline ConfigNode NewConfigNode() {
    return std::make_shared<engine::Json>(engine::Json::object());
}

} // namespace wobo
