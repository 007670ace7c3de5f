#pragma once

#include "engine/object/Component.h"
#include "engine/routine/RoutineRunner.h"

#include <functional>

namespace wobo {

// Delayed calls run as routines of a host component, so they end with the host (disabled or
// destroyed) instead of calling into something that is gone.
class ComponentExtensions {
public:
    // Waits `delay` seconds, then runs `action` when there is one.
    static engine::RoutineHandle Invoke(engine::Component* host, std::function<void()> action, float delay);
    // Tests `predicate` once a frame until it holds, then runs `action`.
    static engine::RoutineHandle WaitUntilAndInvoke(engine::Component* host, std::function<bool()> predicate,
                                                    std::function<void()> action);
    // Runs `action` times + 1 times, `delay` apart; a negative count repeats without end.
    static engine::RoutineHandle InvokeContinuous(engine::Component* host, std::function<void()> action, float delay,
                                                  int times);

private:
    static engine::Routine InvokeRoutine(std::function<void()> action, float delay);
    static engine::Routine WaitUntilRoutine(std::function<bool()> predicate, std::function<void()> action);
    static engine::Routine InvokeContinuousRoutine(std::function<void()> action, float delay, int times);
};

} // namespace wobo
