#pragma once

namespace wobo {

// A character's hand holding one object. What it holds stays as it is: a held stack or food takes
// nothing, and a tool's effect goes on playing in it.
class IHoldingHand {
public:
    virtual ~IHoldingHand() = default;
};

} // namespace wobo
