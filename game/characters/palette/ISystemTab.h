#pragma once

#include "engine/base/Json.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace wobo {

class CharacterDatabase;
class InteractiveSystem;
class PaletteObject;

// Which characters stand in one room and how ("characters": key -> scene state), kept with every
// other room's in "SystemTabs.json". The "Portal" tab holds the characters travelling between rooms
// and, as "Objects", what travels with them. A key stands in one tab at a time.
class ISystemTab {
public:
    static constexpr const char* SYSTEM_TABS_FILE = "SystemTabs.json";
    static constexpr const char* kPortal = "Portal";

    engine::Ref<InteractiveSystem> ISystem;
    std::string sceneId;
    engine::Json characters = engine::Json::object();
    engine::Json portalObj = engine::Json::object();

    ISystemTab() = default;
    // "characters" and "Objects" of a stored tab; each empty when missing or not an object.
    explicit ISystemTab(const engine::Json& data);

    // Reads the file and rebuilds every tab; a key found in two tabs keeps the first (logged).
    static engine::Routine Init(CharacterDatabase* database);
    // A missing or empty id gives a new tab that is never registered (so never written).
    static ISystemTab* GetSystemTab(const std::string& sceneId);
    static ISystemTab* GetSystemTab(InteractiveSystem* iSystem);
    // Records the character in newTab and takes it out of every other tab that lists it.
    static void AddObjectTo(PaletteObject* paletteObject, ISystemTab* newTab);
    static void RemoveObjectFrom(PaletteObject* paletteObject, ISystemTab* newTab);
    // Writes every registered tab, "Objects" for the "Portal" tab only.
    static bool SaveAll();
    // Forgets every tab and reads the file at once.
    static void Reset();
    // The registered tabs, in order.
    static std::vector<std::pair<std::string, ISystemTab*>> Tabs();
    // The database the tabs place characters from; forgotten when it goes.
    static void ForgetDatabase(CharacterDatabase* database);

    // Places this room's characters; gives them in order.
    std::vector<engine::Ref<PaletteObject>> ApplyPlacement();
    void SaveObjectData(PaletteObject* paletteObject);
    void AddPortalObj(engine::Json node) { portalObj = std::move(node); }

private:
    static void Rebuild(const engine::Json& document);
};

} // namespace wobo
