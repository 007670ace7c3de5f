/*
 * Moves a tween along its timeline of delay and cycles. Goto turns a time into a cycle and a
 * position within it, has the subclass capture its start and show the point, then fires callbacks
 * and counts cycles. Finish jumps to the end, or closes the cycle under way when the tween is
 * endless. Callbacks may mark the tween killed, so that flag is tested again before work goes on
 * after them.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr int kEndless = std::numeric_limits<int>::max();

// How many cycles the timeline holds; zero-length tweens have one whatever their loops say.
int CycleCount(const Tween& t) {
    if (t.CycleDuration() <= 0.0)
        return 1;
    if (t.infinite())
        return kEndless;
    return std::max(t.loops, 1);
}
} // namespace

// With a delay of 0.5, a duration of 1 and 3 loops this is 3.5. A zero-length tween spans its
// delay alone, even when set to loop forever.
double Tween::Span() const {
    const double len = CycleDuration();
    if (len <= 0.0)
        return delay;
    if (infinite())
        return std::numeric_limits<double>::infinity();
    return delay + len * std::max(loops, 1);
}

float Tween::EasedProgress(int cycle, double cyclePos) const {
    const double len = CycleDuration();
    float p = len > 0.0 ? static_cast<float>(cyclePos / len) : 1.0f;
    // Mirrored before easing, so a backward cycle retraces the forward curve instead of easing
    // afresh.
    if (loopType == LoopType::Yoyo && cycle % 2 == 1)
        p = 1.0f - p;
    p = std::clamp(p, 0.0f, 1.0f);
    if (easeCurve)
        return easeCurve->Evaluate(p);
    return Evaluate(ease, p);
}

void Tween::Goto(double time) {
    if (killed)
        return;
    if (TargetLost()) {
        killed = true;
        return;
    }
    const double span = Span();
    const double from = elapsed;
    time = std::max(time, 0.0);
    // Snapping to span makes the exact time == span tests below reliable.
    if (time >= span - kTimeEpsilon)
        time = span;
    elapsed = time;

    const double pos = time - delay;
    if (pos < 0.0) {
        // Rewound into the delay by a looping sequence: show the start again.
        if (started && time < from)
            Apply(0, 0.0);
        return;
    }
    if (!started) {
        started = true;
        Startup();
        if (onStart)
            onStart();
        if (killed)
            return;
    }

    const int cycles = CycleCount(*this);
    const double len = CycleDuration();
    int cycle = 0;
    double cyclePos = 0.0;
    // The end belongs to the last cycle: three cycles of 1 s at time 3 give cycle 2 at position 1,
    // not cycle 3 at 0.
    if (len <= 0.0 || time == span) {
        cycle = cycles - 1;
        cyclePos = std::max(len, 0.0);
    } else {
        // The cap keeps the cast to int below in range on endless tweens.
        double c = std::min(pos / len, 1e9);
        const double nearest = std::round(c);
        // With len 1 and pos 0.999995 the gap is under the epsilon, so this becomes cycle 1 at
        // position 0.
        if (std::fabs(c - nearest) * len < kTimeEpsilon)
            c = nearest; // a boundary belongs to the start of the next cycle
        cycle = static_cast<int>(std::floor(c));
        cyclePos = (c - cycle) * len;
        if (cycle >= cycles) {
            cycle = cycles - 1;
            cyclePos = len;
        }
    }

    Apply(cycle, cyclePos);
    if (killed)
        return;
    if (onUpdate)
        onUpdate();
    if (killed)
        return;

    const int done = time == span ? cycles : cycle;
    // Going back lowers the count and clears completed, so step and completion callbacks can fire
    // again on the next pass forwards.
    if (time < from) {
        completedCycles = std::min(completedCycles, done);
        completed = false;
        return;
    }
    // One call for each cycle passed: a step from 0.5 to 2.5 with cycles of 1 s fires twice,
    // though Apply ran once.
    while (completedCycles < done) {
        ++completedCycles;
        if (onStepComplete)
            onStepComplete();
        if (killed)
            return;
    }
    if (time == span && !completed) {
        completed = true;
        if (onComplete)
            onComplete();
    }
}

void Tween::Finish() {
    if (killed || completed)
        return;
    const double len = CycleDuration();
    if (!infinite() || len <= 0.0) {
        Goto(Span());
        return;
    }
    // Runs Startup and onStart first, since Apply needs the start values.
    if (!started)
        Goto(delay);
    if (killed)
        return;
    // Endless: end the cycle under way, showing its end rather than the next one's start.
    const double pos = std::max(elapsed - delay, 0.0);
    const int cycle = static_cast<int>(std::min(std::floor(pos / len + kTimeEpsilon / len), 1e9));
    // Set directly, because Goto would take this boundary as the start of the next cycle. With no
    // delay, len 2 and elapsed 3.2, cycle is 1, elapsed becomes 4 and completedCycles 2.
    elapsed = delay + (cycle + 1) * len;
    Apply(cycle, len);
    if (killed)
        return;
    if (onUpdate)
        onUpdate();
    if (killed)
        return;
    completedCycles = cycle + 1;
    if (onStepComplete)
        onStepComplete();
    if (killed)
        return;
    completed = true;
    if (onComplete)
        onComplete();
}

} // namespace engine
