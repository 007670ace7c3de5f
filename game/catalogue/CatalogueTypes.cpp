/*
 * Describes the catalogue's components to the engine's type registry: each type gets a name, in
 * most cases a base type, and the members to be reached by name. RegisterCatalogueTypes is the
 * single entry point; it runs the button, door and painting groups, then registers the remaining
 * types itself. Along the way it also hooks doors into furniture groups, registers the light
 * shader and adds the day and night section to room files. The registry is the shared state, and
 * IOButton later looks up the operations named here to run its wired actions.
 */
#include "game/catalogue/CatalogueTypes.h"

#include "engine/object/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFieldTraits.h"
#include "game/catalogue/buttons/IEButtonGroup.h"
#include "game/catalogue/buttons/IOButton.h"
#include "game/catalogue/buttons/IOFloorButton.h"
#include "game/catalogue/buttons/IOObstructTapInput.h"
#include "game/catalogue/daynight/DayNightListeners.h"
#include "game/catalogue/daynight/IODayNight.h"
#include "game/catalogue/daynight/IOLightTap.h"
#include "game/catalogue/daynight/SimpleLight.h"
#include "game/catalogue/doors/IOAnimatedDoor.h"
#include "game/catalogue/doors/IOBag.h"
#include "game/catalogue/doors/IODoor.h"
#include "game/catalogue/doors/IODoorBasket.h"
#include "game/catalogue/doors/IODrawer.h"
#include "game/catalogue/drone/DroneController.h"
#include "game/catalogue/paint/IOChalk.h"
#include "game/catalogue/paint/IODrawingBoard.h"
#include "game/catalogue/paint/PaintColorButton.h"
#include "game/catalogue/paint/Paintable.h"
#include "game/catalogue/parallax/ParallaxEffectController.h"
#include "game/catalogue/toys/IOSculpture.h"
#include "game/catalogue/toys/IOTargetPractice.h"
#include "game/world/containers/IOWrapper.h"

