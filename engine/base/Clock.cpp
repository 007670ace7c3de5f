#include "engine/base/Clock.h"

namespace engine {

void Clock::BeginFrame(double dt, double realDt) {
    unscaledDeltaTime_ = dt;
    deltaTime_ = dt * timeScale_;
    time_ += deltaTime_;
    realTime_ += realDt;
    ++frameCount_;
}

DateTime Clock::Now() const {
    // Frame times of 1/60 s add up to a hair under whole seconds; don't lose the second.
    constexpr double kSlack = 1e-6;
    if (setNow_)
        return setNow_->AddSeconds(realTime_ - setAtRealTime_ + kSlack);
    if (wallClock_)
        return wallClock_();
    return DateTime{2026, 1, 1, 12, 0, 0}.AddSeconds(realTime_ + kSlack);
}

void Clock::SetNow(DateTime now) {
    setNow_ = now;
    setAtRealTime_ = realTime_;
}

void Clock::Reset() { *this = Clock{}; }

Clock& Time::clock() {
    static Clock clock;
    return clock;
}

} // namespace engine
