/*
 * Steps a Clock by hand and checks the scaled game time, the unscaled real time and the calendar
 * date it derives from them. BeginFrame takes a game step and a real step, both as durations in
 * seconds. The game step is multiplied by the time scale, while the real step moves
 * realtimeSinceStartup and Now. Time is a static front for one shared Clock, so the test that uses
 * it resets that clock before and after.
 */
#include "engine/base/Clock.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A typo in a test date makes value() throw, which fails the test at once.
DateTime At(const char* text) {
    return DateTime::ParseIso(text).value();
}

DateTime FixedWallClock() {
    return DateTime{2031, 5, 6, 7, 8, 9};
}

TEST(ClockTest, BeginFrameAccumulatesTimeAndFrames) {
    Clock clock;
    EXPECT_EQ(clock.frameCount(), 0);
    EXPECT_EQ(clock.time(), 0.0f);
    const double steps[] = {0.1, 0.25, 0.016, 0.5};
    double total = 0;
    for (double dt : steps) {
        // The real step is twice the game step so that the two totals can't be mixed up: 0.866
        // against 1.732 after four frames.
        clock.BeginFrame(dt, dt * 2);
        total += dt;
        EXPECT_FLOAT_EQ(clock.deltaTime(), static_cast<float>(dt));
    }
    EXPECT_EQ(clock.frameCount(), 4);
    EXPECT_DOUBLE_EQ(clock.timeAsDouble(), total);
    EXPECT_FLOAT_EQ(clock.time(), static_cast<float>(total));
    EXPECT_DOUBLE_EQ(clock.realtimeSinceStartup(), total * 2);
}

TEST(ClockTest, TimeScaleAppliesToGameTimeOnly) {
    Clock clock;
    clock.SetTimeScale(0.5f);
    clock.BeginFrame(0.2, 0.2);
    EXPECT_FLOAT_EQ(clock.deltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), 0.2f);
    EXPECT_DOUBLE_EQ(clock.timeAsDouble(), 0.1);
    EXPECT_DOUBLE_EQ(clock.realtimeSinceStartup(), 0.2);

    clock.SetTimeScale(3.0f);
    clock.BeginFrame(0.1, 0.1);
    EXPECT_FLOAT_EQ(clock.deltaTime(), 0.3f);
    EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), 0.1f);
    // The new scale applies from this frame on and leaves earlier time alone: 0.1 + 0.1 * 3 = 0.4.
    EXPECT_NEAR(clock.timeAsDouble(), 0.4, 1e-9);

    // Paused (and negative scales clamp to paused): frames still count.
    clock.SetTimeScale(-2.0f);
    EXPECT_EQ(clock.timeScale(), 0.0f);
    clock.BeginFrame(0.5, 0.5);
    EXPECT_EQ(clock.deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), 0.5f);
    EXPECT_NEAR(clock.timeAsDouble(), 0.4, 1e-9);
    // Real time ignores both scaling and pause: 0.2 + 0.1 + 0.5 = 0.8.
    EXPECT_DOUBLE_EQ(clock.realtimeSinceStartup(), 0.8);
    EXPECT_EQ(clock.frameCount(), 3);
}

TEST(ClockTest, SetNowAdvancesWithRealTimeNotGameTime) {
    Clock clock;
    clock.BeginFrame(1.0, 10.0); // real time before SetNow must not count
    clock.SetNow(At("2024-12-31T23:59:00"));
    EXPECT_EQ(clock.Now().ToIsoString(), "2024-12-31T23:59:00");

    clock.SetTimeScale(0.0f);
    clock.BeginFrame(0.5, 30.0);
    clock.BeginFrame(0.5, 45.5);
    // The real steps add up to 75.5 seconds after 23:59:00, and the half second is dropped. The
    // game is paused here, so scaled time would have left the date unchanged.
    EXPECT_EQ(clock.Now().ToIsoString(), "2025-01-01T00:00:15");

    clock.SetNow(At("2020-02-28T23:59:59"));
    clock.BeginFrame(1.0, 1.0);
    EXPECT_EQ(clock.Now().ToIsoString(), "2020-02-29T00:00:00");
}

TEST(ClockTest, WallClockSourceUsedUntilSetNow) {
    Clock clock;
    DateTime start = clock.Now();
    clock.BeginFrame(0.0, 60.0);
    // No minute passes on the machine, so the difference has to come from the real step given to
    // BeginFrame.
    EXPECT_EQ(clock.Now().ToSeconds() - start.ToSeconds(), 60);

    clock.SetWallClockSource(&FixedWallClock);
    // The 60 seconds counted before the switch are not added to the new source's date.
    EXPECT_EQ(clock.Now().ToIsoString(), "2031-05-06T07:08:09");
    // From here the set date wins over the installed source.
    clock.SetNow(At("2024-01-01T00:00:00"));
    clock.BeginFrame(0.0, 2.0);
    EXPECT_EQ(clock.Now().ToIsoString(), "2024-01-01T00:00:02");
}

TEST(ClockTest, ResetStartsOver) {
    Clock clock;
    clock.SetTimeScale(2.0f);
    clock.SetNow(At("2024-01-01T00:00:00"));
    clock.BeginFrame(1.0, 1.0);
    clock.Reset();
    EXPECT_EQ(clock.frameCount(), 0);
    EXPECT_EQ(clock.timeAsDouble(), 0.0);
    EXPECT_EQ(clock.realtimeSinceStartup(), 0.0);
    EXPECT_EQ(clock.timeScale(), 1.0f);
    // Reset also forgets the date from SetNow.
    EXPECT_NE(clock.Now().ToIsoString(), "2024-01-01T00:00:00");
}

TEST(ClockTest, TimeReadsTheSharedClock) {
    Clock& shared = Time::clock();
    // The shared clock outlives a single test, so clear whatever an earlier one left in it.
    shared.Reset();
    shared.SetTimeScale(0.5f);
    shared.BeginFrame(0.2, 0.25);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.2f);
    EXPECT_FLOAT_EQ(Time::time(), 0.1f);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 0.25);
    EXPECT_EQ(Time::frameCount(), 1);
    shared.SetNow(At("2024-05-05T05:05:05"));
    EXPECT_EQ(Time::Now().ToIsoString(), "2024-05-05T05:05:05");
    shared.Reset();
}

} // namespace
} // namespace engine
