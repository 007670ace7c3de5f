/*
 * Takes in an object by parenting it, rescaling it and moving it to a fixed x on the surface.
 * OnCharacterAttached fires once that move has finished, OnCharacterRemoved as soon as the object
 * leaves, when its scale also eases back to 1.
 */
#include "game/world/surfaces/IECounterStandingSurface.h"

#include "engine/base/Random.h"
#include "game/world/objects/IObject.h"

namespace wobo {

void IECounterStandingSurface::Init() {
    id = ID::COUNTER_SURFACE;
}

bool IECounterStandingSurface::OnHandleInteractee(IObject* o) {
    if (!o || o->Bottom() < Bottom() || (child && handleSingleCharacterOnly))
        return false;
    o->SetParent(this, nullptr);
    child = o;
    o->SetLocalScale({scaleFactor, scaleFactor, 1.0f});
    // Measured after the rescale, which can shift the bottom; the target below relies on the new
    // size too.
    const bool pushedUp = o->Bottom() < Top();
    engine::Vector3 target = transform()->InverseTransformPoint(o->PositionAfterSettingBottom(Top() + localY));
    target.x = xPos;
    target.z = localZ + engine::Random::Shared().Range(-0.01f, 0.1f);
    LerpFunction move = pushedUp ? LerpFunction::GetDefaultLerpFunction() : LerpFunction::GetGroundHitFunction();
    // The surface may be gone before the move ends, so the callback holds a reference it can test.
    engine::Ref<IECounterStandingSurface> self(this);
    move.OnFinish = [self](IObject* moved) {
        if (IECounterStandingSurface* place = self.Get())
            place->OnCharacterAttached(moved);
    };
    o->MoveTo(target, move, true);
    return true;
}

void IECounterStandingSurface::OnChildRemoved(IEntity* removed) {
    child = nullptr;
    auto* object = dynamic_cast<IObject*>(removed);
    OnCharacterRemoved(object);
    if (object)
        object->SetLocalScaleLerped({1.0f, 1.0f, 1.0f});
}

} // namespace wobo
