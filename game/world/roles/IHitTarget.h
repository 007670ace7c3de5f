#pragma once

namespace wobo {

// Something a tool's animation hits at the moment of the blow.
class IHitTarget {
public:
    virtual ~IHitTarget() = default;

    virtual void GetHit() = 0;
};

} // namespace wobo
