/*
 * Registers the creator's component types by calling RegisterMannequinTypes.
 */
#include "game/creator/CreatorTypes.h"

#include "game/creator/mannequins/MannequinTypes.h"

namespace wobo {

void RegisterCreatorTypes() {
    RegisterMannequinTypes();
}

} // namespace wobo
