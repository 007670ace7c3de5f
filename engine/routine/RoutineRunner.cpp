/*
 * Drives coroutines and delayed calls from two steps a frame: StepFrame for ordinary waits and
 * timers, StepEndOfFrame for end-of-frame waits and the clean-up of ended entries. A RoutineState
 * owns the root coroutine and points at the leaf, the innermost frame and the one to resume;
 * awaiting a child moves the leaf down, and the child's end moves it back up. Awaiters record
 * their wait through SuspendRoutine, and WaitOver tests it on later steps. Ending a routine only
 * marks its state finished; Compact frees it once no routine or timer call is on the stack.
 */
#include "engine/routine/RoutineRunner.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

namespace {
RoutineRunner* gCurrent = nullptr;

void LogException(const std::exception_ptr& e, const char* where = "A routine ended") {
    Log::Error(std::string(where) + " with an exception: " + ExceptionText(e));
}
} // namespace

// --- Routine plumbing ---------------------------------------------------------------

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    // A finished child hands control straight to its parent, which goes on in the same frame. A
    // root has no continuation, so the noop coroutine returns control to Resume.
    if (p.continuation) {
        if (p.state)
            p.state->leaf = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

// Links the child under its parent and starts it by returning its handle. The child shares the
// parent's runner state, so a wait inside it is recorded on the same RoutineState, and Resume
// later enters the child directly.
std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    RoutineState* state = parent.promise().state;
    child.promise().state = state;
    child.promise().continuation = parent;
    if (state)
        state->leaf = child;
    return child;
}

// An exception that escaped the child was kept in its promise; rethrowing it here lets the parent
// catch it. One that goes uncaught up to the root is logged by Finish.
void Routine::ChildAwaiter::await_resume() {
    if (child && child.promise().exception)
        std::rethrow_exception(child.promise().exception);
}

void SuspendRoutine(Routine::Handle leaf, WaitKind kind, double amount, std::function<bool()> predicate) {
    RoutineState* state = leaf.promise().state;
    if (!state) {
        Log::Error("A routine waited outside a runner; it will not resume");
        return;
    }
    const Clock& clock = Time::clock();
    state->leaf = leaf;
    state->wait = kind;
    // WaitOver uses this frame number to hold timed waits until a later frame. At game time 2.0,
    // WaitSeconds{0.5f} sets until to 2.5 below.
    state->frame = clock.frameCount();
    state->predicate = std::move(predicate);
    if (kind == WaitKind::Seconds)
        state->until = clock.timeAsDouble() + amount;
    else if (kind == WaitKind::RealSeconds)
        state->until = clock.realtimeSinceStartup() + amount;
}

// --- Runner -------------------------------------------------------------------------

RoutineRunner::RoutineRunner() : previous_(gCurrent) {
    gCurrent = this;
}

RoutineRunner::~RoutineRunner() {
    Clear();
    if (gCurrent == this)
        gCurrent = previous_;
}

RoutineRunner* RoutineRunner::Current() {
    return gCurrent;
}

// The state is stored and linked before the first Resume, because the routine may start or stop
// others on its way to its first wait. A routine that finishes in that run still gets a non-zero
// handle, for which IsRunning is false.
RoutineHandle RoutineRunner::Start(int ownerId, Routine routine) {
    if (!routine.valid() || routine.done())
        return {};
    auto state = std::make_unique<RoutineState>();
    state->id = nextId_++;
    state->ownerId = ownerId;
    state->root = std::move(routine);
    state->root.handle().promise().state = state.get();
    state->leaf = state->root.handle();
    RoutineState* s = state.get();
    states_.push_back(std::move(state));
    byOwner_[ownerId].push_back(s);
    Resume(*s);
    return {s->id};
}

// The old wait is cleared first, since the routine may set a new one before resume() returns. A
// stop requested while it ran is carried out at the end, when the coroutine is suspended and its
// frame can be destroyed.
void RoutineRunner::Resume(RoutineState& state) {
    state.wait = WaitKind::None;
    state.predicate = nullptr;
    state.running = true;
    ++depth_;
    state.leaf.resume();
    --depth_;
    state.running = false;
    if (state.root.done() || state.stopRequested)
        Finish(state);
}

void RoutineRunner::Finish(RoutineState& state) {
    if (state.finished)
        return;
    // Set before the frames are destroyed: destructors in them may call back into Stop, which then
    // skips this routine.
    state.finished = true;
    if (state.root.done() && state.root.handle().promise().exception)
        LogException(state.root.handle().promise().exception);
    state.predicate = nullptr;
    // Destroys the whole chain of suspended frames; nothing in it is resumed again.
    state.root = Routine{};
    state.leaf = {};
}

RoutineState* RoutineRunner::Find(uint64_t id) const {
    for (const auto& s : states_)
        if (s->id == id)
            return s.get();
    return nullptr;
}

void RoutineRunner::Stop(RoutineHandle handle) {
    RoutineState* s = Find(handle.id);
    if (!s || s->finished)
        return;
    // A coroutine must not be destroyed while it executes, so a routine that stops itself, even
    // through a call it makes, is only marked here and finished by Resume at its next suspension.
    if (s->running) {
        s->stopRequested = true;
        return;
    }
    Finish(*s);
}

void RoutineRunner::StopAllOwnedBy(int ownerId) {
    // By index and looked up afresh: ending a routine may start another.
    for (size_t i = 0;; ++i) {
        auto owned = byOwner_.find(ownerId);
        if (owned == byOwner_.end() || i >= owned->second.size())
            return;
        RoutineState& s = *owned->second[i];
        if (s.finished)
            continue;
        if (s.running)
            s.stopRequested = true;
        else
            Finish(s);
    }
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    const RoutineState* s = Find(handle.id);
    return s && !s->finished;
}

