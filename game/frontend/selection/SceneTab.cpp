/*
 * Prepares one tab of the town map and hands the room's view over to it. Init stores the room and
 * the tab's box and gathers its slots; EnableTab later uses that room and box to set the scrolling
 * extent, move the camera and join the tab's entities to the room. Init must run first, because
 * EnableTab does nothing without a room.
 */
#include "game/frontend/selection/SceneTab.h"

#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/world/room/IOScrollingObject.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/core/util/Collider2DExtension.h"
#include "game/frontend/selection/IslandTabsManager.h"
#include "game/frontend/selection/SceneSelectionScreen.h"
#include "game/frontend/selection/TownBuildingSelector.h"
#include "game/frontend/selection/TownSelectionScreen.h"
#include "game/world/objects/IEntity.h"

namespace wobo {

void SceneTab::Init(IslandTabsManager* tabsManager, const std::string& screenTabName) {
    if (!boxCollider2D)
        boxCollider2D = GetComponent<engine::BoxCollider2D>();
    iSystem = tabsManager ? tabsManager->iSystem.Get() : nullptr;
    sceneTabName = screenTabName;
    SceneSelectionScreen = gameObject()->GetComponentInChildren<wobo::SceneSelectionScreen>(true);
    // The first tab leaves before the slots are gathered, so its townBuildingSelectors is not
    // filled here.
    if (screenTabName == IslandTabsManager::kFirstTabId)
        return;
    townBuildingSelectors.clear();
    std::vector<TownBuildingSelector*> slots = gameObject()->GetComponentsInChildren<TownBuildingSelector>(true);
    for (TownBuildingSelector* slot : slots)
        townBuildingSelectors.emplace_back(slot);
    if (TownSelectionScreen* town = tabsManager ? tabsManager->townSelectionScreen.Get() : nullptr)
        town->ApplyBuildingFile(slots);
}

void SceneTab::EnableTab(float camXPosition) {
    InteractiveSystem* room = iSystem.Get();
    if (!room)
        return;
    const float y = transform()->position().y;
    // The offset is set after the copy so that the copy cannot overwrite it. A tab at height 12 in
    // a room at height 2 gives an offset of 10.
    if (engine::BoxCollider2D* scene = room->SceneCollider()) {
        if (engine::BoxCollider2D* box = boxCollider2D.Get())
            Collider2DExtension::CopyFrom(*scene, *box);
        // The box is the room's, at its origin: the tab's height becomes the box's own.
        scene->offset = engine::Vector2{scene->offset.x, y - room->transform()->position().y};
    }
    if (IOScrollingObject* scroller = room->Scroller()) {
        // Follows the collider change and precedes the camera move, so the move meets the new
        // tab's limits.
        scroller->UpdateLimits();
        scroller->ChangeCameraPosition(camXPosition, true);
        scroller->SetMultilevelIndex(scroller->GetNearestLevelIndex(y), true);
    }
    for (IEntity* entity : gameObject()->GetComponentsInChildren<IEntity>(false))
        entity->SetISystem(room);
}

} // namespace wobo
