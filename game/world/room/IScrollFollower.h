#pragma once

namespace wobo {

class InteractiveSystem;

// Something under the room's camera that moves with the view (the parallax layers): the scroller sets
// it up with the room and updates it each time it has moved the view.
class IScrollFollower {
public:
    virtual ~IScrollFollower() = default;

    virtual void Init(InteractiveSystem* room) = 0;
    virtual void IUpdate() = 0;
};

} // namespace wobo
