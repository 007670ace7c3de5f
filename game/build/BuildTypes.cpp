#include "game/build/BuildTypes.h"

#include "engine/object/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/build/objectcreator/Mannequin.h"
#include "game/build/palettes/Batch.h"
#include "game/build/palettes/BatchPaletteContent.h"
#include "game/build/palettes/CharacterPalette.h"
#include "game/build/palettes/PalettePlaceHolder.h"
#include "game/build/palettes/SceneCreatorPalette.h"
#include "game/build/skins/IESkinnedBG.h"
#include "game/build/trash/IETrash.h"

namespace wobo {

void RegisterBuildTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    using Toggle = void (CharacterPalette::*)();
    registry.Register<CharacterPalette>("CharacterPalette")
        .Base<IObject>()
        .Field("toggleButton", &CharacterPalette::toggleButton)
        .Field("canvas", &CharacterPalette::canvas)
        .Field("canvasTransform", &CharacterPalette::canvasTransform)
        .Field("lastSelectedButton", &CharacterPalette::lastSelectedButton)
        .Field("toggleButtonImage", &CharacterPalette::toggleButtonImage)
        .Field("paletteVisibleSprite", &CharacterPalette::paletteVisibleSprite)
        .Field("paletteCancelSprite", &CharacterPalette::paletteCancelSprite)
        .Field("categoryButtons", &CharacterPalette::categoryButtons)
        .Field("categoryNumbers", &CharacterPalette::categoryNumbers)
        .Field("paletteHidePosition", &CharacterPalette::paletteHidePosition)
        .Field("paletteShowPosition", &CharacterPalette::paletteShowPosition)
        .Field("cameraHidePosition", &CharacterPalette::cameraHidePosition)
        .Field("cameraShowPosition", &CharacterPalette::cameraShowPosition)
        .Field("camOffsetY", &CharacterPalette::camOffsetY)
        .Field("paletteVisibility", &CharacterPalette::paletteVisibility)
        .Field("content", &CharacterPalette::content)
        .Field("data", &CharacterPalette::data)
        .Field("bodyWearSwitchVfx", &CharacterPalette::bodyWearSwitchVfx)
        .Field("paletteShowAudio", &CharacterPalette::paletteShowAudio)
        .Field("paletteHideAudio", &CharacterPalette::paletteHideAudio)
        .Field("categoryClickAudio", &CharacterPalette::categoryClickAudio)
        .Field("categorySelectSize", &CharacterPalette::categorySelectSize)
        .Field("categoryUnSelectSize", &CharacterPalette::categoryUnSelectSize)
        .Operation("TogglePalette", static_cast<Toggle>(&CharacterPalette::TogglePalette))
        .Operation("ToggleCharacters", &CharacterPalette::ToggleCharacters);
    registry.Register<TutorialCharacterPalette>("TutorialCharacterPalette").Base<CharacterPalette>();
    registry.Register<BatchPaletteContent>("BatchPaletteContent")
        .Field("paletteGroundBg", &BatchPaletteContent::paletteGroundBg)
        .Field("scaleFactor", &BatchPaletteContent::scaleFactor)
        .Field("gap", &BatchPaletteContent::gap)
        .Field("restLine", &BatchPaletteContent::restLine)
        .Field("zOrder", &BatchPaletteContent::zOrder)
        .Field("leftScroll", &BatchPaletteContent::leftScroll)
        .Field("rightScroll", &BatchPaletteContent::rightScroll);
    registry.Register<Batch>("Batch");
    registry.Register<PalettePlaceHolder>("PalettePlaceHolder")
        .Base<PaletteObject>()
        .Field("silhouette", &PalettePlaceHolder::silhouette)
        .Field("poof", &PalettePlaceHolder::poof);
    registry.Register<SceneCreatorPalette>("SceneCreatorPalette").Base<IObject>();
    registry.Register<TutorialCreatorPalette>("TutorialCreatorPalette").Base<SceneCreatorPalette>();
    registry.Register<Mannequin>("Mannequin");
    registry.Register<IETrash>("IETrash")
        .Base<IEntity>()
        .Field("snapDistance", &IETrash::snapDistance)
        .Field("hoverEnterDistance", &IETrash::hoverEnterDistance)
        .Field("offsetPos", &IETrash::offsetPos)
        .Field("lid", &IETrash::lid)
        .Field("highlight", &IETrash::highlight)
        .Field("highlightColor", &IETrash::highlightColor)
        .Field("showSound", &IETrash::showSound);
    registry.Register<IESkinnedBG>("IESkinnedBG")
        .Base<IEntity>()
        .Field("spriteGuid", &IESkinnedBG::spriteGuid)
        .Field("customColor", &IESkinnedBG::customColor)
        .Field("whitePaperGuid", &IESkinnedBG::whitePaperGuid)
        .Field("spriteRenderer", &IESkinnedBG::spriteRenderer);
}

} // namespace wobo
