/*
 * Holds the lists of character keys behind the palette's tabs, the live characters made from them
 * and the saved record of each one's state. Load must finish before GetCharacter is used, because
 * it reads the records that GetCharacter applies and adds the custom characters to the lists.
 * GetCharacter answers from the cache or makes, caches and restores a character; PutInBuffer puts
 * it away and, when destroying it, saves its state first. State is gathered in characterStatesData
 * in memory, and SaveAll is what writes it out.
 */
#include "game/characters/palette/CharacterDatabase.h"

#include "engine/base/Log.h"
#include "engine/data/FileSystem.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "game/characters/palette/CharacterPalette.h"
#include "game/characters/palette/ISystemTab.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/assets/CustomAssetManager.h"
#include "game/core/assets/ICustomizable.h"
#include "game/core/game/FW_JSONHelper.h"
#include "game/core/storage/ReadOperation.h"
#include "game/core/storage/StorageManager.h"

#include <algorithm>
#include <cctype>

namespace wobo {

// Each entry must end in a slash: the folder listing cuts off the last character to get the
// directory, and the key is the entry joined directly to the file name.
const std::vector<std::string>& CharacterDatabase::CustomFolders() {
    // The creator keeps old people and standing animals in "CustomCharacters/": listed too, or they
    // would be saved and never seen again.
    static const std::vector<std::string> folders = {
        "CustomAdultCharacters/",   "CustomToddlerCharacters/",       "CustomPetCharacters/",
        "CustomnewBornCharacters/", "CustomAnimalNewBornCharacters/", "CustomAnimalToddlerCharacters/",
        "CustomCharacters/"};
    return folders;
}

// Assets that fail to load are dropped, so later loops can use each entry without a null check.
// The entry for the configured town, or failing that the configured island, is then swapped into
// position 2.
CharacterDatabase::CharacterDatabase(CharacterPalette* owner, const ConfigNode& configData) : palette(owner) {
    if (owner)
        for (const DataAssetRef<CharacterPaletteData>& entry : owner->data)
            if (std::shared_ptr<CharacterPaletteData> loaded = entry.Get())
                data.push_back(std::move(loaded));
    if (data.size() < 3)
        return;
    const engine::Json config = configData ? *configData : engine::Json::object();
    const TownNames town = FW_JSONHelper::GetTownName(config);
    const IslandNames world = FW_JSONHelper::GetWorldName(config);
    // Zero can stand for "not found" because the search begins at 2; the first two entries keep
    // their places. A match at 5 trades places with 2, and a match at 2 swaps with itself.
    size_t found = 0;
    for (size_t i = 2; i < data.size() && !found; ++i)
        if (data[i]->townName == town)
            found = i;
    for (size_t i = 2; i < data.size() && !found; ++i)
        if (data[i]->island == world)
            found = i;
    if (found)
        std::swap(data[2], data[found]);
}

// ISystemTab was handed this pointer in Load, so it has to let go of it before the object is gone.
CharacterDatabase::~CharacterDatabase() {
    ISystemTab::ForgetDatabase(this);
}

// Reads the saved states, then the tabs, then gathers the custom characters. Each run appends
// another creator entry to data, so it is meant for one run per database.
engine::Routine CharacterDatabase::Load() {
    std::shared_ptr<ReadOperation> read = StorageManager::Read(CHARACTER_DATA_FILE, "{}");
    co_await read->Read();
    // A stored file that could not be read leaves the default in data, so its document tells.
    engine::FileSystem* files = engine::FileSystem::Current();
    const bool stored = files && !StorageManager::ExternalLocation().empty() &&
                        files->Exists(StorageManager::ExternalLocation() + CHARACTER_DATA_FILE);
    std::optional<engine::Json> document = std::move(read->document);
    // With no stored file, as on a first visit, the "{}" default is parsed and gives an empty set
    // of records without the error path below. A stored file that gave no document skips this and
    // is kept aside, as is one whose content is valid JSON but not an object.
    if (!document && !stored && read->data)
        document = engine::ParseJson(*read->data);
    if (document && document->is_object()) {
        characterStatesData = std::move(*document);
    } else {
        // Read as empty, the next save would write over every record the child made: the storage layer
        // keeps the old file beside it first.
        characterStatesData = engine::Json::object();
        StorageManager::KeepAsideBeforeNextWrite(CHARACTER_DATA_FILE);
        engine::Log::Error(std::string("CharacterDatabase: ") + CHARACTER_DATA_FILE +
                           " could not be read; the characters keep their first look this visit, and the file is "
                           "kept aside as " +
                           CHARACTER_DATA_FILE + ".corrupt before it is written again");
    }
    co_await ISystemTab::Init(this);
    // Added before the slot files, so the silhouette comes first in the list.
    AddCustom(kSilhouette);
    for (const std::string& key : GetAllCustomCharacterGuids())
        AddCustom(key);
    auto custom = std::make_shared<CharacterPaletteData>();
    custom->island = IslandNames::CharacterCreator;
    // A copy taken now: keys that SaveCustomCharacter adds later go into allCustomCharacters,
    // which GetCustomCharactersTab reads, and not into this entry.
    custom->adultGUIDs = allCustomCharacters;
    data.push_back(std::move(custom));
}

// Keeps the order of first arrival and ignores a key already listed.
void CharacterDatabase::AddCustom(const std::string& key) {
    if (std::find(allCustomCharacters.begin(), allCustomCharacters.end(), key) == allCustomCharacters.end())
        allCustomCharacters.push_back(key);
}

// Accepts the prefix followed by digits alone: "SLOT_12" passes, while "SLOT_" and "SLOT_3.bak" do
// not.
bool CharacterDatabase::IsSlotFileName(const std::string& name) {
    static constexpr std::string_view kSlot = "SLOT_";
    if (name.size() <= kSlot.size() || name.compare(0, kSlot.size(), kSlot) != 0)
        return false;
    // The characters are taken as unsigned char because isdigit is undefined for negative values,
    // which plain char can hold for non-ASCII names.
    return std::all_of(name.begin() + kSlot.size(), name.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Returns keys such as "CustomPetCharacters/SLOT_3", in folder order. Without a file system or
// storage root the list is empty.
std::vector<std::string> CharacterDatabase::GetAllCustomCharacterGuids() {
    std::vector<std::string> keys;
    engine::FileSystem* files = engine::FileSystem::Current();
    const std::string& root = StorageManager::ExternalLocation();
    if (!files || root.empty())
        return keys;
    for (const std::string& folder : CustomFolders()) {
        // The try sits inside the loop, so a folder that can't be listed costs only its own
        // characters.
        try {
            const std::string path = root + folder.substr(0, folder.size() - 1);
            if (!files->DirectoryExists(path))
                continue;
            for (const std::string& file : files->ListFiles(path)) {
                // A path without a slash works too: rfind then gives npos, and adding 1 wraps it
                // to 0, which keeps the whole name.
                const std::string name = file.substr(file.rfind('/') + 1);
                // Editors' backups, temporary files and kept-aside copies lie in the same folders.
                if (!IsSlotFileName(name)) {
                    engine::Log::Info("CharacterDatabase: " + folder + name + " is not a character slot; left out");
                    continue;
                }
                keys.push_back(folder + name);
            }
        } catch (const std::exception& error) {
            engine::Log::Info("CharacterDatabase: could not list " + folder + ": " + error.what());
        }
    }
    return keys;
}

// Takes the list as a member pointer, so one routine serves every category. The current world's
// keys lead and the others follow in data order: with currentIndex 2 of four entries the order is
// 2, 0, 1, 3. Creator entries among the others are skipped, since they have their own tab, and
// repeated keys are not removed.
std::vector<std::string> CharacterDatabase::GetGuids(std::vector<std::string> CharacterPaletteData::*list) const {
    std::vector<std::string> out;
    const CharacterPaletteData* current =
        currentIndex >= 0 && static_cast<size_t>(currentIndex) < data.size() ? data[currentIndex].get() : nullptr;
    if (current)
        out = current->*list;
    for (const std::shared_ptr<CharacterPaletteData>& entry : data) {
        if (entry.get() == current || entry->island == IslandNames::CharacterCreator)
            continue;
        const std::vector<std::string>& more = (*entry).*list;
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

std::vector<std::string> CharacterDatabase::GetCreatorMaleGuids() const {
    std::vector<std::string> out;
    for (const std::shared_ptr<CharacterPaletteData>& entry : data)
        if (entry->island == IslandNames::CharacterCreator)
            out.insert(out.end(), entry->adultGUIDs.begin(), entry->adultGUIDs.end());
    return out;
}

// Builds a fresh tab on each call, so its order follows the world last given to SetWorld. A number
// not listed here gives an empty tab.
PaletteTab CharacterDatabase::GetTab(int types) {
    PaletteTab tab;
    switch (types) {
    case 0:
        tab.AddAll(GetGuids(&CharacterPaletteData::maleGUIDs));
        break;
    case 1:
        tab.AddAll(GetGuids(&CharacterPaletteData::femaleGUIDs));
        break;
    case 2:
        tab.AddAll(GetGuids(&CharacterPaletteData::toddlerGUIDs));
        break;
    case 3:
        tab.AddAll(GetGuids(&CharacterPaletteData::newBornGUIDs));
        break;
    case 4:
        tab.AddAll(GetGuids(&CharacterPaletteData::oldAgeGUIDs));
        break;
    case 5:
        tab.AddAll(GetGuids(&CharacterPaletteData::petGUIDs));
        break;
    case 50:
        tab.AddAll(GetCreatorMaleGuids());
        break;
    default:
        break;
    }
    return tab;
}

// An entry whose character has since been destroyed is erased and reported as missing, which makes
// GetCharacter load it anew.
PaletteObject* CharacterDatabase::FetchCharacterFromCache(const std::string& guid) {
    auto it = allCharacters.find(guid);
    if (it == allCharacters.end())
        return nullptr;
    if (PaletteObject* alive = it->second.Get(); alive && !alive->gameObject()->IsDestroyed())
        return alive;
    allCharacters.erase(it);
    return nullptr;
}

void CharacterDatabase::PutCharacterInCache(const std::string& guid, PaletteObject* paletteObject) {
    allCharacters[guid] = paletteObject;
}

void CharacterDatabase::RemoveCharacterFromCache(const std::string& guid) {
    allCharacters.erase(guid);
}

// Returns the same live character for repeated calls with one guid. A new one comes back inactive
// and without a parent, so the caller has to place it and switch it on.
PaletteObject* CharacterDatabase::GetCharacter(const std::string& guid) {
    if (PaletteObject* cached = FetchCharacterFromCache(guid))
        return cached;
    AssetLoader::LoadedObject loaded = AssetLoader::LoadObjectByGUID(guid);
    if (!loaded.object) {
        engine::Log::Warning(guid + " Not found");
        return nullptr;
    }
    // The loader may return an object made for this call or a template; a template is copied, so
    // naming and restoring don't alter it.
    engine::GameObject* made = loaded.instance ? loaded.object : engine::Instantiate(*loaded.object);
    // Known by the template's name, as the room's own restored objects are.
    made->SetName(IEntity::ChangeObjectName(made->name()));
    PaletteObject* character = made->GetComponent<PaletteObject>();
    if (!character) {
        engine::Log::Warning(guid + " Not found (it is no character)");
        // Destroys the object made here, but not a template, which other loads may still need.
        if (loaded.instance || made != loaded.object)
            engine::Destroy(made);
        return nullptr;
    }
    PutCharacterInCache(guid, character);
    PutInBuffer(character, false);
    character->FromJSON(engine::FindMember(characterStatesData, guid));
    return character;
}

// Without destroy the character is just switched off and detached, and stays in the cache for the
// next GetCharacter.
void CharacterDatabase::PutInBuffer(PaletteObject* character, bool destroy) {
    if (!character)
        return;
    character->gameObject()->SetActive(false);
    character->transform()->SetParent(nullptr, true);
    if (!destroy)
        return;
    // Stored here as well: UnloadObject finds the room's database through the scene loader, which a
    // room opened on its own may lack.
    SaveCharacterState(character);
    character->UnloadObject();
    // UnloadObject may already have destroyed it, so this is checked first.
    if (!character->gameObject()->IsDestroyed())
        engine::Destroy(character->gameObject());
}

// Updates the record in memory; it reaches storage with the next SaveAll.
void CharacterDatabase::SaveCharacterState(PaletteObject* paletteObject) {
    if (!paletteObject)
        return;
    engine::Json record = paletteObject->ToJSON(engine::Json());
    // A character that wrote nothing keeps its older record rather than losing it.
    if (!record.is_object())
        return;
    // Filed under PreferredGuid(), while GetCharacter looks up the guid it was asked for; the two
    // have to agree for a saved look to come back.
    characterStatesData[paletteObject->PreferredGuid()] = std::move(record);
}

bool CharacterDatabase::SaveAll() {
    bool ok = StorageManager::Write(CHARACTER_DATA_FILE, engine::DumpJson(characterStatesData));
    // The call stands before "&& ok" so that it runs even after a failed write; the other way
    // round, one failure would skip the remaining saves. The result is true only if all three
    // succeed.
    ok = ISystemTab::SaveAll() && ok;
    engine::Json custom = engine::Json::array();
    for (const std::string& key : allCustomCharacters)
        custom.push_back(key);
    ok = StorageManager::Write(CUSTOM_CHARACTERS_TAB_FILE, engine::DumpJson(custom)) && ok;
    return ok;
}

void CharacterDatabase::SaveCustomCharacter(PaletteObject* customCharacter) {
    if (!customCharacter)
        return;
    SaveCharacterState(customCharacter);
    if (ICustomizable* customizable = dynamic_cast<ICustomizable*>(customCharacter))
        CustomAssetManager::SaveCustomizable(customizable);
    // Checked after the save above, so a key joins the list only once storage has a file for it.
    const std::string key = customCharacter->CustomizedGuid();
    if (!key.empty() && StorageManager::IsFileExist(key))
        AddCustom(key);
}

PaletteTab CharacterDatabase::GetCustomCharactersTab() const {
    PaletteTab tab;
    tab.AddAll(allCustomCharacters);
    return tab;
}

// Looks for an exact town and island first, leaving out the last entry, which after Load is the
// creator's. Failing that, the last entry with the same town is taken, and with no match at all
// the index stays 0.
void CharacterDatabase::SetWorld(TownNames townName, IslandNames islandName) {
    currentIndex = 0;
    for (size_t i = 0; i + 1 < data.size(); ++i)
        if (data[i]->townName == townName && data[i]->island == islandName) {
            currentIndex = static_cast<int>(i);
            return;
        }
    for (size_t i = data.size(); i-- > 0;)
        if (data[i]->townName == townName) {
            currentIndex = static_cast<int>(i);
            return;
        }
}

// Gives the adult list of the first entry for that island; later entries for the same island are
// not added.
std::vector<std::string> CharacterDatabase::GetCharacterGuidsFromIsland(IslandNames islandName) const {
    for (const std::shared_ptr<CharacterPaletteData>& entry : data)
        if (entry->island == islandName)
            return entry->adultGUIDs;
    return {};
}

} // namespace wobo
