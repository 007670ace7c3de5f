#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>
#include <vector>

namespace engine {
class BoxCollider2D;
} // namespace engine

namespace wobo {

class InteractiveSystem;
class IslandTabsManager;
class SceneSelectionScreen;
class TownBuildingSelector;

// The content root of one tab of the town map: its extent, its slots and its selection screen.
class SceneTab : public engine::Component {
public:
    engine::Ref<engine::BoxCollider2D> boxCollider2D;
    engine::Ref<InteractiveSystem> iSystem;
    std::vector<engine::Ref<TownBuildingSelector>> townBuildingSelectors;
    engine::Ref<wobo::SceneSelectionScreen> SceneSelectionScreen;
    std::string sceneTabName;

    // Once per visit, when the tab is first shown. Another tab than the first puts the buildings of
    // "building.json" on its slots here; the first tab's are the town screen's.
    void Init(IslandTabsManager* tabsManager, const std::string& screenTabName);
    // Makes this the tab the camera shows: its extent bounds the scrolling, the camera goes to x at the
    // tab's height, and everything below it joins the room.
    void EnableTab(float camXPosition);
    void DisableTab() {}
};

} // namespace wobo
