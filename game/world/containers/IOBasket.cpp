/*
 * Sets what a basket may be released onto, and drops objects let go above its bottom edge onto its
 * obstruct collider.
 */
#include "game/world/containers/IOBasket.h"

#include "game/world/containers/IOWrapper.h"

namespace wobo {

void IOBasket::Init() {
    IOContainer::Init();
    id = ID::BASKET;
    onReleaseFilter.AddInteractors({ID::GROUND, ID::WALL, ID::GROUNDSURFACE, ID::CHARACTER_HAND, ID::BOUNDARIES,
                                    ID::SIMPLE, ID::BASKET, ID::TRASH});
}

bool IOBasket::OnObstructInteractee(IObject* o) {
    engine::BoxCollider2D* obstruct = obstructCollider.Get();
    if (!o || o->Bottom() < Bottom() || !obstruct)
        return false;
    if (dynamic_cast<IOWrapper*>(o) || o->id == ID::TOYCAR)
        return false;
    const engine::Bounds b = obstruct->bounds();
    // The height is the collider's lower edge: centre 2 with half height 0.5 gives 1.5.
    o->DropTo(b.center.y - b.extents.y, obstruct->transform()->position().z - 0.1f);
    return true;
}

} // namespace wobo
