#pragma once

#include "engine/base/Vector2.h"

#include <cstdint>

namespace engine {

// Seedable random source (xoshiro128**): the same seed gives the same sequence on every
// machine, which keeps headless runs replayable.
class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed);
    uint32_t NextUInt();
    float Value();                       // [0, 1]
    float Range(float minInclusive, float maxInclusive);
    int Range(int minInclusive, int maxExclusive); // min when the range is empty
    int Below(int n) { return Range(0, n); }
    Vector2 InsideUnitCircle();

    // The run's shared source, seeded by the engine at start-up.
    static Random& Shared();

private:
    uint32_t s_[4] = {};
};

} // namespace engine
