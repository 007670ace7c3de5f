#pragma once

namespace wobo {

// Shaped stage by stage by a tool held over it.
class IShapeable {
public:
    virtual ~IShapeable() = default;

    // Shows the next stage; false at the last one, changing nothing.
    virtual bool ChangeSprite() = 0;
};

} // namespace wobo
