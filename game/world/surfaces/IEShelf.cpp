/*
 * Decides whether an object let go over the shelf may stay, then moves it to the board or keeps it
 * in front at a depth worked out from its bottom, and makes it a child in a sorted list. The
 * refusals in OnHandleInteractee all come before the first move, so an object it turns down is
 * left as it was. Init must run first, because GetZOrder divides by the band height worked out
 * there.
 */
#include "game/world/surfaces/IEShelf.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "game/world/containers/IOWrapper.h"
#include "game/world/objects/IOSimpleAdvanced.h"

namespace wobo {

void IEShelf::Init() {
    IEGround::Init();
    lerpFunction = LerpFunction::GetGroundHitFunction();
    // Height of the board above the shelf's bottom edge, taking the transform to be at mid-height:
    // height 4 and baseLine 0.5 give 2.5.
    newHeight = height / 2.0f + baseLine;
    childrenList = SurfaceChildren();
}

float IEShelf::GetZOrder(float bottom) {
    const float z = transform()->position().z;
    // A board at or below the shelf's bottom edge leaves no band to spread depth over.
    if (!(newHeight > 0.0f))
        return z - depth;
    // Runs from z - depth at the bottom edge to z at the board: with z 10, depth 2 and newHeight
    // 4, a bottom 1 above the edge gives 10 - 2 + 2 * 1 / 4 = 8.5.
    return z - depth + depth * (bottom - Bottom()) / newHeight;
}

bool IEShelf::OnHandleInteractee(IObject* o) {
    if (!o)
        return false;
    if (o->id == ID::CHAIR || o->id == ID::TOYCAR)
        return false;
    if ((o->id == ID::CHARACTER || o->id == ID::BABY_CHARACTER) && !handleCharacter)
        return false;
    if (auto* advanced = dynamic_cast<IOSimpleAdvanced*>(o); advanced && !advanced->isHandleByTable)
        return false;
    if (auto* wrapper = dynamic_cast<IOWrapper*>(o); wrapper && !wrapper->handleByTable && !handleWrapper)
        return false;
    const engine::Vector3 at = o->Position();
    if (at.x < Left() || at.x > Right())
        return false;
    float targetX = at.x;
    if (keepInsideColliderArea) {
        // A small overhang is pulled in flush and a larger one refused: with Right() at 5 and an
        // offset of 0.6, a right edge at 5.4 moves to 5, while one at 5.7 is turned down.
        if (o->Left() < Left() - boundaryOffset || o->Right() > Right() + boundaryOffset ||
            o->Bottom() < Bottom() - 0.7f * boundaryOffset)
            return false;
        if (o->Left() < Left())
            targetX = o->PositionAfterSettingLeft(Left()).x;
        else if (o->Right() > Right())
            targetX = o->PositionAfterSettingRight(Right()).x;
    }
    const float board = transform()->position().y + baseLine;
    if (o->Bottom() > board) {
        const engine::Vector3 target = o->PositionAfterSettingBottom(board);
        o->MoveTo({targetX, target.y, transform()->position().z}, lerpFunction, false);
    } else {
        // Lifted to the shelf's edge if it hangs lower, which also keeps the depth from going
        // under z - depth.
        const float bottom = std::max(o->Bottom(), Bottom());
        const engine::Vector3 target = o->PositionAfterSettingBottom(bottom);
        o->MoveTo({targetX, target.y, GetZOrder(bottom)}, std::nullopt, false);
    }
    // Parented before the sort, because sibling indices only have a meaning among the children of
    // one parent.
    o->SetParent(this, nullptr);
    childrenList.Add(o);
    childrenList.Sort();
    return true;
}

bool IEShelf::OnObstructInteractee(IObject* o) {
    engine::BoxCollider2D* obstruct = obstructCollider.Get();
    if (!o || o->Bottom() < Bottom() || !obstruct)
        return false;
    if (dynamic_cast<IOWrapper*>(o) || o->id == ID::TOYCAR)
        return false;
    const engine::Bounds b = obstruct->bounds();
    o->DropTo(b.center.y - b.extents.y, obstruct->transform()->position().z - 0.1f);
    return true;
}

void IEShelf::OnChildAttached(IEntity* child) {
    if (auto* object = dynamic_cast<IObject*>(child)) {
        // Listeners hear of the child before its rotation is reset.
        OnChildAdded(object);
        object->SetLocalRotation(engine::Quaternion::identity());
    }
}

void IEShelf::OnChildRemoved(IEntity* child) {
    if (auto* object = dynamic_cast<IObject*>(child)) {
        // Raised while the object is still in childrenList, so listeners can find it there.
        OnChildDetached(object);
        childrenList.Remove(object);
    }
}

} // namespace wobo
