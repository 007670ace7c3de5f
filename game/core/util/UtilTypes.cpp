/*
 * Registers the animation event component with the type registry under a string name, together
 * with its two send operations, each under its own name.
 */
#include "game/core/util/UtilTypes.h"

#include "engine/object/TypeRegistry.h"
#include "game/core/util/AnimationEventsDelegate.h"

namespace wobo {

void RegisterUtilTypes() {
    engine::TypeRegistry::Instance()
        .Register<AnimationEventsDelegate>("AnimationEventsDelegate")
        .Operation("SendEvent", &AnimationEventsDelegate::SendEvent)
        .Operation("SendEventUpwards", &AnimationEventsDelegate::SendEventUpwards);
}

} // namespace wobo
