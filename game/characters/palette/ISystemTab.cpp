/*
 * Keeps in memory which characters stand in which room, and carries that between the stored file
 * and the rooms. Init reads the file and Rebuild turns each entry into a tab; a room gets its tab
 * from GetSystemTab, ApplyPlacement puts the listed characters into it, AddObjectTo and
 * SaveObjectData change the entries, and SaveAll writes them back. The tabs and the character
 * database sit in one shared registry, so ApplyPlacement places nobody until Init has supplied the
 * database. Callers get raw pointers to tabs that the registry owns.
 */
#include "game/characters/palette/ISystemTab.h"

#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/data/FileSystem.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "game/characters/behaviour/PaletteObject.h"
#include "game/characters/palette/CharacterDatabase.h"
#include "game/core/storage/ReadOperation.h"
#include "game/core/storage/StorageManager.h"
#include "game/world/room/InteractiveSystem.h"

#include <set>

namespace wobo {

namespace {

// The tabs are held by unique_ptr, so a pointer handed out stays good when the vector grows or
// when its tab moves to the retired list.
struct Registry {
    std::vector<std::pair<std::string, std::unique_ptr<ISystemTab>>> tabs;
    // Tabs a later read replaced, and unregistered ones: a handler may still hold one until its room goes.
    std::vector<std::unique_ptr<ISystemTab>> retired;
    // Not owned: set by Init and cleared by ForgetDatabase or by the statics reset.
    CharacterDatabase* database = nullptr;
    bool registered = false;
};

// The first use registers a callback that empties the registry. The callback also clears the flag,
// so the next use after a reset registers it again. Emptying destroys the retired tabs too, so no
// tab pointer may be used past that point.
Registry& Registered() {
    static Registry registry;
    if (!registry.registered) {
        registry.registered = true;
        engine::Statics::Register(&registry, [] {
            Registry& r = Registered();
            r.tabs.clear();
            r.retired.clear();
            r.database = nullptr;
            r.registered = false;
        });
    }
    return registry;
}

ISystemTab* Find(const std::string& sceneId) {
    for (auto& [id, tab] : Registered().tabs)
        if (id == sceneId)
            return tab.get();
    return nullptr;
}

// Gives null both for a missing member and for one of the wrong type, so the constructor keeps its
// empty default in either case.
const engine::Json* ObjectMember(const engine::Json& data, const char* key) {
    const engine::Json* member = engine::FindMember(data, key);
    return member && member->is_object() ? member : nullptr;
}

} // namespace

ISystemTab::ISystemTab(const engine::Json& data) {
    if (const engine::Json* stored = ObjectMember(data, "characters"))
        characters = *stored;
    if (const engine::Json* stored = ObjectMember(data, "Objects"))
        portalObj = *stored;
}

// Replaces the registered tabs by those of the document. The old ones are retired instead of
// destroyed, and this happens before the document is looked at: one that is not an object leaves
// no tab registered.
void ISystemTab::Rebuild(const engine::Json& document) {
    Registry& registry = Registered();
    for (auto& entry : registry.tabs)
        registry.retired.push_back(std::move(entry.second));
    registry.tabs.clear();
    if (!document.is_object())
        return;
    // Keys already given to a room, across the whole document. If room A lists k1 and k2, and room
    // B then lists k2 and k3, B keeps only k3.
    std::set<std::string> placed;
    // Whatever a tab leaves out of its entry is gone once the tabs are written again.
    bool leftOut = false;
    for (const auto& [id, data] : document.items()) {
        const engine::Json* stored = data.is_object() ? engine::FindMember(data, "characters") : nullptr;
        const engine::Json* objects = data.is_object() ? engine::FindMember(data, "Objects") : nullptr;
        if (!data.is_object() || (stored && !stored->is_object()) || (objects && !objects->is_object())) {
            engine::Log::Warning("ISystemTab: the room " + id + " of " + SYSTEM_TABS_FILE +
                                 " is not a record of characters; it starts without any and the file is kept "
                                 "aside before it is written");
            leftOut = true;
        }
        auto tab = std::make_unique<ISystemTab>(data);
        tab->sceneId = id;
        // A character stands in one room: one listed twice would be placed twice. The ones kept are
        // copied over rather than the others erased, each erase moving every key after it.
        engine::Json kept = engine::Json::object();
        for (auto& character : tab->characters.items()) {
            if (placed.insert(character.key()).second) {
                engine::AppendNewMember(kept, character.key(), std::move(character.value()));
                continue;
            }
            engine::Log::Warning("ISystemTab: character " + character.key() +
                                 " is listed in more than one room; it stays in "
                                 "the first and leaves " +
                                 id);
            leftOut = true;
        }
        tab->characters = std::move(kept);
        registry.tabs.emplace_back(id, std::move(tab));
    }
    // The tabs now hold less than the file, and SaveAll writes from the tabs alone; the request
    // must therefore be made before anything is saved.
    if (leftOut)
        StorageManager::KeepAsideBeforeNextWrite(SYSTEM_TABS_FILE);
}

// The database is stored before the first suspension, so it is known while the read is still under
// way.
engine::Routine ISystemTab::Init(CharacterDatabase* database) {
    Registered().database = database;
    std::shared_ptr<ReadOperation> read = StorageManager::Read(SYSTEM_TABS_FILE, "{}");
    co_await read->Read();
    engine::Json document = engine::Json::object();
    engine::FileSystem* files = engine::FileSystem::Current();
    // Tells a file that is there but gave no document from one that does not exist yet. The first
    // case must not pass for an empty start.
    const bool stored = files && !StorageManager::ExternalLocation().empty() &&
                        files->Exists(StorageManager::ExternalLocation() + SYSTEM_TABS_FILE);
    if (read->document) {
        document = std::move(*read->document);
    } else if (stored) {
        // Null fails the object check below, which logs the problem and has the file kept aside;
        // parsing the read's text here instead could hide that.
        document = nullptr;
    } else if (read->data) {
        if (std::optional<engine::Json> parsed = engine::ParseJson(*read->data))
            document = std::move(*parsed);
    }
    if (!document.is_object()) {
        engine::Log::Error(std::string("ISystemTab: ") + SYSTEM_TABS_FILE +
                           " holds no rooms; every room starts without characters and the file is kept aside "
                           "before it is written");
        StorageManager::KeepAsideBeforeNextWrite(SYSTEM_TABS_FILE);
        document = engine::Json::object();
    }
    Rebuild(document);
}

// Reads without suspending, unlike Init, and leaves the database as it is. Text that is missing or
// does not parse leaves the empty object, so no tab is registered afterwards.
void ISystemTab::Reset() {
    engine::Json document = engine::Json::object();
    if (std::optional<std::string> text = StorageManager::ReadNow(SYSTEM_TABS_FILE))
        if (std::optional<engine::Json> parsed = engine::ParseJson(*text))
            document = std::move(*parsed);
    Rebuild(document);
}

ISystemTab* ISystemTab::GetSystemTab(const std::string& sceneId) {
    Registry& registry = Registered();
    // The retired list serves as owner here: the tab lives as long as the others, yet Find and
    // SaveAll never meet it. Each such call makes another one.
    if (sceneId.empty()) {
        registry.retired.push_back(std::make_unique<ISystemTab>());
        return registry.retired.back().get();
    }
    if (ISystemTab* known = Find(sceneId))
        return known;
    // A room seen for the first time gets an empty tab that is registered at once, so the next
    // SaveAll writes an entry for it even if no character ever comes in.
    auto tab = std::make_unique<ISystemTab>();
    tab->sceneId = sceneId;
    registry.tabs.emplace_back(sceneId, std::move(tab));
    return registry.tabs.back().second.get();
}

// Ties the tab to the live room, which ApplyPlacement needs. A later call for the same scene id
// replaces the room; a null room gives an unregistered tab that places nobody.
ISystemTab* ISystemTab::GetSystemTab(InteractiveSystem* iSystem) {
    ISystemTab* tab = GetSystemTab(iSystem ? iSystem->SceneId() : std::string());
    tab->ISystem = iSystem;
    return tab;
}

std::vector<std::pair<std::string, ISystemTab*>> ISystemTab::Tabs() {
    std::vector<std::pair<std::string, ISystemTab*>> out;
    for (auto& [id, tab] : Registered().tabs)
        out.emplace_back(id, tab.get());
    return out;
}

// The comparison matters when a new database has already taken over: the old one going must not
// clear its successor.
void ISystemTab::ForgetDatabase(CharacterDatabase* database) {
    if (Registered().database == database)
        Registered().database = nullptr;
}

void ISystemTab::AddObjectTo(PaletteObject* paletteObject, ISystemTab* newTab) {
    if (!newTab || !paletteObject)
        return;
    const std::string key = paletteObject->PreferredGuid();
    // Starts from an empty scene state, even when the tab listed the key before; SaveObjectData
    // fills it in. Adding first and erasing after leaves the new entry untouched, since the loop
    // skips newTab.
    newTab->characters[key] = engine::Json::object();
    // Every other tab, not only the first: a key left in two would be placed in both rooms.
    for (auto& [id, tab] : Registered().tabs) {
        if (tab.get() == newTab || !tab->characters.contains(key))
            continue;
        tab->characters.erase(key);
        engine::Log::Info("Removed character " + paletteObject->ToString() + " from " + id);
    }
}

void ISystemTab::RemoveObjectFrom(PaletteObject* paletteObject, ISystemTab* newTab) {
    if (!newTab || !paletteObject)
        return;
    newTab->characters.erase(paletteObject->PreferredGuid());
}

// Writes the entry whether or not the key was listed, and looks at no other tab. Moving a
// character between rooms therefore has to go through AddObjectTo, which keeps a key in one tab.
void ISystemTab::SaveObjectData(PaletteObject* paletteObject) {
    if (!paletteObject)
        return;
    characters[paletteObject->PreferredGuid()] = paletteObject->GetSceneStateData(this);
}

// Works from the registered tabs only and passes on whether the write succeeded.
bool ISystemTab::SaveAll() {
    engine::Json document = engine::Json::object();
    for (auto& [id, tab] : Registered().tabs) {
        engine::Json entry = {{"characters", tab->characters}};
        if (id == kPortal)
            entry["Objects"] = tab->portalObj;
        // Each id is registered once.
        engine::AppendNewMember(document, id, std::move(entry));
    }
    return StorageManager::Write(SYSTEM_TABS_FILE, engine::DumpJson(document));
}

std::vector<engine::Ref<PaletteObject>> ISystemTab::ApplyPlacement() {
    std::vector<engine::Ref<PaletteObject>> placed;
    InteractiveSystem* room = ISystem.Get();
    CharacterDatabase* database = Registered().database;
    if (!room || !database)
        return placed;
    // A copy: placing a character may touch the tabs.
    const engine::Json entries = characters;
    for (const auto& [key, node] : entries.items()) {
        PaletteObject* character = database->GetCharacterByGuid<PaletteObject>(key);
        // An unknown key is passed over but stays in the tab, so its stored state is written again
        // by the next save.
        if (!character)
            continue;
        // The character has its parent and its room, and is active, before its stored state is
        // applied.
        character->transform()->SetParent(room->transform(), true);
        character->SetISystem(room);
        character->gameObject()->SetActive(true);
        character->PlaceInsideScene(node);
        placed.emplace_back(character);
    }
    // Travellers come out of a portal; a room without one leaves them in the "Portal" tab.
    return placed;
}

} // namespace wobo
