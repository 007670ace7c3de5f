#pragma once

#include "engine/base/DateTime.h"

#include <cstdint>
#include <optional>

namespace engine {

// The engine's one clock. Backends advance it once per frame; nothing else in the
// engine or the game reads the wall clock.
class Clock {
public:
    // Starts a new frame: dt of game time (scaled by timeScale) and realDt of real time.
    void BeginFrame(double dt, double realDt);

    float deltaTime() const { return static_cast<float>(deltaTime_); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
    float time() const { return static_cast<float>(time_); }
    double timeAsDouble() const { return time_; }
    double realtimeSinceStartup() const { return realTime_; }
    int frameCount() const { return frameCount_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }

    // Local date-time: the value last set, advanced by real time since; or, when never
    // set, what the platform's wall-clock source says (the window backend installs one).
    DateTime Now() const;
    void SetNow(DateTime now);
    using WallClockSource = DateTime (*)();
    void SetWallClockSource(WallClockSource source) { wallClock_ = source; }

    void Reset();

private:
    double deltaTime_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    double time_ = 0.0;
    double realTime_ = 0.0;
    int frameCount_ = 0;
    float timeScale_ = 1.0f;
    std::optional<DateTime> setNow_;
    double setAtRealTime_ = 0.0;
    WallClockSource wallClock_ = nullptr;
};

// Read access for game code, as `Time::deltaTime()` and the like.
class Time {
public:
    static Clock& clock();
    static float deltaTime() { return clock().deltaTime(); }
    static float unscaledDeltaTime() { return clock().unscaledDeltaTime(); }
    static float time() { return clock().time(); }
    static double realtimeSinceStartup() { return clock().realtimeSinceStartup(); }
    static int frameCount() { return clock().frameCount(); }
    static DateTime Now() { return clock().Now(); }
};

} // namespace engine
