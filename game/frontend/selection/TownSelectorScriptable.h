#pragma once

#include "engine/object/AssetRef.h"
#include "game/core/game/IslandNames.h"
#include "game/core/game/ThemePack.h"
#include "game/core/game/TownNames.h"
#include "game/core/util/DataAsset.h"
#include "game/services/promotion/PromotionRecords.h"

#include <string>
#include <tuple>
#include <vector>

namespace wobo {

// A building the town selector offers: its picture, the room scene it opens and its save name, which
// names both its entry in "building.json" and its room's file.
struct BuildingData {
    engine::AssetRef sprite;
    IslandNames islandName = IslandNames::Apartment;
    TownNames townNames = TownNames::RoomCraft;
    ThemePack themePack = ThemePack::General;
    std::string sceneName;
};

template <> struct RecordKeys<BuildingData> {
    static constexpr auto keys =
        std::tuple{std::pair{"sprite", &BuildingData::sprite}, std::pair{"islandName", &BuildingData::islandName},
                   std::pair{"townNames", &BuildingData::townNames}, std::pair{"themePack", &BuildingData::themePack},
                   std::pair{"sceneName", &BuildingData::sceneName}};
};

// The buildings of the town selector, the picture of an empty slot and the tutorial's buildings.
class TownSelectorScriptable : public DataAsset {
public:
    static constexpr const char* kTypeName = "TownSelectorScriptable";
    const char* TypeName() const override { return kTypeName; }

    std::vector<BuildingData> buildingData;
    engine::AssetRef defaultSlotSprite;
    BuildingData tutorialBuildingData;
    BuildingData tutorialGardenData;
    BuildingData tutorialModernHomeData;

    // The first building of that save name; none when no record has it.
    const BuildingData* FindBuilding(const std::string& sceneName) const;

protected:
    void DescribeFields(DataAssetFields& fields) override;
};

} // namespace wobo

namespace engine {
template <> struct FieldTraits<wobo::BuildingData> : wobo::RecordTraits<wobo::BuildingData> {};
} // namespace engine
