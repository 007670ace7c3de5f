#pragma once

#include "engine/base/Color.h"
#include "engine/object/AssetRef.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/objects/IOSimple.h"

#include <memory>
#include <string>

namespace wobo {

// A wall, floor or colour paper as the build palette's cards make it: its kind, the brushes the palette
// hands it and its picture and tint. The papering itself comes with the papers.
class IOCustomBgPaper : public IOSimple {
public:
    // WALLPAPER, FLOORPAPER or COLORPAPER.
    int bgPaperType = ID::WALLPAPER;
    engine::AssetRef wallBrush;
    engine::AssetRef floorTile;
    engine::AssetRef invalidSprite;
    std::string spriteGuid;
    engine::Color color = engine::Color::white();

    IOCustomBgPaper() = default;
    IOCustomBgPaper(const IOCustomBgPaper& other)
        : IOSimple(other), bgPaperType(other.bgPaperType), wallBrush(other.wallBrush), floorTile(other.floorTile),
          invalidSprite(other.invalidSprite), spriteGuid(other.spriteGuid), color(other.color) {}

    void Init() override {
        IOSimple::Init();
        id = bgPaperType;
    }
    // Paints the paper: its picture (kept when none is given) and its tint.
    virtual void UpdateRendererData(std::shared_ptr<engine::Sprite> sprite, engine::Color tint,
                                    const std::string& guid) {
        spriteGuid = guid;
        color = tint;
        if (engine::SpriteRenderer* renderer = GetComponent<engine::SpriteRenderer>()) {
            if (sprite)
                renderer->SetSprite(std::move(sprite));
            renderer->color = tint;
        }
    }
};

} // namespace wobo
