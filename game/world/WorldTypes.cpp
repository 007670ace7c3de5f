#include "game/world/WorldTypes.h"

#include "engine/object/TypeRegistry.h"
#include "game/world/containers/IOWrapper.h"
#include "game/world/objects/IEntity.h"
#include "game/world/objects/IObject.h"
#include "game/world/surfaces/IEMainGround.h"

namespace wobo {

void RegisterWorldTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    registry.Register<IEntity>("IEntity")
        .Field("prefabGuid", &IEntity::prefabGuid)
        .Field("path", &IEntity::path)
        .Field("customizedGuid", &IEntity::customizedGuid);
    registry.Register<IObject>("IObject")
        .Base<IEntity>()
        .Field("category", &IObject::category)
        .Field("isStatic", &IObject::isStatic)
        .Field("dropSound", &IObject::dropSound)
        .Field("isWallMount", &IObject::isWallMount)
        .Field("isFloorMount", &IObject::isFloorMount)
        .Field("elevationOffset", &IObject::elevationOffset);
    registry.Register<IOWrapper>("IOWrapper").Base<IObject>();
    registry.Register<IEMainGround>("IEMainGround").Base<IEntity>().Field("depthRange", &IEMainGround::depthRange);
}

} // namespace wobo
