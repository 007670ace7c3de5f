#pragma once

#include <functional>

namespace sdk {

// How the stand-in clients answer: on the main thread, in a later frame, as a phone's SDK would.
class MainThread {
public:
    // Runs call at the start of the next frame's timers. Nothing runs once the engine that took it
    // is gone; without an engine the call is dropped (logged).
    static void Post(std::function<void()> call);
};

} // namespace sdk
