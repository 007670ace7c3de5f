#include "sdk/MainThread.h"

#include "engine/base/Log.h"
#include "engine/platform/Engine.h"

namespace sdk {

void MainThread::Post(std::function<void()> call) {
    engine::Engine* running = engine::Engine::Current();
    if (!running || !call) {
        engine::Log::Warning("SDK callback dropped: no engine is running");
        return;
    }
    // Owned by no component: nothing but the engine's end stops it.
    running->routines().AddTimer(0, 0.0f, -1.0f, std::move(call));
}

} // namespace sdk
