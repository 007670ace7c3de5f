#pragma once

#include "engine/anim/TweenManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/object/ObjectWorld.h"
#include "engine/routine/RoutineRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {

// A fresh world, runner, tween manager and clock per test, stepped as the main loop does:
// the Update phase, then tweens, then routines and the end of the frame.
class AnimTest : public ::testing::Test {
protected:
    AnimTest() {
        Time::clock().Reset();
        Random::Shared().Seed(1);
    }
    ~AnimTest() override { Time::clock().Reset(); }

    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Time::clock().BeginFrame(1.0 / 60, 1.0 / 60);
            world.UpdatePhase();
            tweens.Step();
            runner.StepFrame();
            world.LateUpdatePhase();
            runner.StepEndOfFrame();
            world.EndOfFramePhase();
        }
    }
    int frame() const { return Time::frameCount(); }

    // Frames stepped until the tween ends (at most limit).
    int FramesUntilDone(TweenHandle handle, int limit = 1000) {
        int n = 0;
        for (; handle.IsActive() && n < limit; ++n)
            Frame();
        return n;
    }

    // "what@frame" lines, so order and timing are checked together.
    void Note(const std::string& what) { journal.push_back(what + "@" + std::to_string(frame())); }

    ObjectWorld world;
    RoutineRunner runner;
    TweenManager tweens;
    std::vector<std::string> journal;
};

} // namespace engine
