#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct RoutineState;

// A frame-stepped routine: a C++20 coroutine that the RoutineRunner resumes once a frame
// (or when its wait ends). Write routines as named member functions taking parameters by
// value; a lambda's captures would not survive the first suspension.
//
//   Routine Blink(int times) {
//       for (int i = 0; i < times; ++i) { Toggle(); co_await WaitSeconds{0.5f}; }
//   }
//
// Awaiting another Routine runs it to its end inside this one; one that finishes without
// suspending costs no frame.
//
// GCC 12 can destroy a temporary awaiter twice when its predicate holds captures; name the
// wait first (`WaitUntil ready{...}; co_await ready;`) where a predicate captures by value.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<promise_type> continuation;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Release();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Release(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

    // Awaiting a child routine.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume();
    };
    ChildAwaiter operator co_await() const& noexcept { return {handle_}; }

private:
    void Release() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// --- Waits ---------------------------------------------------------------------------

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, Until, While, EndOfFrame };

// Sets up the routine's wait in its runner state; used by the awaiters below.
void SuspendRoutine(Routine::Handle leaf, WaitKind kind, double amount, std::function<bool()> predicate);

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { SuspendRoutine(h, WaitKind::NextFrame, 0.0, {}); }
    void await_resume() const noexcept {}
};

// Game time: scaled by the clock's time scale. Always at least one frame.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { SuspendRoutine(h, WaitKind::Seconds, seconds, {}); }
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { SuspendRoutine(h, WaitKind::RealSeconds, seconds, {}); }
    void await_resume() const noexcept {}
};

// Checked once a frame; a condition that already holds costs no frame.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || predicate(); }
    void await_suspend(Routine::Handle h) const { SuspendRoutine(h, WaitKind::Until, 0.0, predicate); }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || !predicate(); }
    void await_suspend(Routine::Handle h) const { SuspendRoutine(h, WaitKind::While, 0.0, predicate); }
    void await_resume() const noexcept {}
};

// Resumes after this frame's updates, late updates and drawing, before deferred destroys.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { SuspendRoutine(h, WaitKind::EndOfFrame, 0.0, {}); }
    void await_resume() const noexcept {}
};

} // namespace engine
