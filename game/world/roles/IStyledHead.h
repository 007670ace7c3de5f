#pragma once

#include "engine/base/Color.h"

namespace wobo {

// A head whose hair a tool can colour; its effects take the hair's colour.
class IStyledHead {
public:
    virtual ~IStyledHead() = default;

    virtual engine::Color HairColor() const = 0;
    virtual void ChangeHairColor(engine::Color color) = 0;
};

} // namespace wobo
