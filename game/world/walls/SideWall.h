#pragma once

#include "engine/base/Vector2.h"
#include "game/world/objects/IEntity.h"
#include "game/world/walls/WallDirection.h"

namespace wobo {

// The slanted side wall of a room drawn in perspective: what is let go over it settles on the floor
// line that runs along it, and is kept inside the room's outermost walls.
class SideWall : public IEntity {
public:
    WallDirection wallDirection = WallDirection::FRONTFACING;
    engine::Vector2 point1;
    engine::Vector2 point2;
    bool isExtremeLeftWall = false;
    bool isExtremeRightWall = false;
    engine::Vector2 lineDir;

    SideWall() = default;
    SideWall(const SideWall& other)
        : IEntity(other), wallDirection(other.wallDirection), point1(other.point1), point2(other.point2),
          isExtremeLeftWall(other.isExtremeLeftWall), isExtremeRightWall(other.isExtremeRightWall) {}

    void Init() override;
    bool OnHandleInteractee(IObject* interactee) override;
    float GetYOnSideWall(float x) const;

private:
    float LineT(float x) const;
};

} // namespace wobo
