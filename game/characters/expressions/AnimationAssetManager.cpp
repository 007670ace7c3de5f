/*
 * Reads and writes the expression list through one function, and the field visitor's mode picks
 * the direction. Writing turns the entries into a JSON array before the field is handed over;
 * reading receives the array and checks it entry by entry. Bad data is logged and passed over, so
 * one broken entry doesn't cost the others.
 */
#include "game/characters/expressions/AnimationAssetManager.h"

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"

#include <string>

namespace wobo {

namespace {
// The text under key into out; a value of another type is logged and out kept.
void ReadText(const engine::Json& entry, const char* key, std::string& out, const std::string& where) {
    const engine::Json* value = engine::FindMember(entry, key);
    // A missing or null key is ordinary and leaves out untouched without a warning.
    if (!value || value->is_null())
        return;
    if (value->is_string())
        out = value->get<std::string>();
    else
        engine::Log::Warning("AnimationAssetManager: " + where + " \"" + key + "\" is not a text; left at \"" + out +
                             "\"");
}

engine::Json WriteInfo(const AnimationInfo& info) {
    // An empty thumbnail is written as null, which ReadText skips, so it comes back empty.
    return {{"thumbnail", info.thumbnail.empty() ? engine::Json() : engine::Json(info.thumbnail.guid)},
            {"animationName", info.animationName},
            {"eyeSpriteGuid", info.eyeSpriteGuid},
            {"eyebrowSpriteGuid", info.eyebrowSpriteGuid},
            {"mouthSpriteGuid", info.mouthSpriteGuid},
            {"particleEffectsPath", info.particleEffectsPath},
            {"interactSfx", info.interactSfx}};
}
} // namespace

void AnimationAssetManager::DescribeFields(DataAssetFields& fields) {
    engine::Json raw;
    if (fields.mode() == DataAssetFields::Mode::Write) {
        raw = engine::Json::array();
        for (const AnimationInfo& info : expressionAnimations)
            raw.push_back(WriteInfo(info));
    }
    // When writing, raw must be complete by this call; when reading, this call fills it. A raw
    // that is still null afterwards means there is nothing to read, and the present list stays.
    fields.Node("expressionAnimations", raw);
    if (fields.mode() == DataAssetFields::Mode::Write || raw.is_null())
        return;
    if (!raw.is_array()) {
        engine::Log::Warning("AnimationAssetManager: \"expressionAnimations\" is not a list; the strip stays empty");
        return;
    }
    // Entries gather in a separate list that replaces the old one only at the end, so the early
    // returns above leave the old list alone. An empty array does clear it.
    std::vector<AnimationInfo> read;
    for (size_t i = 0; i < raw.size(); ++i) {
        const engine::Json& entry = raw[i];
        // The index counts from zero in the file's own list, skipped entries included, so a
        // warning points at the right entry.
        const std::string where = "expression " + std::to_string(i);
        if (!entry.is_object()) {
            engine::Log::Warning("AnimationAssetManager: " + where + " is not an object; skipped");
            continue;
        }
        AnimationInfo info;
        std::string thumbnail;
        ReadText(entry, "thumbnail", thumbnail, where);
        info.thumbnail.guid = thumbnail;
        ReadText(entry, "animationName", info.animationName, where);
        ReadText(entry, "eyeSpriteGuid", info.eyeSpriteGuid, where);
        ReadText(entry, "eyebrowSpriteGuid", info.eyebrowSpriteGuid, where);
        ReadText(entry, "mouthSpriteGuid", info.mouthSpriteGuid, where);
        ReadText(entry, "particleEffectsPath", info.particleEffectsPath, where);
        ReadText(entry, "interactSfx", info.interactSfx, where);
        read.push_back(std::move(info));
    }
    expressionAnimations = std::move(read);
}

} // namespace wobo
