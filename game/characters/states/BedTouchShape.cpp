/*
 * Swaps a sleeper's touch shape for the bed's and back. The sleep states call Remember before the
 * state's shape is taken, FitToBed after it and Restore on leaving, and keep the two vectors in
 * between.
 */
#include "game/characters/states/BedTouchShape.h"

#include "engine/physics/BoxCollider2D.h"
#include "game/core/util/Collider2DExtension.h"
#include "game/world/objects/IEBed.h"
#include "game/world/objects/IObject.h"

namespace wobo {

// The offset comes from the touch collider but the size from the main box; a missing collider
// leaves its vector unchanged.
void BedTouchShape::Remember(IObject* character, engine::Vector2& offset, engine::Vector2& size) {
    if (!character)
        return;
    if (engine::Collider2D* touch = character->TouchCollider())
        offset = touch->offset;
    if (engine::BoxCollider2D* main = character->MainCollider())
        size = main->size;
}

void BedTouchShape::FitToBed(IObject* character, IEBed* bed, engine::Collider2D* verticalShape,
                             engine::Collider2D* lyingShape) {
    engine::Collider2D* touch = character ? character->TouchCollider() : nullptr;
    if (!touch)
        return;
    engine::Collider2D* shape = bed && bed->isVertical ? verticalShape : lyingShape;
    if (shape)
        Collider2DExtension::CopyFrom(*touch, *shape);
    // Mirrors after the copy: (0.4, 0.1) becomes (-0.4, 0.1). Without a shape the current offset
    // is flipped, so a second call would flip it back.
    if (bed && bed->rightOriented) {
        const engine::Vector2 mirrored = touch->offset;
        touch->offset = engine::Vector2{-mirrored.x, mirrored.y};
    }
}

void BedTouchShape::Restore(IObject* character, engine::Vector2 offset, engine::Vector2 size) {
    if (auto* box = character ? dynamic_cast<engine::BoxCollider2D*>(character->TouchCollider()) : nullptr) {
        box->size = size;
        box->offset = offset;
    }
}

} // namespace wobo
