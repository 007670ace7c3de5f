#include "game/catalogue/CatalogueTypes.h"

#include "engine/object/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/catalogue/daynight/IODayNight.h"
#include "game/catalogue/daynight/IOLightTap.h"
#include "game/catalogue/drone/DroneController.h"
#include "game/catalogue/parallax/ParallaxEffectController.h"
#include "game/catalogue/toys/IOSculpture.h"
#include "game/catalogue/toys/IOTargetPractice.h"

namespace wobo {

void RegisterCatalogueTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    registry.Register<IODayNight>("IODayNight")
        .Base<IObject>()
        .Field("illumination", &IODayNight::illumination)
        .Field("state", &IODayNight::state);
    registry.Register<IOLightTap>("IOLightTap")
        .Base<IOSimpleTap>()
        .Field("illuminateValue", &IOLightTap::illuminateValue);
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
