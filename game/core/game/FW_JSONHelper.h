#pragma once

#include "engine/data/JsonHelpers.h"
#include "game/core/game/IslandNames.h"
#include "game/core/game/SceneType.h"
#include "game/core/game/ThemePack.h"
#include "game/core/game/TownNames.h"

#include <optional>
#include <string>

namespace wobo {

// Typed access to the keys of a scene configuration node. Enumerations are stored by name;
// a missing key or a text that names no value reads as the key's default and never fails.
class FW_JSONHelper {
public:
    static constexpr const char* sceneId = "sceneId";
    static constexpr const char* worldName = "worldName";
    static constexpr const char* townName = "townName";
    static constexpr const char* bundleName = "bundleName";
    static constexpr const char* nextSceneType = "nextSceneType";
    static constexpr const char* slotID = "slotID";
    static constexpr const char* themePack = "themePack";

    // Texts: nothing when the key is missing.
    static std::optional<std::string> GetSceneIDName(const engine::Json& node);
    static void SetSceneIDName(engine::Json& node, const std::string& value);
    static std::optional<std::string> GetBundleName(const engine::Json& node);
    static void SetBundleName(engine::Json& node, const std::string& value);
    static std::optional<std::string> GetSlotID(const engine::Json& node);
    static void SetSlotID(engine::Json& node, const std::string& value);

    // None (-1) by default.
    static IslandNames GetWorldName(const engine::Json& node);
    static void SetWorldName(engine::Json& node, IslandNames value);
    // RoomCraft (0) by default.
    static TownNames GetTownName(const engine::Json& node);
    static void SetTownName(engine::Json& node, TownNames value);
    // General (0) by default.
    static ThemePack GetThemePackName(const engine::Json& node);
    static void SetThemePack(engine::Json& node, ThemePack value);
    // Only GAME_SCENE, SCENE_SELECTION, CHARACTER_CREATOR and OBJECTCREATOR read back; every
    // other stored value, and a missing key, reads as NONE.
    static SceneType GetNextSceneType(const engine::Json& node);
    static void SetNextSceneType(engine::Json& node, SceneType value);

private:
    static std::optional<std::string> GetText(const engine::Json& node, const char* key);
    // Removes the old value first, so the key moves to the end of the node.
    static void Set(engine::Json& node, const char* key, engine::Json value);
};

} // namespace wobo
