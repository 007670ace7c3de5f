#pragma once

#include "engine/render/ParticleSystem.h"
#include "game/world/smallobjects/IOButterfly.h"

namespace wobo {

// A balloon: floats down slowly wherever it is let go, and pops when tapped if it may.
class IOBalloon : public IOButterfly {
public:
    engine::Ref<engine::ParticleSystem> popVfx;
    bool popOnTap = false;

    IOBalloon() = default;
    IOBalloon(const IOBalloon& other) : IOButterfly(other), popVfx(other.popVfx), popOnTap(other.popOnTap) {}

    void Init() override;
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    void DropTo(float worldBottom, float zOrder) override;
};

} // namespace wobo
