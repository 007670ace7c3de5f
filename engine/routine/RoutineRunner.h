#pragma once

#include "engine/routine/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

// Names a started routine; stays safe to use after the routine ended.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

struct RoutineState {
    uint64_t id = 0;
    int ownerId = 0;
    Routine root;
    Routine::Handle leaf;
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    int frame = 0;
    std::function<bool()> predicate;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

// Steps every started routine and delayed call. One per engine; owners are components,
// named by instance id, so this layer knows nothing of objects.
class RoutineRunner {
public:
    RoutineRunner();
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // The engine's runner; null without one (starting work then is a refused precondition).
    static RoutineRunner* Current();

    // Runs the routine at once up to its first wait.
    RoutineHandle Start(int ownerId, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOwnedBy(int ownerId);
    bool IsRunning(RoutineHandle handle) const;
    int RunningCount() const;

    // Resumes routines whose wait has ended (all kinds but end-of-frame), then timers.
    void StepFrame();
    void StepEndOfFrame();

    // Delayed and repeating calls. A negative interval calls once; repeats keep to their
    // schedule, at most once a frame. A call that throws is logged.
    uint64_t AddTimer(int ownerId, float delay, float interval, std::function<void()> call, bool realTime = false);
    void CancelTimer(uint64_t id);
    void CancelTimersOwnedBy(int ownerId);
    bool HasTimersOwnedBy(int ownerId) const;

    // Stops everything, for engine shutdown.
    void Clear();

    // Awaiting a started routine: resumes once it has ended.
    WaitUntil WaitFor(RoutineHandle handle);

private:
    struct Timer {
        uint64_t id;
        int ownerId;
        double due;
        float interval;
        bool realTime;
        std::function<void()> call;
        bool cancelled = false;
    };

    void Resume(RoutineState& state);
    bool WaitOver(const RoutineState& state, bool endOfFrame) const;
    void Finish(RoutineState& state);
    void Compact();
    RoutineState* Find(uint64_t id) const;

    std::vector<std::unique_ptr<RoutineState>> states_;
    // The routines of each owner, so stopping one owner's work does not walk everyone's.
    std::unordered_map<int, std::vector<RoutineState*>> byOwner_;
    std::vector<std::unique_ptr<Timer>> timers_;
    uint64_t nextId_ = 1;
    int depth_ = 0;
    RoutineRunner* previous_ = nullptr;
};

} // namespace engine
