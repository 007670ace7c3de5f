#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"
#include "engine/object/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class LoopType {
    Restart, // each cycle plays from the start again
    Yoyo,    // every other cycle plays backwards
};

// One tween or sequence on its own timeline: [delay][cycle][cycle]... Owned by the
// TweenManager; game code holds a TweenHandle, never a Tween*.
//
// Callback order on a frame that ends a cycle: onUpdate, onStepComplete, then (last cycle)
// onComplete; the manager then sends onKill. A tween whose target is gone ends with none.
class Tween {
public:
    Tween() = default;
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Ends closer than this to a boundary count as on it, so 60 frames of 1/60 s end a 1 s tween.
    static constexpr double kTimeEpsilon = 1e-5;

    // --- settings -------------------------------------------------------------------
    float duration = 0.0f; // one cycle
    float delay = 0.0f;
    int loops = 1; // -1 forever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    std::shared_ptr<const AnimationCurve> easeCurve; // replaces ease when set: progress 0..1 -> 0..1
    bool unscaledTime = false;
    bool relative = false; // the end value is an offset from the start value
    std::string id;
    Ref<Object> target;
    bool hasTarget = false;

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    // --- state (the manager's and sequences' business) ---------------------------------
    uint64_t handleId = 0;
    uint32_t slot = 0;
    Tween* parent = nullptr; // the sequence it was added to
    bool killed = false;
    bool paused = false;
    bool started = false;   // start values captured
    bool completed = false; // reached the end of its last cycle
    double elapsed = 0.0;   // on its own timeline, delay included
    int completedCycles = 0;

    bool TargetLost() const { return hasTarget && !target.IsAlive(); }
    bool infinite() const { return loops < 0; }
    virtual double CycleDuration() const { return duration; }
    // Delay plus all cycles; infinity for endless loops.
    double Span() const;

    // Moves to a point of its own timeline (clamped), applying values and firing the
    // callbacks passed going forwards. A lost target marks it killed and does nothing.
    void Goto(double time);
    // Ends the current cycle (the last one for finite loops) and fires what that fires.
    void Finish();
    // One frame's step for a root tween: by the frame's time, unless the kind steps otherwise.
    virtual void Advance(double frameTime) { Goto(elapsed + frameTime); }

    virtual void CollectChildren(std::vector<Tween*>& /*out*/) const {}

protected:
    // Captures start values, once, when the delay has passed.
    virtual void Startup() {}
    // Shows a point of a cycle; cyclePos in [0, CycleDuration()].
    virtual void Apply(int cycle, double cyclePos) = 0;
    // Progress through the cycle as the ease shapes it, yoyo cycles mirrored.
    float EasedProgress(int cycle, double cyclePos) const;
};

} // namespace engine
