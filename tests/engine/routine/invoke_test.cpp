/*
 * Checks delayed and repeating calls made through a component: when they come, how they are
 * cancelled, and that they end with their owner. A test schedules a lambda on a Caller, steps the
 * world a number of frames and counts the calls. The frame counts rest on 60 steps to a second of
 * game time.
 */
#include "engine/base/Log.h"
#include "engine/object/ObjectWorld.h"
#include "tests/engine/object/WorldTest.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

// A component that does nothing but count, so that a lambda holding a pointer to it can record its
// calls.
struct Caller : Component {
    int calls = 0;
    int lastFrame = -1;
    void Hit() {
        ++calls;
        lastFrame = Time::frameCount();
    }
};

class InvokeTest : public WorldTest {
protected:
    Caller* Make() { return GameObject::Create("Caller")->AddComponent<Caller>(); }
};

TEST_F(InvokeTest, InvokeCallsOnceAfterTheDelay) {
    Caller* c = Make();
    c->Invoke([c] { c->Hit(); }, 0.5f);
    EXPECT_TRUE(c->IsInvoking());
    // Half a second is 30 frames. Checking after 29 and again after 31 leaves room for the
    // rounding of summed frame times.
    Step(29);
    EXPECT_EQ(c->calls, 0);
    Step(2);
    EXPECT_EQ(c->calls, 1);
    Step(60);
    EXPECT_EQ(c->calls, 1);
    EXPECT_FALSE(c->IsInvoking());
}

// Repeats keep to their schedule: a late frame does not push every later call back.
TEST_F(InvokeTest, InvokeRepeatingKeepsItsSchedule) {
    // The bounds are for the number of calls made within the given frames; they differ by one
    // where rounding may move a call over the end.
    struct Case {
        const char* name;
        float delay;
        float interval;
        int frames;
        int atLeast;
        int atMost;
    };
    // In the first case 125 frames are 2.08 seconds, which hold the calls at 0.5, 0.75 and so on
    // to 2.0, seven in all. In the last, 2 seconds hold 114 intervals of 0.0175 and perhaps the
    // call at zero. Counting each interval from the frame that made the last call would take two
    // frames every time and give only about 60.
    const Case cases[] = {
        {"quarter seconds after a delay", 0.5f, 0.25f, 125, 7, 7},
        {"every frame", 0.0f, 0.0f, 10, 10, 10},
        {"interval not a whole number of frames", 0.0f, 0.02f, 60, 50, 51},
        {"interval just over a frame", 0.0f, 0.0175f, 120, 114, 115},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Time::clock().Reset();
        Caller* c = Make();
        c->InvokeRepeating([c] { c->Hit(); }, k.delay, k.interval);
        Step(k.frames);
        EXPECT_GE(c->calls, k.atLeast);
        EXPECT_LE(c->calls, k.atMost);
        // Also keeps this case's caller quiet while the later cases run, since it is not
        // destroyed.
        c->CancelInvoke();
        EXPECT_FALSE(c->IsInvoking());
        const int calls = c->calls;
        Step(30);
        EXPECT_EQ(c->calls, calls);
    }
}

TEST_F(InvokeTest, CancelInvokeByIdLeavesTheOthers) {
    Caller* c = Make();
    // The two calls add 1 and 10, so the total tells which of them ran: 10 means only the second.
    uint64_t first = c->Invoke([c] { c->calls += 1; }, 0.1f);
    c->Invoke([c] { c->calls += 10; }, 0.1f);
    c->CancelInvoke(first);
    EXPECT_TRUE(c->IsInvoking());
    Step(10);
    EXPECT_EQ(c->calls, 10);
}

TEST_F(InvokeTest, RepeatingCallCanCancelItself) {
    Caller* c = Make();
    // Captured by reference because the id is known only once InvokeRepeating has returned; the
    // first call comes in a later step, when it has been filled in.
    uint64_t id = 0;
    id = c->InvokeRepeating(
        [c, &id] {
            c->Hit();
            if (c->calls == 3)
                c->CancelInvoke(id);
        },
        0.0f, 0.0f);
    Step(10);
    EXPECT_EQ(c->calls, 3);
}

TEST_F(InvokeTest, InvokesEndWithTheirComponent) {
    // Counted in a local variable, since the caller may be freed before the count is read.
    int calls = 0;
    for (bool wholeObject : {false, true}) {
        SCOPED_TRACE(wholeObject);
        Caller* c = Make();
        c->Invoke([&calls] { ++calls; }, 0.0f);
        c->InvokeRepeating([c] { c->Hit(); }, 0.0f, 0.0f); // would touch freed memory
        if (wholeObject)
            Destroy(c->gameObject());
        else
            Destroy(c);
        Step(5);
        EXPECT_EQ(calls, 0);
    }
}

TEST_F(InvokeTest, ThrowingCallIsLoggedAndTheOthersStillRun) {
    LogCapture capture;
    Caller* c = Make();
    c->InvokeRepeating([] { throw std::runtime_error("bad call"); }, 0.0f, 0.0f);
    c->InvokeRepeating([c] { c->Hit(); }, 0.0f, 0.0f);
    EXPECT_NO_THROW(Step(3));
    EXPECT_EQ(c->calls, 3);
    // One error for each of the three steps: throwing does not end a repeating call.
    EXPECT_EQ(capture.Count(LogLevel::Error), 3);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "bad call"));
}

TEST_F(InvokeTest, InvokeFollowsGameTime) {
    Caller* c = Make();
    Time::clock().SetTimeScale(0.0f);
    c->Invoke([c] { c->Hit(); }, 0.1f);
    Step(30);
    EXPECT_EQ(c->calls, 0);
    Time::clock().SetTimeScale(1.0f);
    // 0.1 seconds is 6 frames, plus one for rounding. The 30 frames at time scale 0 counted for
    // nothing.
    Step(7);
    EXPECT_EQ(c->calls, 1);
}

} // namespace
} // namespace engine
