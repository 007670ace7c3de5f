#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Object;

// Names a tween of the current TweenManager. Safe to keep after the tween ended: every call
// on a handle whose tween is gone does nothing (ids are never reused). Setters return the
// handle so they chain:
//   Tweens::Move(t, Vector2{2, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete([] { ... });
// Tweens inside a sequence are driven by it: Kill, Complete, Pause and Play on them are ignored.
class TweenHandle {
public:
    TweenHandle() = default;

    uint64_t id() const { return id_; }
    bool IsActive() const;  // not yet killed or finished
    bool IsPlaying() const; // active and not paused
    explicit operator bool() const { return IsActive(); }
    bool operator==(const TweenHandle& o) const { return id_ == o.id_; }

    // Stops it where it is (onKill only), or with complete=true as Complete() does.
    void Kill(bool complete = false) const;
    // Jumps to the end (of the current cycle when looping forever), fires onComplete, ends.
    void Complete() const;
    void Pause() const;
    void Play() const;

    float Duration(bool includeLoops = true) const; // infinity when looping forever
    float Elapsed(bool includeLoops = true) const;  // delay excluded
    int CompletedLoops() const;

    TweenHandle SetDelay(float seconds) const;
    TweenHandle SetEase(Ease ease) const;
    TweenHandle SetEase(const AnimationCurve& curve) const;
    // count: cycles to play, -1 forever.
    TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
    // Steps with the unscaled frame time, so it runs while the game is paused.
    TweenHandle SetUpdate(bool unscaledTime) const;
    TweenHandle SetRelative(bool relative = true) const;
    TweenHandle SetId(std::string id) const;
    // The tween ends quietly once this object is destroyed.
    TweenHandle SetTarget(Object* target) const;
    TweenHandle OnStart(std::function<void()> callback) const;
    TweenHandle OnUpdate(std::function<void()> callback) const;
    TweenHandle OnStepComplete(std::function<void()> callback) const;
    TweenHandle OnComplete(std::function<void()> callback) const;
    TweenHandle OnKill(std::function<void()> callback) const;

protected:
    friend class TweenManager;
    friend class Sequence;
    TweenHandle(uint32_t slot, uint64_t id) : slot_(slot), id_(id) {}
    Tween* Get() const;
    // The tween when game code may control it (a root, not inside a sequence).
    Tween* GetRoot(const char* action) const;

    uint32_t slot_ = 0;
    uint64_t id_ = 0;
};

} // namespace engine
