#pragma once

#include "engine/base/Color.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/objects/IEntity.h"

#include <string>

namespace engine {
class SpriteRenderer;
}

namespace wobo {

// A paperable wall, floor or background of a room: its paper (a sprite GUID, or a made wallpaper's
// picture file) and its tint, saved under its object name.
class IESkinnedBG : public IEntity {
public:
    std::string spriteGuid;
    engine::Color customColor = engine::Color::white();
    // The catalogue's white paper, used when none is saved.
    std::string whitePaperGuid;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void Init() override {}
    // {"spriteGuid", "customColor": the colour record as text}; the node given is not used.
    engine::Json ToJSON(engine::Json node) override;
    // Reads its own entry (by object name) of the "SkinnedBG" node; an absent entry keeps the scene's
    // paper and colour.
    void FromJSON(const engine::Json* node) override;

private:
    void Apply();
};

} // namespace wobo
