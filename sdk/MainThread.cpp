#include "sdk/MainThread.h"

#include "engine/base/Log.h"
#include "engine/platform/Engine.h"

namespace sdk {

void MainThread::Post(std::function<void()> call) {
    engine::Engine* running = engine::Engine::Current();
    if (!running || !call) {
        engine::Log::Warning("SDK answer dropped: no engine is running");
        return;
    }
    // Real time, so a paused game (time scale 0) still gets its answers; any delay above zero
    // falls in the next frame.
    constexpr float kNextFrame = 1e-6f;
    running->routines().AddTimer(0, kNextFrame, -1.0f, std::move(call), true);
}

} // namespace sdk
