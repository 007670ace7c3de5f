#pragma once

#include "game/world/objects/IOSimple.h"

#include <string>

namespace wobo {

// The small dustbin's lid: on the bin it shuts it.
class IODustbinTop : public IOSimple {
public:
    std::string dustbinLidSound;

    IODustbinTop() = default;
    IODustbinTop(const IODustbinTop& other) : IOSimple(other), dustbinLidSound(other.dustbinLidSound) {}

    void Init() override;
    void PlayLidSound();
};

} // namespace wobo
