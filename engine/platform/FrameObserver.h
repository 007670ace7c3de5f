#pragma once

#include "engine/platform/Input.h"

#include <vector>

namespace engine {

// Watches a run from inside the frame, to record it: what input each frame took, exactly where it
// entered the frame, and the application's pauses and its end.
class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    // Once a frame, as the frame takes its input (empty lists included, so frames can be counted).
    virtual void FrameInput(const std::vector<PointerEvent>& pointers, bool backKey) = 0;
    // When a pause or a resume took effect, between frames.
    virtual void Paused(bool paused) = 0;
    // As the quit begins, before any component hears of it: the state the run ends in.
    virtual void Quitting() = 0;
};

} // namespace engine
