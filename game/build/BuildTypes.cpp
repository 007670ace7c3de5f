/*
 * Describes the build mode's components to the type registry, by which scene and template files
 * are read. Each entry ties a type's name to its class, names its base where one is given, and
 * lists the fields and operations that can be reached by name. IObject and IEntity are bases here
 * but are not described here, so they must be registered earlier; RegisterGameTypes sees to that
 * by running the lower layers first. Once the types are in, the build palette's finder and the
 * creator system are hooked up for the rest of the game to use.
 */
#include "game/build/BuildTypes.h"

#include "engine/object/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/build/mode/CreatorSystemHandler.h"
#include "game/build/palettes/CreatorContent.h"
#include "game/build/palettes/ObjectCreatorPaletteButton.h"
#include "game/build/palettes/SceneCreatorPalette.h"
#include "game/build/skins/IESkinnedBG.h"
#include "game/build/skins/IOCustomBgPaper.h"
#include "game/build/trash/IETrash.h"

namespace wobo {

// The order inside matters as well: a type used as a base stands above the types built on it. A
// new component needs an entry here before a file can name it, and a new member needs its own
// Field line before a file can fill it.
void RegisterBuildTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    // The quoted strings are the names the registry knows, apart from the C++ members they point
    // to. A member can be renamed with its string left alone, but changing a string cuts off any
    // file that still uses the old one. The two operations at the end are methods to be called by
    // name, so a search for direct calls may not find all their uses.
    registry.Register<SceneCreatorPalette>("SceneCreatorPalette")
        .Base<IObject>()
        .Field("sceneCreatorPaletteData", &SceneCreatorPalette::sceneCreatorPaletteData)
        .Field("content", &SceneCreatorPalette::content)
        .Field("defaultContent", &SceneCreatorPalette::defaultContent)
        .Field("colorContent", &SceneCreatorPalette::colorContent)
        .Field("paletteWidth", &SceneCreatorPalette::paletteWidth)
        .Field("paletteFlipButton", &SceneCreatorPalette::paletteFlipButton)
        .Field("arrowTransform", &SceneCreatorPalette::arrowTransform)
        .Field("categoryTransform", &SceneCreatorPalette::categoryTransform)
        .Field("categoryTransformNew", &SceneCreatorPalette::categoryTransformNew)
        .Field("firsCategory", &SceneCreatorPalette::firsCategory)
        .Field("firstCategoryNew", &SceneCreatorPalette::firstCategoryNew)
        .Field("mainToggleButton", &SceneCreatorPalette::mainToggleButton)
        .Field("playModeToggleButton", &SceneCreatorPalette::playModeToggleButton)
        .Field("toggleImageOnShow", &SceneCreatorPalette::toggleImageOnShow)
        .Field("toggleImageOnHide", &SceneCreatorPalette::toggleImageOnHide)
        .Field("tapObstruct", &SceneCreatorPalette::tapObstruct)
        .Field("wallBrush", &SceneCreatorPalette::wallBrush)
        .Field("floorTile", &SceneCreatorPalette::floorTile)
        .Field("colorBrush", &SceneCreatorPalette::colorBrush)
        .Field("warning", &SceneCreatorPalette::warning)
        .Field("creatorCategory", &SceneCreatorPalette::creatorCategory)
        .Field("scrollContent", &SceneCreatorPalette::scrollContent)
        .Field("subCategorySpacing", &SceneCreatorPalette::subCategorySpacing)
        .Field("categoryBottomMargin", &SceneCreatorPalette::categoryBottomMargin)
        .Field("createModeAudio", &SceneCreatorPalette::createModeAudio)
        .Field("creatorModeToggleAudio", &SceneCreatorPalette::creatorModeToggleAudio)
        .Field("playModeToggleAudio", &SceneCreatorPalette::playModeToggleAudio)
        .Field("paletteShowAudio", &SceneCreatorPalette::paletteShowAudio)
        .Field("paletteHideAudio", &SceneCreatorPalette::paletteHideAudio)
        .Field("categoryClickAudio", &SceneCreatorPalette::categoryClickAudio)
        .Field("subCategoryClickAudio", &SceneCreatorPalette::subCategoryClickAudio)
        .Operation("FlipCreatorPaletteState", &SceneCreatorPalette::FlipCreatorPaletteState)
        .Operation("TogglePaletteButton", &SceneCreatorPalette::TogglePaletteButton);
    registry.Register<CreatorContent>("CreatorContent")
        .Field("card", &CreatorContent::card)
        .Field("zOrder", &CreatorContent::zOrder)
        .Field("objectSpawnAudio", &CreatorContent::objectSpawnAudio);
    // Select is registered as an operation, so it can be called by name as well as from code; the
    // sub-category that follows offers fields only.
    registry.Register<EntityCategory>("EntityCategory")
        .Field("category", &EntityCategory::category)
        .Field("buttonImage", &EntityCategory::buttonImage)
        .Field("iconImage", &EntityCategory::iconImage)
        .Operation("Select", &EntityCategory::Select);
    registry.Register<EntitySubCategory>("EntitySubCategory")
        .Field("subCategory", &EntitySubCategory::subCategory)
        .Field("buttonImage", &EntitySubCategory::buttonImage);
    registry.Register<ObjectCreatorPaletteButton>("ObjectCreatorPaletteButton")
        .Base<IObject>()
        .Field("objectType", &ObjectCreatorPaletteButton::objectType);
    // Adds no fields or operations of its own and takes the palette's through Base, so it has to
    // come after SceneCreatorPalette. The separate entry still lets a file ask for this type by
    // its own name.
    registry.Register<TutorialCreatorPalette>("TutorialCreatorPalette").Base<SceneCreatorPalette>();
    registry.Register<IETrash>("IETrash")
        .Base<IEntity>()
        .Field("trashCan", &IETrash::trashCan)
        .Field("alphaSpriteRenderer", &IETrash::alphaSpriteRenderer)
        .Field("onHoverColor", &IETrash::onHoverColor)
        .Field("normalColor", &IETrash::normalColor)
        .Field("startAlphaSize", &IETrash::startAlphaSize)
        .Field("endAlphaSize", &IETrash::endAlphaSize)
        .Field("trashVisibleSound", &IETrash::trashVisibleSound)
        .Field("interactSound", &IETrash::interactSound)
        .Field("squaredHoverEnterDistance", &IETrash::squaredHoverEnterDistance)
        .Field("squaredSnapDistance", &IETrash::squaredSnapDistance)
        .Field("offsetPos", &IETrash::offsetPos)
        .Field("hideXPos", &IETrash::hideXPos)
        .Field("showXPos", &IETrash::showXPos);
    registry.Register<IESkinnedBG>("IESkinnedBG")
        .Base<IEntity>()
        .Field("bgType", &IESkinnedBG::bgType)
        .Field("maskingSpeed", &IESkinnedBG::maskingSpeed)
        .Field("bgRenderer", &IESkinnedBG::bgRenderer)
        .Field("mainColor", &IESkinnedBG::mainColor)
        .Field("customPaperGuid", &IESkinnedBG::customPaperGuid);
    // Lists only the collider, since bgType, the renderer and the rest come from IESkinnedBG,
    // registered just above; a field added there serves the ground as well.
    registry.Register<IESkinnedGround>("IESkinnedGround")
        .Base<IESkinnedBG>()
        .Field("shapeCollider", &IESkinnedGround::shapeCollider);
    // Built on IObject and not on IESkinnedBG, so it inherits none of the background's fields. It
    // shares the names wallBrush and floorTile with SceneCreatorPalette, but fields are listed per
    // type, so a change to one entry leaves the other as it is.
    registry.Register<IOCustomBgPaper>("IOCustomBgPaper")
        .Base<IObject>()
        .Field("bgPaperType", &IOCustomBgPaper::bgPaperType)
        .Field("borderRenderer", &IOCustomBgPaper::borderRenderer)
        .Field("paperRenderer", &IOCustomBgPaper::paperRenderer)
        .Field("hintRenderer", &IOCustomBgPaper::hintRenderer)
        .Field("warningRenderer", &IOCustomBgPaper::warningRenderer)
        .Field("wallBrush", &IOCustomBgPaper::wallBrush)
        .Field("floorTile", &IOCustomBgPaper::floorTile)
        .Field("invalidSprite", &IOCustomBgPaper::invalidSprite)
        .Field("textureColor", &IOCustomBgPaper::textureColor)
        .Field("bgPaperGuid", &IOCustomBgPaper::bgPaperGuid);

    // The room's objects reach the build palette through its role.
    IBuildPalette::SetFinder([](const IEntity& entity) -> IBuildPalette* { return SceneCreatorPalette::Of(entity); });
    // Registers no type in this function, yet belongs to the setup: like the finder above, it is
    // run here for what it puts in place, and nothing it returns is used.
    CreatorSystemHandler::Provide();
}

} // namespace wobo
