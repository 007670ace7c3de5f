#pragma once

#include "engine/base/Json.h"

namespace engine {
class Animator;
} // namespace engine

namespace wobo {

class PaletteObject;

// How people and babies lie in a bed: scaled to it, upright, to the right or to the left as the bed
// lies; without a bed, as in a bed of their own to the left.
struct BedPose {
    // The animator's names.
    static constexpr const char* SleepVertical = "sleep-vertical";
    static constexpr const char* SleepRight = "sleep-right";
    static constexpr const char* SleepLeft = "sleep-left";

    static void LieDown(PaletteObject& character, engine::Animator* animator);
    // "bed" and "orientation" of the bed the character lies in; nothing without a bed.
    static void WriteBed(const PaletteObject& character, engine::Json& node);
};

} // namespace wobo
