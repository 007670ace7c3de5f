#include "game/build/skins/IESkinnedBG.h"

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace wobo {

engine::Json IESkinnedBG::ToJSON(engine::Json) {
    return {{"spriteGuid", spriteGuid}, {"customColor", engine::ColorToRecordString(customColor)}};
}

void IESkinnedBG::FromJSON(const engine::Json* node) {
    if (!node || !node->is_object())
        return;
    const auto entry = node->find(gameObject()->name());
    if (entry == node->end() || !entry->is_object())
        return;
    std::string colour;
    if (const auto it = entry->find("customColor"); it != entry->end() && it->is_string())
        colour = it->get<std::string>();
    if (colour.empty()) {
        customColor = engine::Color::white();
    } else if (std::optional<engine::Color> read = engine::ColorFromRecordString(colour)) {
        customColor = *read;
    } else {
        engine::Log::Warning("IESkinnedBG: \"customColor\" of " + gameObject()->name() +
                             " is not a colour; it is shown white");
        customColor = engine::Color::white();
    }
    std::string paper;
    if (const auto it = entry->find("spriteGuid"); it != entry->end() && it->is_string())
        paper = it->get<std::string>();
    spriteGuid = paper.empty() ? whitePaperGuid : paper;
    Apply();
}

void IESkinnedBG::Apply() {
    engine::SpriteRenderer* renderer = spriteRenderer.Get();
    if (!renderer)
        renderer = GetComponent<engine::SpriteRenderer>();
    if (!renderer)
        return;
    renderer->color = customColor;
    // A made wallpaper's picture file is loaded by the wallpaper creator; only catalogue papers here.
    if (!spriteGuid.empty() && spriteGuid.find("png") == std::string::npos &&
        spriteGuid != renderer->spriteAsset.guid) {
        renderer->spriteAsset.guid = spriteGuid;
        renderer->SetSprite(nullptr);
    }
}

} // namespace wobo
