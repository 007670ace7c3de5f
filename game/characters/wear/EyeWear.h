#pragma once

#include "game/world/objects/IOSimple.h"

namespace wobo {

// Worn over a person's eyes; the wear slot that takes it comes with the looks.
class EyeWear : public IOSimple {
public:
    void Init() override {
        IOSimple::Init();
        id = ID::EYE_WEAR;
    }
};

} // namespace wobo
