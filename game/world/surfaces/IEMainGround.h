#pragma once

#include "game/world/objects/IEntity.h"

namespace wobo {

// The room's floor, the band its box covers: whatever nobody else takes lands here.
class IEMainGround : public IEntity {
public:
    // How far in front of the ground the floor's depths reach, from its back edge to its front edge.
    float depthRange = 8.0f;

    void Init() override;
    // An object let go above the floor falls onto it, one below it comes up to its front edge; one
    // inside the band stays. Then it takes the depth of its bottom edge.
    bool OnHandleInteractee(IObject* interactee) override;
    // A lower bottom edge is nearer the viewer.
    float GetZOrder(float bottom);
};

} // namespace wobo
