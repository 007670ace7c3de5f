#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector3.h"
#include "engine/object/FieldTraits.h"
#include "engine/object/Ref.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "game/world/objects/IEntity.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace wobo {

class IOCustomBgPaper;

// A paperable wall or floor of a room. Its renderer draws through the reveal effect: the paper it has,
// and over it a paper held above it (or being laid) inside a round mask. Its paper and tint are saved
// under its object name in the room's "SkinnedBG".
class IESkinnedBG : public IEntity {
public:
    enum class BgType : int { Wall = 6101, Floor = 6102 };
    // The catalogue's plain white paper, shown where no paper was chosen.
    static constexpr const char* kWhiteSpriteGuid = "5d1c0b7e9a3f4c2e8b6a0f1e2d3c4b5a";

    BgType bgType = BgType::Wall;
    // Growth of the reveal mask, in mask units a second.
    float maskingSpeed = 40.0f;
    engine::Ref<engine::SpriteRenderer> bgRenderer;
    engine::Color mainColor = engine::Color::white();
    // A catalogue paper's sprite GUID, or the picture file of a made wallpaper ("Wallpaper_<n>.png").
    std::string customPaperGuid;
    engine::Ref<IOCustomBgPaper> prevBgPaper;
    engine::Ref<IOCustomBgPaper> currBgPaper;

    BgType BackGroundType() const { return bgType; }
    // Twice the width the renderer draws: the largest preview, and the size at which a reveal ends.
    float SpriteTileSize();
    bool IsRevealing() const { return revealing_; }
    // The mask size drawn now (0 when no new paper shows).
    float MaskSize() const { return mpb.GetFloat("_MaskSize"); }
    const engine::MaterialPropertyBlock& Properties() const { return mpb; }

    // Joins the room it stands in as one of its paperable backgrounds.
    void Awake() override;
    void Init() override;
    // The preview: the new paper inside the mask about a world point.
    void UpdateShader(float maskSize, const std::shared_ptr<engine::Sprite>& newSprite, engine::Color customColor,
                      engine::Vector3 pos);
    // The commit: the paper becomes the surface's own and the mask closes.
    void UpdateShader(const std::shared_ptr<engine::Sprite>& mainSprite, engine::Color color);
    void ApplyCustomPaper(IOCustomBgPaper* paper);
    // {"spriteGuid", "customColor": the colour record as text}; the node given is not used.
    engine::Json ToJSON(engine::Json node) override;
    // Reads its own entry (by object name) of the whole "SkinnedBG" node. An empty paper is the white
    // one; a room without an entry for it keeps the paper the scene gave it.
    void FromJSON(const engine::Json* node) override;
    // A made wallpaper's picture from the storage folder; none when the name is not a bare
    // "Wallpaper_<n>.png" or the picture cannot be read.
    static std::shared_ptr<engine::Sprite> GetCustomPaperSprite(const std::string& fileName);
    static bool IsMadeWallpaperName(const std::string& fileName);
    // The white paper from the catalogue, else a plain white picture: never none.
    static std::shared_ptr<engine::Sprite> WhiteSprite();

protected:
    engine::SpriteRenderer* Renderer();

private:
    engine::Routine Reveal(engine::Ref<IOCustomBgPaper> paper, float maskSize, std::shared_ptr<engine::Sprite> sprite,
                           engine::Color tint, engine::Vector3 pos, std::string guid);
    engine::MaterialPropertyBlock mpb;
    bool revealing_ = false;
};

// A floor surface that takes papers only inside its polygon.
class IESkinnedGround : public IESkinnedBG {
public:
    engine::Ref<engine::PolygonCollider2D> shapeCollider;
    bool IsInsideArea(engine::Vector3 pos);
};

} // namespace wobo

template <> struct engine::EnumNames<wobo::IESkinnedBG::BgType> {
    static constexpr bool defined = true;
    static constexpr std::array<std::pair<wobo::IESkinnedBG::BgType, const char*>, 2> names() {
        return {{{wobo::IESkinnedBG::BgType::Wall, "Wall"}, {wobo::IESkinnedBG::BgType::Floor, "Floor"}}};
    }
};
