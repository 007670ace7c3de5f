#pragma once

#include "engine/base/Color.h"

namespace wobo {

class IEntity;

// A source of liquid: what it is, and the colour it pours.
class ILiquidFiller {
public:
    virtual ~ILiquidFiller() = default;
    virtual IEntity* GetEntity() = 0;
    virtual engine::Color GetLiquidColor() = 0;
};

} // namespace wobo
