#pragma once

#include "engine/base/Clock.h"
#include "engine/object/ObjectWorld.h"
#include "engine/routine/RoutineRunner.h"

#include <gtest/gtest.h>

namespace engine {

// A fresh world, runner and clock per test, stepped in the main loop's order.
class WorldTest : public ::testing::Test {
protected:
    WorldTest() { Time::clock().Reset(); }
    ~WorldTest() override { Time::clock().Reset(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Time::clock().BeginFrame(1.0 / 60, 1.0 / 60);
            world.UpdatePhase();
            runner.StepFrame();
            world.LateUpdatePhase();
            runner.StepEndOfFrame();
            world.EndOfFramePhase();
        }
    }

    ObjectWorld world;
    RoutineRunner runner;
};

} // namespace engine
