#pragma once

#include "game/core/game/IslandNames.h"
#include "game/core/game/TownNames.h"
#include "game/core/util/DataAsset.h"

#include <memory>
#include <string>
#include <vector>

namespace wobo {

class CharacterDatabase;

// The characters of one town or room, by category: what the character palette offers there.
class CharacterPaletteData : public DataAsset {
public:
    static constexpr const char* kTypeName = "CharacterPaletteData";
    const char* TypeName() const override { return kTypeName; }

    std::string Name;
    IslandNames island = IslandNames::None;
    TownNames townName = TownNames::RoomCraft;
    std::vector<std::string> maleGUIDs;
    std::vector<std::string> femaleGUIDs;
    std::vector<std::string> toddlerGUIDs;
    std::vector<std::string> newBornGUIDs;
    std::vector<std::string> oldAgeGUIDs;
    std::vector<std::string> petGUIDs;
    // Category 50: read only from entries whose island is CharacterCreator.
    std::vector<std::string> adultGUIDs;

    // A fresh entry carrying only the name.
    static std::shared_ptr<CharacterPaletteData> Clone(const CharacterPaletteData& data);
    // Name, island, town and the lists of categories 0 to 5 from another entry.
    void Load(CharacterDatabase* database, const CharacterPaletteData& data);
    // In the men's, women's, toddlers', babies' or old people's list.
    bool HasGuid(const std::string& guid) const;

protected:
    void DescribeFields(DataAssetFields& fields) override;
};

} // namespace wobo