namespace wobo {

namespace {

// Only what a template sets up is listed for IOButton. Its off picture is left out because Init
// reads it from the renderer, and isOn and the code-side events are left out as well.
void RegisterButtons(engine::TypeRegistry& registry) {
    registry.Register<IOButton>("IOButton")
        .Base<IObject>()
        .Field("spriteRenderer", &IOButton::spriteRenderer)
        .Field("onState", &IOButton::onState)
        .Field("onClickEvent", &IOButton::onClickEvent)
        .Field("buttonGroup", &IOButton::buttonGroup);
    // The last clicked button is not a field here: the group works it out from taps. Its base is
    // IEntity, while the buttons themselves are IObjects.
    registry.Register<IEButtonGroup>("IEButtonGroup").Base<IEntity>().Field("buttonsList", &IEButtonGroup::buttonsList);
    registry.Register<IOFloorButton>("IOFloorButton").Base<IObject>().Field("floorIndex", &IOFloorButton::floorIndex);
    // Registered without fields of its own, so only its name and base are given.
    registry.Register<IOObstructTapInput>("IOObstructTapInput").Base<IObject>();
}

// Adds the fields that IODoor and IODrawer have in common. Door must be named by the caller, since
// it cannot be deduced from the argument, while the builder's type is deduced. The same builder is
// returned by reference, so a caller can go on chaining its own fields. A type lacking one of
// these members does not compile.
template <typename Door> auto& DoorFields(auto& type) {
    return type.Field("slot", &Door::slot)
        .Field("openDoorTouchCollider", &Door::openDoorTouchCollider)
        .Field("closeDuration", &Door::closeDuration)
        .Field("openDuration", &Door::openDuration)
        .Field("ObstructHandle", &Door::ObstructHandle)
        .Field("obstructCollider", &Door::obstructCollider)
        .Field("openDoorSound", &Door::openDoorSound)
        .Field("closeDoorSound", &Door::closeDoorSound)
        .Field("currentState", &Door::currentState);
}

// Each string repeats the member's spelling exactly, capitals included: the shared door fields
// have ObstructHandle, while IOAnimatedDoor has obstructHandle. Keep the two apart when editing,
// as they are different names.
void RegisterDoors(engine::TypeRegistry& registry) {
    DoorFields<IODoor>(registry.Register<IODoor>("IODoor").Base<IOSimple>())
        .Field("lights", &IODoor::lights)
        .Operation("TurnOnLights", &IODoor::TurnOnLights)
        .Operation("TurnOffLights", &IODoor::TurnOffLights);
    DoorFields<IODrawer>(registry.Register<IODrawer>("IODrawer").Base<IOSimple>())
        .Field("sortingGroup", &IODrawer::sortingGroup);
    registry.Register<IODoorBasket>("IODoorBasket").Base<IOBasket>().Field("doors", &IODoorBasket::doors);
    registry.Register<IODoorShelf>("IODoorShelf")
        .Base<IObject>()
        .Field("doors", &IODoorShelf::doors)
        .Field("shelf", &IODoorShelf::shelf);
    // Lists its fields in full instead of using DoorFields, because its members differ: it has
    // Slots where the other doors have slot, and it adds settings of its own.
    registry.Register<IOAnimatedDoor>("IOAnimatedDoor")
        .Base<IOSimpleTap>()
        .Field("Slots", &IOAnimatedDoor::Slots)
        .Field("openDoorTouchCollider", &IOAnimatedDoor::openDoorTouchCollider)
        .Field("closeDuration", &IOAnimatedDoor::closeDuration)
        .Field("openDuration", &IOAnimatedDoor::openDuration)
        .Field("obstructHandle", &IOAnimatedDoor::obstructHandle)
        .Field("revertSlotColliderState", &IOAnimatedDoor::revertSlotColliderState)
        .Field("updateStateAfterSceneLoad", &IOAnimatedDoor::updateStateAfterSceneLoad);
    // Names IOAnimatedDoor as its base and lists only what it adds. PaintColorButton does the same
    // with IOButton.
    registry.Register<IOBag>("IOBag").Base<IOAnimatedDoor>().Field("childObjects", &IOBag::childObjects);
    registry.Register<IOMixerColored>("IOMixerColored").Base<IOSimpleTap>();
    // A type without a Base call is registered on its own, with no parent type named. Paintable,
    // SimpleLight, DroneController and ParallaxEffectController are handled likewise.
    registry.Register<HoldPoint>("HoldPoint").Field("holdPoint", &HoldPoint::holdPoint);
    // Doors stay doors in a furniture group in build mode, as its surfaces do.
    static const bool joined = [] {
        IOWrapper::AddBuildModePart([](IEntity* e) {
            // The casts also match derived classes, so a new kind of door built on one of these
            // three is covered without a change here. An entity that is none of them gives false.
            return dynamic_cast<IODoorLike*>(e) || dynamic_cast<IOAnimatedDoor*>(e) || dynamic_cast<IODoorShelf*>(e);
        });
        return true;
    }();
    (void)joined;
}

// Covers the board, the surface, the chalk and the colour button. The button's picture and click
// fields come from the IOButton registration, so only its link to the board is added.
void RegisterPainting(engine::TypeRegistry& registry) {
    registry.Register<Paintable>("Paintable")
        .Field("startColor", &Paintable::startColor)
        .Field("newWallpaper", &Paintable::newWallpaper)
        .Field("PaintableRenderer", &Paintable::PaintableRenderer);
    registry.Register<IODrawingBoard>("IODrawingBoard")
        .Base<IObject>()
        .Field("brush", &IODrawingBoard::brush)
        .Field("spriteMaterial", &IODrawingBoard::spriteMaterial)
        .Field("paintMaterial", &IODrawingBoard::paintMaterial)
        .Field("paintable", &IODrawingBoard::paintable)
        .Field("startPencilColor", &IODrawingBoard::startPencilColor)
        .Field("mixedColors", &IODrawingBoard::mixedColors)
        .Field("mixedColorChangeTime", &IODrawingBoard::mixedColorChangeTime);
    registry.Register<IOChalk>("IOChalk")
        .Base<IOSimple>()
        .Field("color", &IOChalk::color)
        .Field("brushScale", &IOChalk::brushScale)
        .Field("paintOffset", &IOChalk::paintOffset)
        .Field("isMixedColor", &IOChalk::isMixedColor)
        .Field("isEraser", &IOChalk::isEraser)
        .Field("spray", &IOChalk::spray);
    registry.Register<PaintColorButton>("PaintColorButton")
        .Base<IOButton>()
        .Field("drawingBoard", &PaintColorButton::drawingBoard);
}

} // namespace

// Builds everything on the one shared registry. Only the furniture group hook is guarded against a
// repeated call; the other steps run again each time.
void RegisterCatalogueTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    RegisterButtons(registry);
    RegisterDoors(registry);
    RegisterPainting(registry);
    registry.Register<IODayNight>("IODayNight")
        .Base<IObject>()
        .Field("BgDayColor", &IODayNight::BgDayColor)
        .Field("BgNightColor", &IODayNight::BgNightColor)
        .Field("fixAtOnePoint", &IODayNight::fixAtOnePoint)
        .Field("isLeftSide", &IODayNight::isLeftSide)
        .Field("entityOffset", &IODayNight::entityOffset)
        .Field("dayTimeLightColor", &IODayNight::dayTimeLightColor)
        .Field("NightTimeLightColor", &IODayNight::NightTimeLightColor)
        .Field("animator", &IODayNight::animator)
        .Field("state", &IODayNight::state)
        .Field("illuminateValue", &IODayNight::illuminateValue);
    registry.Register<SimpleLight>("SimpleLight")
        .Field("onStateColor", &SimpleLight::onStateColor)
        .Field("onStateBlendValue", &SimpleLight::onStateBlendValue)
        .Field("disableSpriteOnToggleState", &SimpleLight::disableSpriteOnToggleState)
        .Field("lightSpriteRenderer", &SimpleLight::lightSpriteRenderer);
    registry.Register<IOLightTap>("IOLightTap")
        .Base<IOSimple>()
        .Field("illuminateValue", &IOLightTap::illuminateValue)
        .Field("tapSound", &IOLightTap::tapSound)
        .Field("playEffectOnTap", &IOLightTap::playEffectOnTap)
        .Field("isHandleByCharacter", &IOLightTap::isHandleByCharacter)
        .Field("effect", &IOLightTap::effect)
        .Field("currentState", &IOLightTap::currentState);
    registry.Register<BgBuildingLights>("BgBuildingLights")
        .Base<IObject>()
        .Field("spriteRenderer", &BgBuildingLights::spriteRenderer);
    registry.Register<InSceneDayNightTransition>("InSceneDayNightTransition")
        .Base<IObject>()
        .Field("dayNightCycle", &InSceneDayNightTransition::dayNightCycle)
        .Field("animator", &InSceneDayNightTransition::animator);
    // Not a type registration: SimpleLight brings a shader of its own, which is set up here so
    // that one call prepares the whole catalogue.
    SimpleLight::RegisterShader();
    registry.Register<DroneController>("DroneController")
        .Field("panel", &DroneController::panel)
        .Field("shown", &DroneController::shown);
    registry.Register<ParallaxEffectController>("ParallaxEffectController")
        .Field("layers", &ParallaxEffectController::layers)
        .Field("parallaxAmounts", &ParallaxEffectController::parallaxAmounts);
    registry.Register<IOSculpture>("IOSculpture")
        .Base<IOSimple>()
        .Field("stageSprites", &IOSculpture::stageSprites)
        .Field("sculptureRenderer", &IOSculpture::sculptureRenderer)
        .Field("poofEffect", &IOSculpture::poofEffect)
        .Field("currentStage", &IOSculpture::currentStage);
    registry.Register<IOTargetPractice>("IOTargetPractice")
        .Base<IOSimple>()
        .Field("animator", &IOTargetPractice::animator)
        .Field("hitEffect", &IOTargetPractice::hitEffect);
    // Adds to the room file format rather than to the registry, and comes last, after all the
    // types above are registered.
    IODayNight::AddRoomFileSection();
}

} // namespace wobo
