#pragma once

#include "game/world/objects/IOSimple.h"

namespace wobo {

// Worn on a person's head; the wear slot that takes it comes with the looks.
class HeadWear : public IOSimple {
public:
    void Init() override {
        IOSimple::Init();
        id = ID::HEAD_WEAR;
    }
};

} // namespace wobo
