/*
 * Starts delayed, conditional and repeated calls as routines on a host component. Each public
 * method checks the host, then moves its callbacks into the matching private routine and returns
 * the handle of the started routine. Without a host it logs a warning and returns an empty handle.
 */
#include "game/core/util/ComponentExtensions.h"

#include "engine/base/Log.h"

#include <string>
#include <utility>

namespace wobo {

namespace {
bool HasHost(const engine::Component* host, const char* what) {
    if (host)
        return true;
    engine::Log::Warning(std::string("ComponentExtensions.") + what + " needs a host component; nothing started");
    return false;
}
} // namespace

engine::RoutineHandle ComponentExtensions::Invoke(engine::Component* host, std::function<void()> action, float delay) {
    if (!HasHost(host, "Invoke"))
        return {};
    return host->StartRoutine(InvokeRoutine(std::move(action), delay));
}

engine::RoutineHandle ComponentExtensions::WaitUntilAndInvoke(engine::Component* host, std::function<bool()> predicate,
                                                              std::function<void()> action) {
    if (!HasHost(host, "WaitUntilAndInvoke"))
        return {};
    return host->StartRoutine(WaitUntilRoutine(std::move(predicate), std::move(action)));
}

engine::RoutineHandle ComponentExtensions::InvokeContinuous(engine::Component* host, std::function<void()> action,
                                                            float delay, int times) {
    if (!HasHost(host, "InvokeContinuous"))
        return {};
    return host->StartRoutine(InvokeContinuousRoutine(std::move(action), delay, times));
}

// The routines take their callbacks by value: the coroutine keeps its own copy, which must outlast
// the caller's across the wait.
engine::Routine ComponentExtensions::InvokeRoutine(std::function<void()> action, float delay) {
    co_await engine::WaitSeconds{delay};
    if (action)
        action();
}

engine::Routine ComponentExtensions::WaitUntilRoutine(std::function<bool()> predicate, std::function<void()> action) {
    // The test comes before the wait, so a predicate that already holds costs no extra frame; an
    // empty one counts as holding.
    while (predicate && !predicate())
        co_await engine::NextFrame{};
    if (action)
        action();
}

// Each round logs the count it starts with; a round that starts at 0 is the last.
engine::Routine ComponentExtensions::InvokeContinuousRoutine(std::function<void()> action, float delay, int times) {
    for (;;) {
        engine::Log::Info("Times: " + std::to_string(times));
        co_await engine::WaitSeconds{delay};
        // Taken before the decrement, or the round starting at 0 would be lost: times = 2 runs
        // rounds 2, 1 and 0, three calls. A negative count never reaches 0 and is not decremented,
        // so it repeats.
        const bool last = times == 0;
        if (times > 0)
            --times;
        if (action)
            action();
        if (last)
            co_return;
    }
}

} // namespace wobo
