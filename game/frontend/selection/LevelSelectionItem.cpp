/*
 * Turns a tap on a building into a scene change and handles the building's reset. OnTap sends the
 * opening event and passes GameManager the node from BuildSceneNode, which describes the target.
 * ResetBuilding only asks; the files are deleted in OnResetConfirmed, reached through the
 * question's callback.
 */
#include "game/frontend/selection/LevelSelectionItem.h"

#include "game/core/game/FW_JSONHelper.h"
#include "game/core/game/GameManager.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/core/util/EnumText.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventName.h"
#include "game/services/analytics/ParameterName.h"

namespace wobo {

ConfigNode LevelSelectionItem::BuildSceneNode() const {
    const std::string slot = OwnSlotId();
    ConfigNode node = NewConfigNode();
    engine::Json& json = *node;
    json[FW_JSONHelper::slotID] = slot;
    // Only a game scene gets the room details; other types carry just the slot and the next scene
    // type. The scene id joins slot and name without a separator: slot "A1" and scene "Cafe" give
    // "A1Cafe".
    if (sceneType == SceneType::GAME_SCENE) {
        json["playMode"] = true;
        json[FW_JSONHelper::sceneId] = slot + sceneName;
        json[FW_JSONHelper::bundleName] = bundleName;
        json[FW_JSONHelper::worldName] = wobo::ToString(islandName);
        json[FW_JSONHelper::townName] = wobo::ToString(townNames);
        json[FW_JSONHelper::themePack] = wobo::ToString(themePack);
    }
    json[FW_JSONHelper::nextSceneType] = wobo::ToString(sceneType);
    return node;
}

bool LevelSelectionItem::OnTap(engine::Vector2, int) {
    InteractiveSystem* room = ISystem();
    // Without a room the event falls back to "CR" as its suffix.
    AnalyticsManager::Builder(EventName::SceneOpened)
        .Add(ParameterName::CategoryName, sceneName + "_" + (room ? room->TownMode() : std::string("CR")))
        .Send();
    GameManager::LoadScene(sceneName, BuildSceneNode());
    return true;
}

void LevelSelectionItem::ResetBuilding() {
    // The answer may come after this item is gone, so the callback holds a Ref and does nothing
    // when it is empty.
    engine::Ref<LevelSelectionItem> self(this);
    ShowBuildingEditScreen(kResetAllQuestion, [self] {
        if (LevelSelectionItem* item = self.Get())
            item->OnResetConfirmed();
    });
}

void LevelSelectionItem::OnResetConfirmed() {
    // Clears the files of every scene listed for the building, while the event below names only
    // sceneName. With an empty list nothing is deleted, yet the effect still plays.
    for (const std::string& name : sceneNames)
        DeleteRoomFiles(RoomFile(name));
    PlayResetParticleEffect();
    AnalyticsManager::Builder(EventName::BuildingReset)
        .Add(ParameterName::Category_01, sceneName + "_" + (createMode ? "CR" : "PR"))
        .Send();
}

} // namespace wobo
