#pragma once

#include "engine/base/Vector2.h"
#include "engine/object/Ref.h"
#include "game/world/objects/IEntity.h"
#include "game/world/walls/WallDirection.h"

namespace wobo {

// A partition standing out of the wall in a room drawn in perspective: what is let go over it is
// moved out beside it, or along its slanted face, and dropped again from there.
class IEWallPartition : public IEntity {
public:
    static constexpr float kGap = 0.05f;

    WallDirection wallDirection = WallDirection::FRONTFACING;
    engine::Vector2 point1;
    engine::Vector2 point2;
    engine::Ref<IEWallPartition> leftPartition;
    engine::Ref<IEWallPartition> rightPartition;
    engine::Vector2 lineDir;

    IEWallPartition() = default;
    IEWallPartition(const IEWallPartition& other)
        : IEntity(other), wallDirection(other.wallDirection), point1(other.point1), point2(other.point2),
          leftPartition(other.leftPartition), rightPartition(other.rightPartition) {}

    engine::Vector2 Point1() const { return point1; }
    void SetPoint1(engine::Vector2 p) { point1 = p; }
    engine::Vector2 Point2() const { return point2; }
    void SetPoint2(engine::Vector2 p) { point2 = p; }

    void Init() override;
    bool OnHandleInteractee(IObject* interactee) override;
    void OnCharacterMoved(IObject* interactee);
    float GetXOnSideWall(float bottom) const;

private:
    float FaceT(float bottom) const;
};

} // namespace wobo
