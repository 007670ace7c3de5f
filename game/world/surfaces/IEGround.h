#pragma once

#include "game/world/surfaces/IEGroundSurface.h"

namespace wobo {

// A band of floor whose height maps onto depth: lower on the band is nearer the viewer.
class IEGround : public IEGroundSurface {
public:
    float width = 50.0f;
    float height = 50.0f;
    float depth = 50.0f;
    float startZ = 0.0f;

    void Init() override;
    bool OnHandleInteractee(IObject* interactee) override;
    bool OnHandleInteracteeFromTop(IObject* interactee, engine::Vector3 raycastPoint) override;
    virtual float GetZOrder(float bottom);

protected:
    // The floor take without the main ground's exception for objects below the band.
    bool PlaceOnFloor(IObject* o, bool anyHeight);
};

} // namespace wobo
