#pragma once

#include "engine/base/Color.h"
#include "engine/object/AssetRef.h"
#include "engine/object/FieldTraits.h"
#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/objects/IObject.h"

#include <array>
#include <memory>
#include <string>

namespace wobo {

class IESkinnedBG;

// A wall, floor or colour paper pulled out of the build palette. Over a paper surface it hides itself
// and previews on the surface inside a mask that grows while it is held still and shrinks while it is
// moved; let go there, the surface lays it from that mask outward. Let go anywhere else, it is gone.
class IOCustomBgPaper : public IObject {
public:
    enum class BgPaperType : int { WallPaper = 6103, FloorPaper = 6104, ColorPaper = 6105, GlitterPaper = 6106 };

    static constexpr float kStartMaskSize = 1.5f;
    static constexpr float kHoldCap = 0.5f;
    static constexpr float kHeldStillAfter = 0.4f;
    static constexpr float kGrowRate = 42.0f;
    static constexpr float kShrinkRate = -60.0f;
    static constexpr float kWallMinimum = 1.2f;
    static constexpr float kFloorMinimum = 1.8f;

    BgPaperType bgPaperType = BgPaperType::WallPaper;
    engine::Ref<engine::SpriteRenderer> borderRenderer;
    engine::Ref<engine::SpriteRenderer> paperRenderer;
    engine::Ref<engine::SpriteRenderer> hintRenderer;
    engine::Ref<engine::SpriteRenderer> warningRenderer;
    engine::AssetRef wallBrush;
    engine::AssetRef floorTile;
    engine::AssetRef invalidSprite;
    engine::Ref<IESkinnedBG> currentBg;
    float staticHoldTimer = 0.0f;
    float bgSize = 0.0f;
    engine::Color textureColor = engine::Color::white();
    float maskSize = kStartMaskSize;
    // The paper's sprite GUID, or a made wallpaper's picture file name.
    std::string bgPaperGuid;
    engine::Ref<engine::SpriteRenderer> sp;

    IOCustomBgPaper() = default;
    IOCustomBgPaper(const IOCustomBgPaper& other)
        : IObject(other), bgPaperType(other.bgPaperType), borderRenderer(other.borderRenderer),
          paperRenderer(other.paperRenderer), hintRenderer(other.hintRenderer), warningRenderer(other.warningRenderer),
          wallBrush(other.wallBrush), floorTile(other.floorTile), invalidSprite(other.invalidSprite),
          textureColor(other.textureColor), bgPaperGuid(other.bgPaperGuid) {}

    BgPaperType BackgroundPaperType() const { return bgPaperType; }
    std::shared_ptr<engine::Sprite> CustomPaperSprite();

    void Init() override;
    // From the palette card: the picture (none keeps the template's), its tint and its GUID.
    void UpdateRendererData(std::shared_ptr<engine::Sprite> sprite, engine::Color color, std::string paperGuid);
    // A made wallpaper placed by the custom-asset loader: its picture from the storage folder.
    void SetCustomizableData(const std::string& guid, const engine::Json* node);

    void IUpdate() override;
    void OnMoved(engine::Vector2 moveVector) override;
    void OnReleased() override;
    bool OnHoverEnter(IEntity* interactor) override;
    bool OnHover(IEntity* interactor) override;
    void OnHoverExit(IEntity* interactor) override;

private:
    engine::SpriteRenderer* PaperRenderer();
    // The floor (its polygon, else its collider) holds the paper's middle.
    bool FloorUnder();
    static void Show(engine::SpriteRenderer* renderer, const engine::AssetRef& sprite);
    static void SetObjectActive(engine::SpriteRenderer* renderer, bool active);
};

} // namespace wobo

template <> struct engine::EnumNames<wobo::IOCustomBgPaper::BgPaperType> {
    static constexpr bool defined = true;
    static constexpr std::array<std::pair<wobo::IOCustomBgPaper::BgPaperType, const char*>, 4> names() {
        return {{{wobo::IOCustomBgPaper::BgPaperType::WallPaper, "WallPaper"},
                 {wobo::IOCustomBgPaper::BgPaperType::FloorPaper, "FloorPaper"},
                 {wobo::IOCustomBgPaper::BgPaperType::ColorPaper, "ColorPaper"},
                 {wobo::IOCustomBgPaper::BgPaperType::GlitterPaper, "GlitterPaper"}}};
    }
};
