/*
 * Plays position moves on real tweens with a hand-driven clock and counts the steps and the moment
 * of the impact sound. A LerpFunction holds the easing, the progress made per step and whether the
 * sound is due. RunMove turns one into plain counts, which the tests compare with the arithmetic
 * of the step size. The clock is shared by the whole process, so it is reset before and after use.
 */
#include "game/core/util/LerpFunction.h"

#include "engine/anim/TweenManager.h"
#include "engine/base/Clock.h"

#include <gtest/gtest.h>

namespace wobo {
namespace {

// Plays a move to its end on the engine's tweens, a frame at a time; gives the steps it took after
// showing its start and the step at which the sound played (0: never).
struct MoveRun {
    int steps = 0;
    int soundAt = 0;
    int sounds = 0;
};
MoveRun RunMove(const LerpFunction& f) {
    engine::Clock& clock = engine::Time::clock();
    clock.Reset();
    engine::TweenManager tweens;
    MoveRun run;
    // Showing the start position raises this to 0, so from then on it equals the number of steps
    // taken.
    int shown = -1;
    engine::Vector3 at;
    engine::TweenHandle move = f.Play(
        {0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 0.0f},
        [&](engine::Vector3 p) {
            at = p;
            ++shown;
        },
        [&] {
            ++run.sounds;
            run.soundAt = shown;
        });
    // The frame limit ends the loop if a move never finishes.
    for (int frame = 0; move.IsActive() && frame < 10000; ++frame) {
        clock.BeginFrame(0.02, 0.02);
        tweens.Step();
    }
    run.steps = shown;
    EXPECT_EQ(at, (engine::Vector3{1.0f, 2.0f, 0.0f})) << "a move ends exactly on its end point";
    clock.Reset();
    return run;
}

TEST(LerpFunctionTest, GroundHitDropTakes34StepsWithTheSoundOnceAtTheThirteenth) {
    LerpFunction drop = LerpFunction::GetGroundHitFunction();
    EXPECT_EQ(drop.function, engine::EasingFunction::easeOutBounce);
    EXPECT_FALSE(drop.wait.has_value());
    EXPECT_FALSE(drop.OnFinish);

    MoveRun run = RunMove(drop);
    EXPECT_EQ(run.steps, 34);
    EXPECT_EQ(run.sounds, 1);
    // Finishing in 34 steps puts the step size between 1/34 and 1/33. Step 12 is then still below
    // 12/33, which is 4/11, and step 13 is past it with at least 13/34, about 0.38.
    EXPECT_EQ(run.soundAt, 13);
}

TEST(LerpFunctionTest, ThePlainFactoryNeverPlaysTheSound) {
    LerpFunction f = LerpFunction::GetLerpFunction(engine::EasingFunction::easeInQuad, 0.1f, 0.2f);
    EXPECT_EQ(f.wait, 0.2f);
    EXPECT_FALSE(f.playGroundHitSound);
    MoveRun run = RunMove(f);
    EXPECT_EQ(run.sounds, 0);
    EXPECT_EQ(run.steps, 10);
}

// The sound waits for the progress to pass 4/11, not to reach it.
TEST(LerpFunctionTest, TheSoundIsDueOnlyPastTheFirstImpact) {
    LerpFunction f = LerpFunction::GetGroundHitFunction();
    // The first step lands exactly on the threshold and stays silent; the second, at 8/11, is past
    // it.
    f.step = LerpFunction::kGroundHitProgress;
    MoveRun run = RunMove(f);
    EXPECT_EQ(run.sounds, 1);
    EXPECT_EQ(run.soundAt, 2);
}

TEST(LerpFunctionTest, EvaluateEasesEachAxisAndClampsTheProgress) {
    LerpFunction f = LerpFunction::GetLerpFunction(engine::EasingFunction::easeInQuad, 0.1f);
    engine::Vector3 start{0.0f, 10.0f, -2.0f};
    engine::Vector3 end{4.0f, 0.0f, 2.0f};
    // Easing turns 0.5 into 0.25, so y goes a quarter of the way from 10 to 0 and gives 7.5.
    engine::Vector3 half = f.Evaluate(start, end, 0.5f);
    EXPECT_FLOAT_EQ(half.x, 1.0f);
    EXPECT_FLOAT_EQ(half.y, 7.5f);
    EXPECT_FLOAT_EQ(half.z, -1.0f);
    EXPECT_EQ(f.Evaluate(start, end, 1.5f), end);
    EXPECT_EQ(f.Evaluate(start, end, -0.5f), start);
}

TEST(LerpFunctionTest, TheDefaultMoveStepsFiveFrameTimes) {
    engine::Clock& clock = engine::Time::clock();
    clock.Reset();
    // The factory takes its step from the current frame time, so the frame has to begin first: 5 x
    // 0.02 = 0.1.
    clock.BeginFrame(0.02, 0.02);
    LerpFunction f = LerpFunction::GetDefaultLerpFunction();
    EXPECT_FLOAT_EQ(f.step, 0.1f);
    EXPECT_EQ(f.function, engine::EasingFunction::linear);
    EXPECT_FALSE(f.playGroundHitSound);
    clock.Reset();
}

} // namespace
} // namespace wobo
