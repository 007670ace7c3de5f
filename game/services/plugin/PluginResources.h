#pragma once

#include "engine/object/AssetRef.h"
#include "engine/object/Component.h"

namespace wobo {

// The service plug-in's editor-set resources, on the game manager's object.
class PluginResources : public engine::Component {
public:
    engine::AssetRef Localization;
    engine::AssetRef parentalGateAge;
};

} // namespace wobo
