/*
 * Moves an object let go over the partition to a place beside it or along its slanted face. Where
 * a neighbouring partition leaves no room beside it, the object drops to the bottom line instead.
 * On the slanted side and below the end of the slant it settles at a floor depth, and in the
 * remaining cases it slides aside and is released again when the move ends.
 */
#include "game/world/walls/IEWallPartition.h"

#include "engine/base/Mathf.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/objects/IObject.h"
#include "game/world/surfaces/IEMainGround.h"

namespace wobo {

void IEWallPartition::Init() {
    id = ID::WALL;
    // Worked out only here, and neither copied with the partition nor updated by the point
    // setters, so Init must run after the points are set.
    lineDir = point2 - point1;
}

float IEWallPartition::FaceT(float bottom) const {
    // A level line has no height to divide by, so its start is used.
    if (point2.y == point1.y)
        return 0.0f;
    // With the line rising from y 0 to 4, a bottom at 1 gives 0.25. Bottoms beyond either end are
    // held to 0 or 1.
    return engine::Mathf::Clamp01((bottom - point1.y) / (point2.y - point1.y));
}

float IEWallPartition::GetXOnSideWall(float bottom) const {
    // An offset from the start of the line, not a world x.
    return FaceT(bottom) * lineDir.x;
}

void IEWallPartition::OnCharacterMoved(IObject* o) {
    if (o)
        o->OnReleased();
}

bool IEWallPartition::OnHandleInteractee(IObject* o) {
    if (!o || o->id == ID::DRONE || o->Bottom() < Bottom())
        return false;
    const engine::Vector3 at = o->Position();
    const bool rightSide = at.x > transform()->position().x;
    // Leaves kGap free between the box and the partition: with Right() at 3, the object's left
    // edge comes to 3.05.
    const float newX =
        rightSide ? o->PositionAfterSettingLeft(Right()).x + kGap : o->PositionAfterSettingRight(Left()).x - kGap;
    const float halfWidth = o->Width() / 2.0f;
    InteractiveSystem* system = ISystem();
    IEMainGround* ground = system ? system->MainGround() : nullptr;
    // Without a main ground the object keeps the depth it had.
    auto floorZ = [&](float bottom) { return ground ? ground->GetZOrder(bottom) : at.z; };

    IEWallPartition* right = rightPartition.Get();
    IEWallPartition* left = leftPartition.Get();
    if ((rightSide && right && newX + halfWidth >= right->Left()) ||
        (!rightSide && left && newX - halfWidth <= left->Right())) {
        o->DropTo(Bottom(), floorZ(Bottom()));
        return true;
    }

    const float t = FaceT(o->Bottom());
    if (wallDirection == WallDirection::LEFTFACING && !rightSide && o->Bottom() < point2.y) {
        // The edge shifts with height: Right() 5, lineDir.x -2 and t 0.5 put it at 4. A right edge
        // at 4.5 then moves to 3.95, while one at 3.5 keeps its x and only the depth is set.
        const float face = Right() + t * lineDir.x;
        const float x = o->Right() > face ? o->PositionAfterSettingRight(face).x - kGap : at.x;
        o->MoveTo({x, at.y, floorZ(o->Bottom())}, LerpFunction::GetDefaultLerpFunction(), false);
        return true;
    }
    if (wallDirection == WallDirection::RIGHTFACING && rightSide && o->Bottom() < point2.y) {
        // The mirror case, measured from the left edge.
        const float face = Left() + t * lineDir.x;
        const float x = o->Left() < face ? o->PositionAfterSettingLeft(face).x + kGap : at.x;
        o->MoveTo({x, at.y, floorZ(o->Bottom())}, LerpFunction::GetDefaultLerpFunction(), false);
        return true;
    }
    LerpFunction aside = LerpFunction::GetLerpFunction(engine::EasingFunction::linear, 0.1f);
    engine::Ref<IEWallPartition> self(this);
    aside.OnFinish = [self](IObject* moved) {
        if (IEWallPartition* partition = self.Get())
            partition->OnCharacterMoved(moved);
    };
    // Only x changes in this move, and the callback then releases the object from its new place.
    o->MoveTo({newX, at.y, at.z}, aside, false);
    return true;
}

} // namespace wobo
