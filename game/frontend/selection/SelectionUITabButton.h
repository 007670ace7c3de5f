#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/core/game/TownNames.h"
#include "game/frontend/selection/SelectionTabDataSO.h"

#include <string>

namespace engine {
class Toggle;
class UiImage;
} // namespace engine

namespace wobo {

// One button of the town map's tab bar.
class SelectionUITabButton : public engine::Component {
public:
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::UiImage> bgImage;
    engine::Ref<engine::UiImage> iconImage;
    SceneTabDisplayData sceneTabData;

    const std::string& SceneTabName() const { return sceneTabData.sceneId; }
    // Every tab may show every town.
    bool ContainsTownInSelectionTab(TownNames) const { return true; }
};

} // namespace wobo
