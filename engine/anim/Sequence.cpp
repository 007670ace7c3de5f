/*
 * Plays a sorted list of child tweens and callbacks as one tween, and implements the handle that
 * builds it. The building methods get the SequenceTween through Editable, have the current
 * TweenManager adopt a child, then add an entry and stretch the length. During play Tween::Goto
 * calls Apply, which walks through the cycles passed and lets Move send children to their local
 * times and fire callbacks. Entries must stay sorted by start time, because a forward move stops
 * at the first entry that lies ahead.
 */
#include "engine/anim/Sequence.h"

#include "engine/anim/TweenManager.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

namespace {

class SequenceTween final : public Tween {
public:
    // Holds either a tween or a callback. Move tests the callback first and otherwise dereferences
    // tween, so one of the two must be set.
    struct Entry {
        double start = 0.0;
        Tween* tween = nullptr; // owned by the manager, freed with this sequence
        std::function<void()> callback;
    };

    double length = 0.0;
    // Where Join puts the next tween. Join itself leaves it alone, so several joined tweens share
    // one start.
    double lastStart = 0.0;

    double CycleDuration() const override { return length; }

    void CollectChildren(std::vector<Tween*>& out) const override {
        for (const Entry& e : entries_)
            if (e.tween)
                out.push_back(e.tween);
    }

    void Add(Entry entry) {
        // After everything starting at the same time, so insertion order breaks ties.
        auto at = std::upper_bound(entries_.begin(), entries_.end(), entry.start,
                                   [](double t, const Entry& e) { return t < e.start; });
        entries_.insert(at, std::move(entry));
    }

    // Moves all entries by the same amount, so their order holds and no sorting is needed.
    void Shift(double seconds) {
        for (Entry& e : entries_)
            e.start += seconds;
    }

protected:
    // Plays out the end of each cycle passed before showing the current one, so late callbacks are
    // not skipped by a long frame. With length 2, going from 1.8 in cycle 0 to 0.3 in cycle 1
    // moves the playhead to 2, 0 and 0.3 for Restart, and to 2 and then 1.7 for Yoyo.
    void Apply(int cycle, double cyclePos) override {
        const bool yoyo = loopType == LoopType::Yoyo;
        while (lastCycle_ < cycle) {
            // Odd yoyo cycles run backwards and so end at 0; the others end at length.
            Move(yoyo && lastCycle_ % 2 == 1 ? 0.0 : length);
            // A callback or a child's callback may have killed this sequence during the move.
            if (killed)
                return;
            ++lastCycle_;
            if (!yoyo)
                Move(0.0); // rewind, last first, for the next pass
            if (killed)
                return;
            // A new forward pass starts at 0 here, so callbacks placed at 0 must be able to fire
            // again. For Yoyo that is the case only before even cycles.
            if (!yoyo || lastCycle_ % 2 == 0)
                fromInclusive_ = true;
        }
        // Rewound by an enclosing sequence: positions follow, no cycle replay.
        lastCycle_ = std::min(lastCycle_, cycle);
        Move(yoyo && cycle % 2 == 1 ? length - cyclePos : cyclePos);
    }

private:
    // Moves the playhead, children in start order going forwards and in reverse going back.
    void Move(double to) {
        const double from = localPos_;
        if (to >= from) {
            // Taken and cleared at once, so a callback at the start position fires on the first
            // forward move and not again on the next.
            const bool inclusive = fromInclusive_;
            fromInclusive_ = false;
            for (size_t i = 0; i < entries_.size() && entries_[i].start <= to; ++i) {
                Entry& e = entries_[i];
                if (e.callback) {
                    // Normally the range is open at from and closed at to: a callback at 1.0 fires
                    // on the move from 0.9 to 1.0 and not on the one from 1.0 to 1.1.
                    if (e.start > from || (inclusive && e.start >= from))
                        e.callback();
                } else if (!e.tween->killed) {
                    // A child already passed is held at its end: starting at 1 with a span of 0.5,
                    // it gets 0.5 when the playhead is at 2.
                    const double local = std::clamp(to - e.start, 0.0, e.tween->Span());
                    // Skips children already in place. The started test is needed for a child
                    // whose local time is 0, equal to its initial elapsed, but which has yet to
                    // run.
                    if (local != e.tween->elapsed || !e.tween->started)
                        e.tween->Goto(local);
                }
                if (killed)
                    return;
            }
        } else {
            // Undoing in reverse lets the earliest of several tweens on the same value write last,
            // so its start value is what remains.
            for (size_t i = entries_.size(); i-- > 0;) {
                Entry& e = entries_[i];
                // Callbacks do not fire backwards, and a child that has not started has nothing to
                // undo.
                if (e.callback || e.tween->killed || !e.tween->started)
                    continue;
                const double local = std::clamp(to - e.start, 0.0, e.tween->Span());
                if (local != e.tween->elapsed)
                    e.tween->Goto(local);
                if (killed)
                    return;
            }
        }
        localPos_ = to;
    }

