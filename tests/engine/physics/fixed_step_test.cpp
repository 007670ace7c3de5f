/*
 * Checks how frame time turns into fixed steps, who hears them, and which physics world queries go
 * to. Advance adds the frame's time to a remainder kept between calls, runs the whole steps that
 * fit, calls the listeners once for each and returns the count. The last test needs every earlier
 * world to be gone.
 */
#include "engine/base/Log.h"
#include "engine/base/Precondition.h"
#include "engine/object/ObjectWorld.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

TEST(FixedStep, RunsAsManyStepsAsTheAccumulatedTimeHolds) {
    struct Case {
        const char* what;
        float fixedDeltaTime;
        std::vector<double> frames;
        std::vector<int> steps; // per frame
    };
    // In the sixtieths case 0.0167 is short of a step; the second frame makes 0.0333, which gives
    // one step and carries 0.0133. A stall is cut to 0.3333, which holds 16 steps and leaves
    // 0.0133, so the next 0.02 gives one more.
    const std::vector<Case> cases = {
        {"five steps in a tenth", 0.02f, {0.1}, {5}},
        {"sixtieths carry the remainder",
         0.02f,
         {1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0},
         {0, 1, 1, 1, 1, 1}},
        {"a step per frame despite float rounding", 1 / 60.0f, {1 / 60.0, 1 / 60.0, 1 / 60.0}, {1, 1, 1}},
        {"exact multiples", 0.02f, {0.04, 0.06}, {2, 3}},
        {"a stall counts as a third of a second", 0.02f, {5.0, 0.02}, {16, 1}},
        {"no time, no steps", 0.02f, {0.0, -1.0, std::nan("")}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // A new world for each case, so no remainder carries over from the one before.
        PhysicsWorld physics;
        physics.fixedDeltaTime = c.fixedDeltaTime;
        std::vector<int> steps;
        for (double frame : c.frames)
            steps.push_back(physics.Advance(frame));
        EXPECT_EQ(steps, c.steps) << c.what;
    }
}

struct Stepper : Component {
    std::vector<float> seen;
};

TEST(FixedStep, ListenersHearEachStepUntilTheirOwnerIsFreed) {
    ObjectWorld world;
    PhysicsWorld physics;
    auto* kept = GameObject::Create("Kept")->AddComponent<Stepper>();
    auto* freed = GameObject::Create("Freed")->AddComponent<Stepper>();
    auto* removed = GameObject::Create("Removed")->AddComponent<Stepper>();
    physics.AddFixedStepListener(kept, [kept](float dt) { kept->seen.push_back(dt); });
    physics.AddFixedStepListener(freed, [freed](float dt) { freed->seen.push_back(dt); });
    const EventToken token =
        physics.AddFixedStepListener(removed, [removed](float dt) { removed->seen.push_back(dt); });

    // 0.05 holds two steps of 0.02 and leaves 0.01.
    EXPECT_EQ(physics.Advance(0.05), 2);
    EXPECT_EQ(kept->seen, (std::vector<float>{0.02f, 0.02f}));
    EXPECT_EQ(freed->seen.size(), 2u);

    physics.RemoveFixedStepListener(token);
    Destroy(freed->gameObject());
    // Destroyed objects are freed in this phase, so it has to run before the listeners are
    // counted. Of three, one was removed by its token and one went with its owner.
    world.EndOfFramePhase();
    EXPECT_EQ(physics.fixedStepListenerCount(), 1);
    EXPECT_EQ(physics.Advance(0.05), 3); // 0.01 was carried over
    EXPECT_EQ(kept->seen.size(), 5u);
    EXPECT_EQ(removed->seen.size(), 2u);
}

TEST(FixedStep, TheLastWorldMadeIsCurrentUntilItGoes) {
    PhysicsWorld outer;
    EXPECT_EQ(PhysicsWorld::Current(), &outer);
    {
        PhysicsWorld inner;
        EXPECT_EQ(PhysicsWorld::Current(), &inner);
    }
    EXPECT_EQ(PhysicsWorld::Current(), &outer);
}

// With no engine there is no physics world: a query then is a coding mistake, refused and logged.
TEST(FixedStep, AQueryWithoutAWorldIsARefusedPrecondition) {
    ASSERT_EQ(PhysicsWorld::Current(), nullptr);
    if constexpr (kFatalPreconditions) {
        // This style runs the test binary afresh for the dying child instead of carrying on from a
        // bare fork.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_DEATH(Physics2D::OverlapPoint({0.0f, 0.0f}), "Precondition failed: a physics world");
    } else {
        LogCapture capture;
        EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
        EXPECT_TRUE(Physics2D::RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f}, 5.0f).empty());
        // One error for each of the two refused queries, which otherwise return empty results.
        EXPECT_EQ(capture.Count(LogLevel::Error), 2);
    }
}

} // namespace
} // namespace engine
