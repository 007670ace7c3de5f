/*
 * Settles an object let go over the wall onto the slanted floor line. Init derives lineDir from
 * the two points, so it must run after they are set and before a height is asked for.
 */
#include "game/world/walls/SideWall.h"

#include "engine/base/Mathf.h"
#include "engine/base/Random.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/objects/IObject.h"
#include "game/world/surfaces/IEMainGround.h"

#include <algorithm>

namespace wobo {

void SideWall::Init() {
    id = ID::WALL;
    lineDir = point2 - point1;
}

// How far along the line x lies, held to 0..1: with ends at 2 and 6, x = 3 gives 0.25 and x = 9
// gives 1. A vertical line gives 0, which avoids a division by zero.
float SideWall::LineT(float x) const {
    if (point2.x == point1.x)
        return 0.0f;
    return engine::Mathf::Clamp01((x - point1.x) / (point2.x - point1.x));
}

float SideWall::GetYOnSideWall(float x) const {
    return LineT(x) * lineDir.y;
}

bool SideWall::OnHandleInteractee(IObject* o) {
    if (!o || o->Bottom() < Bottom())
        return false;
    const engine::Vector3 at = o->Position();
    float x = at.x;
    if (isExtremeLeftWall && o->Left() < Left()) {
        const float x0 = o->PositionAfterSettingLeft(Left()).x;
        x = engine::Random::Shared().Range(x0, x0 + 1.0f);
    } else if (isExtremeRightWall && o->Right() > Right()) {
        const float x0 = o->PositionAfterSettingRight(Right()).x;
        x = engine::Random::Shared().Range(x0 - 1.0f, x0);
    }
    const float edge = wallDirection == WallDirection::RIGHTFACING ? o->Left() : o->Right();
    const float line = Bottom() + LineT(edge) * lineDir.y;
    // An object above the line comes down to 0.05 over it; one already on or beneath it keeps its
    // height.
    const float y = o->Bottom() > line ? o->PositionAfterSettingBottom(line).y + 0.05f : at.y;
    InteractiveSystem* system = ISystem();
    IEMainGround* ground = system ? system->MainGround() : nullptr;
    const float z = ground ? ground->GetZOrder(std::min(line, o->Bottom())) : at.z;
    o->MoveTo({x, y, z}, LerpFunction::GetDefaultLerpFunction(), false);
    return true;
}

} // namespace wobo
