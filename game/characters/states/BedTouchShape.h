#pragma once

#include "engine/base/Vector2.h"

namespace engine {
class Collider2D;
} // namespace engine

namespace wobo {

class IEBed;
class IObject;

// The touch shape of a character lying in a bed, shared by people and newborns: it follows the bed
// (vertical, or mirrored for a right-oriented bed) and the standing shape comes back on getting up.
struct BedTouchShape {
    // Keeps the standing shape, before the state's own shape replaces it.
    static void Remember(IObject* character, engine::Vector2& offset, engine::Vector2& size);
    // Shapes the touch collider to the bed the character lies in (none: lying as in a bed of its own).
    static void FitToBed(IObject* character, IEBed* bed, engine::Collider2D* verticalShape,
                         engine::Collider2D* lyingShape);
    static void Restore(IObject* character, engine::Vector2 offset, engine::Vector2 size);
};

} // namespace wobo
