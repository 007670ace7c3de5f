#pragma once

#include "engine/base/Vector3.h"
#include "game/world/objects/IEntity.h"

namespace wobo {

// A place nothing may be left in: what is let go over it is pushed out through the nearest of its open
// sides and dropped again from there.
class IEObstructArea : public IEntity {
public:
    bool handleLeft = false;
    bool handleRight = false;
    bool handleTop = false;
    bool handleBottom = false;

    IEObstructArea() = default;
    IEObstructArea(const IEObstructArea& other)
        : IEntity(other), handleLeft(other.handleLeft), handleRight(other.handleRight), handleTop(other.handleTop),
          handleBottom(other.handleBottom) {}

    void Init() override;
    bool OnHandleInteractee(IObject* interactee) override;
    // Where the object goes to leave the area.
    engine::Vector3 Distance(IObject* interactee);
    void OnInteracteeMove(IObject* interactee);
};

} // namespace wobo
