/*
 * Keeps the visited-scene list across runs by writing it to the engine's settings as one JSON
 * string and reading it back. Saving and loading both reach the settings store of the running
 * engine and log an error when there is none. Loading replaces the list in memory, so visits added
 * since the last save are dropped by it.
 */
#include "game/core/game/GameSceneDataScriptable.h"

#include "engine/base/Log.h"
#include "engine/platform/Engine.h"

#include <optional>

namespace wobo {

namespace {
engine::SettingsStore* Settings(const char* what) {
    if (engine::Engine* e = engine::Engine::Current())
        return &e->settings();
    engine::Log::Error(std::string("GameSceneDataScriptable.") + what + " with no engine running; nothing done");
    return nullptr;
}

// All or nothing: {"themeSceneNames": ["A", 3]} gives nullopt, not a list holding just "A", while
// an empty array is a valid empty list.
std::optional<StringListData> ParseStringList(const std::string& text) {
    std::optional<engine::Json> root = engine::ParseJson(text);
    const engine::Json* names = root ? engine::FindMember(*root, "themeSceneNames") : nullptr;
    if (!names || !names->is_array())
        return std::nullopt;
    StringListData data;
    for (const engine::Json& name : *names) {
        if (!name.is_string())
            return std::nullopt;
        data.themeSceneNames.push_back(name.get<std::string>());
    }
    return data;
}
} // namespace

void GameSceneDataScriptable::DescribeFields(DataAssetFields& fields) {
    fields.Field("hoverDataScriptable", hoverDataScriptable);
    fields.Field("townSelectorScriptable", townSelectorScriptable);
    fields.Field("ThemeVisitedDataName", ThemeVisitedDataName);
}

void GameSceneDataScriptable::SaveVisitedScenes() {
    engine::SettingsStore* settings = Settings("SaveVisitedScenes");
    if (!settings)
        return;
    StringListData data{ThemeVisitedDataName};
    engine::Json node = engine::Json::object();
    node["themeSceneNames"] = data.themeSceneNames;
    settings->SetString(kVisitedScenesKey, engine::DumpJson(node));
    settings->Save();
}

void GameSceneDataScriptable::LoadVisitedScenes() {
    // Cleared before the early returns, so with no engine, no stored key or unreadable text the
    // list ends up empty and holds no names from before the call.
    ThemeVisitedDataName.clear();
    engine::SettingsStore* settings = Settings("LoadVisitedScenes");
    if (!settings || !settings->HasKey(kVisitedScenesKey))
        return;
    const std::string text = settings->GetString(kVisitedScenesKey);
    std::optional<StringListData> data = ParseStringList(text);
    if (!data) {
        engine::Log::Warning(std::string("Stored setting \"") + kVisitedScenesKey + "\" is unreadable (" + text +
                             "); starting with an empty visited list");
        return;
    }
    ThemeVisitedDataName = std::move(data->themeSceneNames);
}

} // namespace wobo