    std::vector<Entry> entries_; // by start time
    double localPos_ = 0.0;
    int lastCycle_ = 0;
    bool fromInclusive_ = true; // callbacks at the very start of a forward pass fire too
};

// Gives the sequence behind a handle while it can still be built, else null, so callers skip their
// change. The elapsed test also locks a sequence that is still in its delay and so not yet
// started.
SequenceTween* Editable(const Tween* t) {
    auto* s = dynamic_cast<SequenceTween*>(const_cast<Tween*>(t));
    if (s && (s->started || s->elapsed > 0.0)) {
        Log::Warning("A sequence cannot change once it has started");
        return nullptr;
    }
    return s;
}

} // namespace

Sequence Sequence::Create() {
    return Sequence(TweenManager::AddToCurrent(std::make_unique<SequenceTween>()));
}

// Places the child at the current end and extends the length by its span, delay and loops
// included: with length 2 and a span of 0.5, the child starts at 2 and the length becomes 2.5. If
// adoption is refused nothing changes.
Sequence Sequence::Append(TweenHandle tween) const {
    SequenceTween* s = Editable(Get());
    Tween* child = tween.Get();
    // Get returns null without a current manager, so a non-null s means Current() can be
    // dereferenced.
    if (s && child && TweenManager::Current()->Adopt(*s, *child)) {
        s->lastStart = s->length;
        s->Add({s->length, child, {}});
        s->length += child->Span();
    }
    return *this;
}

Sequence Sequence::Join(TweenHandle tween) const {
    SequenceTween* s = Editable(Get());
    Tween* child = tween.Get();
    if (s && child && TweenManager::Current()->Adopt(*s, *child)) {
        s->Add({s->lastStart, child, {}});
        // Grows only if the child ends later than all else: from lastStart 2 and length 2.5, a
        // span of 1 gives 3, a span of 0.2 leaves 2.5.
        s->length = std::max(s->length, s->lastStart + child->Span());
    }
    return *this;
}

// A negative time counts as 0. The inserted tween becomes the one a following Join lines up with.
Sequence Sequence::Insert(float atTime, TweenHandle tween) const {
    SequenceTween* s = Editable(Get());
    Tween* child = tween.Get();
    if (s && child && TweenManager::Current()->Adopt(*s, *child)) {
        s->lastStart = std::max(static_cast<double>(atTime), 0.0);
        s->Add({s->lastStart, child, {}});
        s->length = std::max(s->length, s->lastStart + child->Span());
    }
    return *this;
}

// Adds no entry, only length, so the playhead runs through empty time. Negative seconds count as
// 0.
Sequence Sequence::AppendInterval(float seconds) const {
    if (SequenceTween* s = Editable(Get())) {
        s->lastStart = s->length;
        s->length += std::max(seconds, 0.0f);
    }
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
    if (SequenceTween* s = Editable(Get()); s && seconds > 0.0f) {
        s->Shift(seconds);
        // Moved along with the entries, so a following Join still lines up with the same item.
        s->lastStart += seconds;
        s->length += seconds;
    }
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    // An empty callback is refused because Move would take its entry for a tween and dereference
    // null.
    if (SequenceTween* s = Editable(Get()); s && callback) {
        s->lastStart = s->length;
        s->Add({s->length, nullptr, std::move(callback)});
    }
    return *this;
}

Sequence Sequence::InsertCallback(float atTime, std::function<void()> callback) const {
    if (SequenceTween* s = Editable(Get()); s && callback) {
        s->lastStart = std::max(static_cast<double>(atTime), 0.0);
        s->Add({s->lastStart, nullptr, std::move(callback)});
        // A time beyond the end stretches the sequence so that the playhead gets there.
        s->length = std::max(s->length, s->lastStart);
    }
    return *this;
}

// The base setters return a plain TweenHandle copy of this handle; wrapping it again names the
// same sequence. They bypass Editable, so they also act on a sequence that has started.
Sequence Sequence::SetDelay(float seconds) const {
    return Sequence(TweenHandle::SetDelay(seconds));
}
Sequence Sequence::SetLoops(int count, LoopType type) const {
    return Sequence(TweenHandle::SetLoops(count, type));
}
Sequence Sequence::SetUpdate(bool unscaledTime) const {
    return Sequence(TweenHandle::SetUpdate(unscaledTime));
}
Sequence Sequence::SetId(std::string id) const {
    return Sequence(TweenHandle::SetId(std::move(id)));
}
Sequence Sequence::SetTarget(Object* target) const {
    return Sequence(TweenHandle::SetTarget(target));
}
Sequence Sequence::OnStart(std::function<void()> cb) const {
    return Sequence(TweenHandle::OnStart(std::move(cb)));
}
Sequence Sequence::OnUpdate(std::function<void()> cb) const {
    return Sequence(TweenHandle::OnUpdate(std::move(cb)));
}
Sequence Sequence::OnStepComplete(std::function<void()> cb) const {
    return Sequence(TweenHandle::OnStepComplete(std::move(cb)));
}
Sequence Sequence::OnComplete(std::function<void()> cb) const {
    return Sequence(TweenHandle::OnComplete(std::move(cb)));
}
Sequence Sequence::OnKill(std::function<void()> cb) const {
    return Sequence(TweenHandle::OnKill(std::move(cb)));
}

} // namespace engine
