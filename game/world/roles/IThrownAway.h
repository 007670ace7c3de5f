#pragma once

namespace wobo {

// Told when the dustbin throws it away (or what it rides on), before it goes.
class IThrownAway {
public:
    virtual ~IThrownAway() = default;

    virtual void OnThrownAway() = 0;
};

} // namespace wobo
