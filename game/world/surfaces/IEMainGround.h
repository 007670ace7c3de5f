#pragma once

#include "game/world/objects/IEntity.h"

namespace wobo {

// The room's floor: whatever nobody else takes lands here.
class IEMainGround : public IEntity {
public:
    // How deep the floor's band of depths reaches in front of the ground itself, and over how much
    // height above the ground's bottom edge it is spread.
    float depthRange = 8.0f;
    float heightSpan = 10.0f;

    void Init() override;
    // Keeps the object where it was let go, under whatever holds it, and gives it the depth of its
    // bottom edge.
    bool OnHandleInteractee(IObject* interactee) override;
    // A lower bottom edge is nearer the viewer.
    float GetZOrder(float bottom);
};

} // namespace wobo
