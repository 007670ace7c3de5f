/*
 * Reads and writes the known keys of a scene configuration node, so that callers never handle raw
 * JSON. The text getters go through GetText and the setters through Set, while enumerations are
 * stored as their names and matched back from text. Reading never changes the node. A key that is
 * missing or holds the wrong kind of value gives nothing or a default.
 */
#include "game/core/game/FW_JSONHelper.h"

#include "engine/base/Log.h"
#include "game/core/util/EnumText.h"

#include <utility>

namespace wobo {

namespace {
// The stored name, when the key holds a text at all.
template <NamedEnum E> E ReadEnum(const engine::Json& node, const char* key, E fallback) {
    // A value that is not a text gives the fallback without a log entry, unlike GetText, which
    // warns.
    const engine::Json* value = engine::FindMember(node, key);
    if (!value || !value->is_string())
        return fallback;
    return EnumFromString<E>(value->get<std::string>(), fallback);
}
} // namespace

// An empty text is still a value and comes back as such; only a missing key or a non-text gives
// nothing.
std::optional<std::string> FW_JSONHelper::GetText(const engine::Json& node, const char* key) {
    const engine::Json* value = engine::FindMember(node, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string()) {
        engine::Log::Warning(std::string("Configuration node: \"") + key + "\" holds " + engine::DumpJson(*value) +
                             ", not a text; reading it as missing");
        return std::nullopt;
    }
    return value->get<std::string>();
}

void FW_JSONHelper::Set(engine::Json& node, const char* key, engine::Json value) {
    // A null node may pass, because the assignment below turns it into an object; a list, number
    // or text is refused and stays as it was.
    if (!node.is_object() && !node.is_null()) {
        engine::Log::Error(std::string("Configuration node: cannot set \"") + key + "\" on " + node.type_name() +
                           " node; left unchanged");
        return;
    }
    // Setting sceneId on a node with sceneId and slotID leaves the order slotID, sceneId. A null
    // node has no members to erase, hence the test.
    if (node.is_object())
        node.erase(key);
    node[key] = std::move(value);
}

std::optional<std::string> FW_JSONHelper::GetSceneIDName(const engine::Json& node) {
    return GetText(node, sceneId);
}
void FW_JSONHelper::SetSceneIDName(engine::Json& node, const std::string& value) {
    Set(node, sceneId, value);
}

std::optional<std::string> FW_JSONHelper::GetBundleName(const engine::Json& node) {
    return GetText(node, bundleName);
}
void FW_JSONHelper::SetBundleName(engine::Json& node, const std::string& value) {
    Set(node, bundleName, value);
}

std::optional<std::string> FW_JSONHelper::GetSlotID(const engine::Json& node) {
    return GetText(node, slotID);
}
void FW_JSONHelper::SetSlotID(engine::Json& node, const std::string& value) {
    Set(node, slotID, value);
}

IslandNames FW_JSONHelper::GetWorldName(const engine::Json& node) {
    return ReadEnum(node, worldName, IslandNames::None);
}
void FW_JSONHelper::SetWorldName(engine::Json& node, IslandNames value) {
    Set(node, worldName, ToString(value));
}

// A missing key cannot be told from a stored RoomCraft, since both read the same.
TownNames FW_JSONHelper::GetTownName(const engine::Json& node) {
    return ReadEnum(node, townName, TownNames::RoomCraft);
}
void FW_JSONHelper::SetTownName(engine::Json& node, TownNames value) {
    Set(node, townName, ToString(value));
}

ThemePack FW_JSONHelper::GetThemePackName(const engine::Json& node) {
    return ReadEnum(node, themePack, ThemePack::General);
}
void FW_JSONHelper::SetThemePack(engine::Json& node, ThemePack value) {
    Set(node, themePack, ToString(value));
}

SceneType FW_JSONHelper::GetNextSceneType(const engine::Json& node) {
    // Only these four are ever read back; PRE_SCENE_SELECTION and WALLPAPER_CREATOR are written
    // but the loader treats those scenes as untyped.
    static constexpr SceneType kReadable[] = {SceneType::GAME_SCENE, SceneType::SCENE_SELECTION,
                                              SceneType::CHARACTER_CREATOR, SceneType::OBJECTCREATOR};
    const engine::Json* value = engine::FindMember(node, nextSceneType);
    if (!value || !value->is_string())
        return SceneType::NONE;
    // The text is borrowed from the node rather than copied, and compared with the name of each
    // readable type.
    const std::string& text = value->get_ref<const std::string&>();
    for (SceneType type : kReadable)
        if (text == ToString(type))
            return type;
    return SceneType::NONE;
}
void FW_JSONHelper::SetNextSceneType(engine::Json& node, SceneType value) {
    Set(node, nextSceneType, ToString(value));
}

} // namespace wobo
