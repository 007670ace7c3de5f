#pragma once

namespace engine {
class TypeRegistry;
}

namespace wobo {

// Describes the cross-promotion's component types to the type registry.
void RegisterPromotionTypes(engine::TypeRegistry& registry);

} // namespace wobo
