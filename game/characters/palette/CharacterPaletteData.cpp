/*
 * Copies, searches and describes one entry of character lists, with DescribeFields tying the
 * members to their names in the data.
 */
#include "game/characters/palette/CharacterPaletteData.h"

#include <algorithm>

namespace wobo {

// Island, town and lists keep their defaults; a fuller copy needs Load called on the result.
std::shared_ptr<CharacterPaletteData> CharacterPaletteData::Clone(const CharacterPaletteData& data) {
    auto made = std::make_shared<CharacterPaletteData>();
    made->Name = data.Name;
    return made;
}

// Replaces the present lists rather than adding to them, and leaves adultGUIDs as it was.
void CharacterPaletteData::Load(CharacterDatabase* /*database*/, const CharacterPaletteData& data) {
    Name = data.Name;
    island = data.island;
    townName = data.townName;
    maleGUIDs = data.maleGUIDs;
    femaleGUIDs = data.femaleGUIDs;
    toddlerGUIDs = data.toddlerGUIDs;
    newBornGUIDs = data.newBornGUIDs;
    oldAgeGUIDs = data.oldAgeGUIDs;
    petGUIDs = data.petGUIDs;
}

// Pets and adultGUIDs are not searched, so a key found only there gives false. The loop goes over
// pointers, which spares copying the lists.
bool CharacterPaletteData::HasGuid(const std::string& guid) const {
    for (const std::vector<std::string>* list : {&maleGUIDs, &femaleGUIDs, &toddlerGUIDs, &newBornGUIDs, &oldAgeGUIDs})
        if (std::find(list->begin(), list->end(), guid) != list->end())
            return true;
    return false;
}

// These strings are the names used in the data: changing one cuts the member off from entries
// already written.
void CharacterPaletteData::DescribeFields(DataAssetFields& fields) {
    fields.Field("name", Name);
    fields.Field("island", island);
    fields.Field("townName", townName);
    fields.Field("maleGUIDs", maleGUIDs);
    fields.Field("femaleGUIDs", femaleGUIDs);
    fields.Field("toddlerGUIDs", toddlerGUIDs);
    fields.Field("newBornGUIDs", newBornGUIDs);
    fields.Field("oldAgeGUIDs", oldAgeGUIDs);
    fields.Field("petGUIDs", petGUIDs);
    fields.Field("adultGUIDs", adultGUIDs);
}

} // namespace wobo
