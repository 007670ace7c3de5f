/*
 * Lets game code steer a tween through a slot and an id instead of a pointer. Each call looks the
 * tween up afresh with Get, so on a handle that names nothing, setters and controls do nothing and
 * queries return false or zero. Kill, Complete, Pause and Play go through GetRoot, which turns
 * away tweens inside a sequence; the setters and queries accept those too. Setters write into the
 * Tween's fields and return a copy of the handle for chaining.
 */
#include "engine/anim/TweenHandle.h"

#include "engine/anim/TweenManager.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Tween* TweenHandle::Get() const {
    // A handle may outlive its engine; it then names nothing.
    const TweenManager* manager = TweenManager::Current();
    return manager ? manager->Find(slot_, id_) : nullptr;
}

// For calls that only make sense on a tween without a parent. The action is a past participle that
// completes the warning, as in "cannot be paused".
Tween* TweenHandle::GetRoot(const char* action) const {
    Tween* t = Get();
    if (t && t->parent) {
        Log::Warning(std::string("A tween inside a sequence cannot be ") + action + "; the sequence drives it");
        return nullptr;
    }
    return t;
}

// Paused and delayed tweens count as active. The target is tested here because a tween whose
// target died is marked killed only at its next Goto.
bool TweenHandle::IsActive() const {
    const Tween* t = Get();
    return t && !t->TargetLost();
}

bool TweenHandle::IsPlaying() const {
    const Tween* t = Get();
    if (!t || t->TargetLost())
        return false;
    // Sequences can nest and only a root can be paused through a handle, so the outermost parent's
    // flag decides.
    while (t->parent)
        t = t->parent;
    return !t->paused;
}

void TweenHandle::Kill(bool complete) const {
    // A non-null result implies a current manager, so Current() needs no test of its own.
    if (Tween* t = GetRoot(complete ? "completed" : "killed"))
        TweenManager::Current()->KillTween(*t, complete);
}

void TweenHandle::Complete() const {
    Kill(true);
}

void TweenHandle::Pause() const {
    if (Tween* t = GetRoot("paused"))
        t->paused = true;
}

void TweenHandle::Play() const {
    if (Tween* t = GetRoot("played"))
        t->paused = false;
}

// The delay is left out either way: with a delay of 0.5 and 3 loops of 1 s this gives 3 with loops
// and 1 without. Endless tweens give infinity with loops.
float TweenHandle::Duration(bool includeLoops) const {
    const Tween* t = Get();
    if (!t)
        return 0.0f;
    return static_cast<float>(includeLoops ? t->Span() - t->delay : t->CycleDuration());
}

float TweenHandle::Elapsed(bool includeLoops) const {
    const Tween* t = Get();
    if (!t)
        return 0.0f;
    // Stays at 0 while the delay runs.
    const double pos = std::max(t->elapsed - t->delay, 0.0);
    const double len = t->CycleDuration();
    if (includeLoops || len <= 0.0)
        return static_cast<float>(pos);
    // Takes off the cycles already counted: at 2.25 s with two cycles of 1 s done, 0.25 remains.
    return static_cast<float>(pos - t->completedCycles * len);
}

int TweenHandle::CompletedLoops() const {
    const Tween* t = Get();
    return t ? t->completedCycles : 0;
}

// Negative delays become 0.
TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (Tween* t = Get())
        t->delay = std::max(seconds, 0.0f);
    return *this;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (Tween* t = Get()) {
        t->ease = ease;
        // A curve takes precedence over ease in EasedProgress, so it has to go for the new ease to
        // show.
        t->easeCurve.reset();
    }
    return *this;
}

// The tween gets its own copy of the curve, so the caller's object need not outlive this call.
TweenHandle TweenHandle::SetEase(const AnimationCurve& curve) const {
    if (Tween* t = Get())
        t->easeCurve = std::make_shared<const AnimationCurve>(curve);
    return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
    if (Tween* t = Get()) {
        // Any negative count is stored as -1, meaning endless, and 0 becomes 1: counts of -5, 0
        // and 3 give -1, 1 and 3.
        t->loops = count < 0 ? -1 : std::max(count, 1);
        t->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool unscaledTime) const {
    if (Tween* t = Get())
        t->unscaledTime = unscaledTime;
    return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
    if (Tween* t = Get())
        t->relative = relative;
    return *this;
}

TweenHandle TweenHandle::SetId(std::string id) const {
    if (Tween* t = Get())
        t->id = std::move(id);
    return *this;
}

TweenHandle TweenHandle::SetTarget(Object* target) const {
    if (Tween* t = Get()) {
        t->target = target;
        // Null clears the flag, so TargetLost reports false instead of taking the missing target
        // for a dead one.
        t->hasTarget = target != nullptr;
    }
    return *this;
}

// There is one slot per event: a second call replaces the first callback, and an empty function
// removes it. The other callback setters work the same way.
TweenHandle TweenHandle::OnStart(std::function<void()> callback) const {
    if (Tween* t = Get())
        t->onStart = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> callback) const {
    if (Tween* t = Get())
        t->onUpdate = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnStepComplete(std::function<void()> callback) const {
    if (Tween* t = Get())
        t->onStepComplete = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (Tween* t = Get())
        t->onComplete = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnKill(std::function<void()> callback) const {
    if (Tween* t = Get())
        t->onKill = std::move(callback);
    return *this;
}

} // namespace engine
