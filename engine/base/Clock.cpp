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
    if (setNow_)
        return setNow_->AddSeconds(realTime_ - setAtRealTime_);
    if (wallClock_)
        return wallClock_();
    return DateTime{2026, 1, 1, 12, 0, 0}.AddSeconds(realTime_);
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
