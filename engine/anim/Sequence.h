#pragma once

#include "engine/anim/TweenHandle.h"

#include <functional>

namespace engine {

// A timeline of tweens, intervals and callbacks, itself a tween (it can loop, be delayed and
// go into another sequence). Build it before it starts; tweens join it before their first step.
//   Sequence::Create().Append(Tweens::Move(t, a, 0.5f)).Join(Tweens::Scale(t, 2.0f, 0.5f))
//       .AppendInterval(0.25f).AppendCallback([] { ... }).SetLoops(2, LoopType::Yoyo);
// Callbacks fire when the playhead passes them going forwards. Each tween takes its start
// value when the playhead first reaches it, so appended moves chain. Ease is not used.
class Sequence : public TweenHandle {
public:
    Sequence() = default;
    // A new empty sequence on the current TweenManager.
    static Sequence Create();

    // At the end.
    Sequence Append(TweenHandle tween) const;
    // At the start of the last thing added (tween, interval or callback).
    Sequence Join(TweenHandle tween) const;
    Sequence Insert(float atTime, TweenHandle tween) const;
    Sequence AppendInterval(float seconds) const;
    // Moves everything later.
    Sequence PrependInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> callback) const;
    Sequence InsertCallback(float atTime, std::function<void()> callback) const;

    // The handle setters, returning the sequence so building can go on.
    Sequence SetDelay(float seconds) const;
    Sequence SetLoops(int count, LoopType type = LoopType::Restart) const;
    Sequence SetUpdate(bool unscaledTime) const;
    Sequence SetId(std::string id) const;
    Sequence SetTarget(Object* target) const;
    Sequence OnStart(std::function<void()> callback) const;
    Sequence OnUpdate(std::function<void()> callback) const;
    Sequence OnStepComplete(std::function<void()> callback) const;
    Sequence OnComplete(std::function<void()> callback) const;
    Sequence OnKill(std::function<void()> callback) const;

private:
    Sequence(TweenHandle handle) : TweenHandle(handle) {}
};

} // namespace engine
