/*
 * Answers lookups in the table that pairs each tool kind with the kinds it acts on and their
 * particle templates. Both getters use the first entry for the tool kind, so a second entry for it
 * has no effect. Paths become templates through the asset loader at lookup time.
 */
#include "game/world/hover/HoverDataScriptable.h"

#include "engine/base/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/assets/AssetLoader.h"

namespace wobo {

namespace {
const HoverData* FirstOf(const std::vector<HoverData>& table, HoverID kind) {
    for (const HoverData& data : table)
        if (data.interacteeID == kind)
            return &data;
    return nullptr;
}
} // namespace

void HoverDataScriptable::DescribeFields(DataAssetFields& fields) {
    fields.Field("hoverData", hoverData);
}

std::vector<int> HoverDataScriptable::GetInteractorsID(HoverID interacteeID) const {
    std::vector<int> ids;
    if (const HoverData* data = FirstOf(hoverData, interacteeID))
        for (const InteractorHoverData& entry : data->interactorHoverData)
            ids.push_back(static_cast<int>(entry.id));
    return ids;
}

std::map<int, engine::ParticleSystem*> HoverDataScriptable::GetInteractorVfxData(HoverID id) const {
    std::map<int, engine::ParticleSystem*> table;
    const HoverData* data = FirstOf(hoverData, id);
    if (!data)
        return table;
    for (const InteractorHoverData& entry : data->interactorHoverData) {
        // The "none" test comes first, so such an entry does not claim its kind: with "none" and
        // then a real path for one kind, the real path is used.
        if (entry.particleEffectPath == "none" || table.count(static_cast<int>(entry.id)))
            continue;
        table.emplace(static_cast<int>(entry.id), GetParticleEffect(entry.particleEffectPath));
    }
    return table;
}

engine::ParticleSystem* HoverDataScriptable::GetParticleEffect(const std::string& path) {
    // An empty path gives nullptr without a warning; its kind still lands in the map, unlike a
    // "none" entry.
    if (path.empty())
        return nullptr;
    engine::ParticleSystem* effect = AssetLoader::LoadAssetByPath<engine::ParticleSystem>(path);
    if (!effect)
        engine::Log::Warning("HoverDataScriptable: no particle template at \"" + path +
                             "\"; the tool plays no effect there");
    return effect;
}

} // namespace wobo
