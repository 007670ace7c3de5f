#include "game/catalogue/CatalogueTypes.h"

#include "engine/object/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/catalogue/daynight/DayNightListeners.h"
#include "game/catalogue/daynight/IODayNight.h"
#include "game/catalogue/daynight/IOLightTap.h"
#include "game/catalogue/daynight/SimpleLight.h"
#include "game/catalogue/drone/DroneController.h"
#include "game/catalogue/parallax/ParallaxEffectController.h"
#include "game/catalogue/toys/IOSculpture.h"
#include "game/catalogue/toys/IOTargetPractice.h"

namespace wobo {

void RegisterCatalogueTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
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
}

} // namespace wobo
