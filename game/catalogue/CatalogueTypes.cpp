#include "game/catalogue/CatalogueTypes.h"

#include "engine/object/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/catalogue/daynight/IODayNight.h"
#include "game/catalogue/daynight/IOLightTap.h"
#include "game/catalogue/drone/DroneController.h"
#include "game/catalogue/parallax/ParallaxEffectController.h"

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
}

} // namespace wobo
