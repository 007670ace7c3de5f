/*
 * Looks up a building by save name and maps the table's members to their data keys.
 */
#include "game/frontend/selection/TownSelectorScriptable.h"

namespace wobo {

// The pointer refers into buildingData, so it must not be kept across changes to that vector.
const BuildingData* TownSelectorScriptable::FindBuilding(const std::string& sceneName) const {
    for (const BuildingData& record : buildingData)
        if (record.sceneName == sceneName)
            return &record;
    return nullptr;
}

void TownSelectorScriptable::DescribeFields(DataAssetFields& fields) {
    fields.Field("buildingData", buildingData);
    fields.Field("defaultSlotSprite", defaultSlotSprite);
    fields.Field("tutorialBuildingData", tutorialBuildingData);
    fields.Field("tutorialGardenData", tutorialGardenData);
    fields.Field("tutorialModernHomeData", tutorialModernHomeData);
}

} // namespace wobo
