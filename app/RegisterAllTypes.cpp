#include "app/RegisterAllTypes.h"

#include "engine/object/TypeRegistry.h"

namespace wobo {

void RegisterAllTypes() {
    engine::RegisterEngineTypes();
}

} // namespace wobo
