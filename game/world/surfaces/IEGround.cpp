/*
 * Gives objects on a floor band a depth that follows from how high their bottom edge stands. Init
 * fixes the band's size and its nearest depth, and GetZOrder interpolates from these for both ways
 * of landing: a direct drop changes depth only and leaves height alone, while a drop from above
 * moves the object to the hit point.
 */
#include "game/world/surfaces/IEGround.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/world/objects/IObject.h"

#include <cmath>

namespace wobo {

void IEGround::Init() {
    id = ID::GROUND;
    engine::BoxCollider2D* box = MainCollider();
    // Taken from the box before it is resized below.
    if (depth <= 0.0f)
        depth = box ? Top() - Bottom() : 0.0f;
    startZ = transform()->position().z - depth;
    // Written as negated comparisons so that NaN fails as well.
    if (!(width > 0.0f) || !(height > 0.0f) || !std::isfinite(width) || !std::isfinite(height)) {
        // A band without area maps no height onto depth; keep the authored box instead.
        engine::Log::Warning("IEGround: " + gameObject()->name() + " has a band of " + std::to_string(width) + " x " +
                             std::to_string(height) + "; it keeps its authored box");
        if (box) {
            width = box->size.x;
            height = box->size.y;
        }
        return;
    }
    if (box) {
        box->size = {width, height};
        box->offset = {0.0f, 0.0f};
    }
}

float IEGround::GetZOrder(float bottom) {
    if (!(height > 0.0f))
        return startZ;
    // With startZ -40, depth 50 and height 50, a bottom 20 above the band's lower edge gives -40 +
    // 50 * 20 / 50 = -20. The result is not clamped, so heights outside the band continue the same
    // slope.
    return startZ + depth * (bottom - Bottom()) / height;
}

bool IEGround::PlaceOnFloor(IObject* o, bool anyHeight) {
    if (!o || (!anyHeight && o->Bottom() < Bottom()))
        return false;
    engine::Vector3 position = o->Position();
    // Floor mounts go 10 further back, behind objects standing at the same height.
    position.z = GetZOrder(o->Bottom()) + (o->isFloorMount ? 10.0f : 0.0f);
    o->SetPosition(position);
    o->ModifiedPlacedPosition = o->Position();
    return true;
}

bool IEGround::OnHandleInteractee(IObject* o) {
    return PlaceOnFloor(o, false);
}

bool IEGround::OnHandleInteracteeFromTop(IObject* o, engine::Vector3 raycastPoint) {
    if (!o)
        return false;
    engine::Vector3 target = o->PositionAfterSettingBottom(raycastPoint.y);
    target.z = GetZOrder(target.y);
    // An object below the band has to rise, so it glides; one above it falls and bounces.
    const bool below = o->Bottom() < Bottom();
    o->MoveTo(
        target,
        LerpFunction::GetLerpFunction(below ? engine::EasingFunction::linear : engine::EasingFunction::easeOutBounce,
                                      engine::Time::deltaTime()),
        false);
    return true;
}

} // namespace wobo
