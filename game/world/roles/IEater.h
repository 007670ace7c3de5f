#pragma once

namespace wobo {

class IOEatable;

// A mouth that eats food: it opens while food is held over it and closes when the food goes away.
class IEater {
public:
    virtual ~IEater() = default;

    virtual void OpenMouth(IOEatable* eatable) = 0;
    virtual void CloseMouth(IOEatable* eatable) = 0;
};

} // namespace wobo
