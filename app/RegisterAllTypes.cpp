#include "app/RegisterAllTypes.h"

#include "engine/platform/EngineTypes.h"

namespace wobo {

void RegisterAllTypes() {
    engine::RegisterAllEngineTypes();
}

} // namespace wobo
