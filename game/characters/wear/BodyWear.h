#pragma once

#include "game/world/objects/IOStack.h"

namespace wobo {

// Clothes a person puts on; a pregnant person takes only those made for pregnancy.
class BodyWear : public IOStack {
public:
    bool isPregnantCloth = false;

    BodyWear() = default;
    BodyWear(const BodyWear& other) : IOStack(other), isPregnantCloth(other.isPregnantCloth) {}

    void Init() override {
        IOStack::Init();
        id = ID::BODY_WEAR;
    }
};

} // namespace wobo
