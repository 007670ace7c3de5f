#pragma once

#include "engine/base/Json.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "game/characters/behaviour/PaletteObject.h"
#include "game/characters/palette/CharacterPaletteData.h"
#include "game/characters/palette/PaletteTab.h"
#include "game/core/game/ConfigNode.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace wobo {

class CharacterPalette;

// The room's store behind the character palette: which keys each category lists, one live character
// per key, every character's record in "CharacterPalette.json", and the child's own characters found
// in their folders. A key is a character's PreferredGuid: a template GUID, or a custom file's path.
class CharacterDatabase {
public:
    static constexpr const char* CHARACTER_DATA_FILE = "CharacterPalette.json";
    static constexpr const char* CUSTOM_CHARACTERS_TAB_FILE = "FavouritesTab.json";
    static constexpr const char* kSilhouette = "SILHOUETTE";
    // The folders of the creator's characters, in listing order.
    static const std::vector<std::string>& CustomFolders();

    engine::Ref<CharacterPalette> palette;
    std::vector<std::shared_ptr<CharacterPaletteData>> data;
    int currentIndex = 0;
    std::map<std::string, engine::Ref<PaletteObject>> allCharacters;
    std::vector<std::string> allCustomCharacters;
    engine::Json characterStatesData = engine::Json::object();

    // The palette's entries, with the room's town's (else its world's) moved to the third place.
    CharacterDatabase(CharacterPalette* palette, const ConfigNode& configData);
    ~CharacterDatabase();
    CharacterDatabase(const CharacterDatabase&) = delete;
    CharacterDatabase& operator=(const CharacterDatabase&) = delete;

    // Reads the records and the system tabs and finds the custom characters.
    engine::Routine Load();
    // The keys of a category: 0 men, 1 women, 2 toddlers, 3 babies, 4 old, 5 pets, 50 own; else empty.
    PaletteTab GetTab(int types);
    // The live character of a key, else made (and parked) and given its record; none (logged) when
    // nothing is found or it is not a T.
    template <class T> T* GetCharacterByGuid(const std::string& guid) { return dynamic_cast<T*>(GetCharacter(guid)); }
    PaletteObject* FetchCharacterFromCache(const std::string& guid);
    void PutCharacterInCache(const std::string& guid, PaletteObject* paletteObject);
    void RemoveCharacterFromCache(const std::string& guid);
    // Inactive and unparented; with destroy, also unloaded (its record stored) and destroyed.
    void PutInBuffer(PaletteObject* character, bool destroy);
    void SaveCharacterState(PaletteObject* paletteObject);
    // "CharacterPalette.json", "SystemTabs.json" and "FavouritesTab.json"; false when one did not land.
    bool SaveAll();
    std::vector<std::string> GetAllCustomCharacterGuids();
    void SaveCustomCharacter(PaletteObject* customCharacter);
    PaletteTab GetCustomCharactersTab() const;
    void SetWorld(TownNames townName, IslandNames islandName);
    std::vector<std::string> GetCharacterGuidsFromIsland(IslandNames islandName) const;

    // A custom character's file name: "SLOT_" and a slot number, nothing else.
    static bool IsSlotFileName(const std::string& name);

private:
    PaletteObject* GetCharacter(const std::string& guid);
    std::vector<std::string> GetGuids(std::vector<std::string> CharacterPaletteData::*list) const;
    std::vector<std::string> GetCreatorMaleGuids() const;
    void AddCustom(const std::string& key);
};

} // namespace wobo