int RoutineRunner::RunningCount() const {
    int n = 0;
    for (const auto& s : states_)
        n += s->finished ? 0 : 1;
    return n;
}

bool RoutineRunner::WaitOver(const RoutineState& s, bool endOfFrame) const {
    const Clock& clock = Time::clock();
    switch (s.wait) {
    case WaitKind::NextFrame:
        return clock.frameCount() > s.frame;
    case WaitKind::Seconds:
        return clock.frameCount() > s.frame && clock.timeAsDouble() >= s.until;
    case WaitKind::RealSeconds:
        return clock.frameCount() > s.frame && clock.realtimeSinceStartup() >= s.until;
    case WaitKind::Until:
        return !s.predicate || s.predicate();
    case WaitKind::While:
        return !s.predicate || !s.predicate();
    case WaitKind::EndOfFrame:
        return endOfFrame;
    case WaitKind::None:
        return false;
    }
    return false;
}

void RoutineRunner::StepFrame() {
    // Routines started during this pass wait for the next one.
    const size_t count = states_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& s = *states_[i];
        if (s.finished || s.running || s.wait == WaitKind::EndOfFrame)
            continue;
        bool over = false;
        try {
            over = WaitOver(s, false);
        } catch (...) { // a throwing wait condition ends its routine like any other throw
            LogException(std::current_exception());
            Finish(s);
            continue;
        }
        if (over)
            Resume(s);
    }

    const Clock& clock = Time::clock();
    const size_t timerCount = timers_.size();
    ++depth_; // a call may clear the runner; keep the list until the loop is done
    for (size_t i = 0; i < timerCount && i < timers_.size(); ++i) {
        Timer& t = *timers_[i];
        if (t.cancelled)
            continue;
        double now = t.realTime ? clock.realtimeSinceStartup() : clock.timeAsDouble();
        if (now < t.due)
            continue;
        if (t.interval < 0.0f) {
            t.cancelled = true;
        } else {
            // Keep to the schedule rather than drifting by each late frame; at most once a frame.
            t.due += t.interval;
            // A call due at 1.0 with interval 0.5 that runs at 1.1 is next due at 1.5. If it runs
            // as late as 2.2, 1.5 is already past, so it becomes due at 2.2 and the missed calls
            // are not made up.
            if (t.due < now)
                t.due = now;
        }
        auto call = t.call; // the call may cancel its own timer
        try {
            call();
        } catch (...) {
            LogException(std::current_exception(), "An invoked call ended");
        }
    }
    --depth_;
}

void RoutineRunner::StepEndOfFrame() {
    const size_t count = states_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& s = *states_[i];
        if (!s.finished && !s.running && s.wait == WaitKind::EndOfFrame)
            Resume(s);
    }
    Compact();
}

// Does nothing while a routine or timer call is on the stack, as the stepping loops hold
// references into these lists. The byOwner_ pointers go first, while the states they point to
// still exist.
void RoutineRunner::Compact() {
    if (depth_ > 0)
        return;
    for (const auto& s : states_) {
        if (!s->finished)
            continue;
        auto owned = byOwner_.find(s->ownerId);
        if (owned == byOwner_.end())
            continue;
        std::erase_if(owned->second, [](const RoutineState* r) { return r->finished; });
        if (owned->second.empty())
            byOwner_.erase(owned);
    }
    std::erase_if(states_, [](const std::unique_ptr<RoutineState>& s) { return s->finished; });
    std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return t->cancelled; });
}

uint64_t RoutineRunner::AddTimer(int ownerId, float delay, float interval, std::function<void()> call, bool realTime) {
    const Clock& clock = Time::clock();
    double now = realTime ? clock.realtimeSinceStartup() : clock.timeAsDouble();
    uint64_t id = nextId_++;
    timers_.push_back(std::make_unique<Timer>(Timer{id, ownerId, now + delay, interval, realTime, std::move(call)}));
    return id;
}

void RoutineRunner::CancelTimer(uint64_t id) {
    for (auto& t : timers_)
        if (t->id == id)
            t->cancelled = true;
}

void RoutineRunner::CancelTimersOwnedBy(int ownerId) {
    for (auto& t : timers_)
        if (t->ownerId == ownerId)
            t->cancelled = true;
}

bool RoutineRunner::HasTimersOwnedBy(int ownerId) const {
    for (const auto& t : timers_)
        if (t->ownerId == ownerId && !t->cancelled)
            return true;
    return false;
}

void RoutineRunner::Clear() {
    // By index: destroying a routine's frame may start another.
    for (size_t i = 0; i < states_.size(); ++i) {
        RoutineState& s = *states_[i];
        if (s.running)
            s.stopRequested = true;
        else
            Finish(s);
    }
    for (auto& t : timers_)
        t->cancelled = true;
    // When called from inside a routine or timer, entries are only marked and wait for a later
    // Compact; emptying the lists here would free a state still in use.
    if (depth_ == 0) {
        states_.clear();
        byOwner_.clear();
        timers_.clear();
    }
}

// The predicate holds this runner's address, so the runner must outlive the wait. An empty handle,
// or one whose routine has ended, counts as not running, so awaiting it costs no frame.
WaitUntil RoutineRunner::WaitFor(RoutineHandle handle) {
    return WaitUntil{[this, handle] { return !IsRunning(handle); }};
}

} // namespace engine
