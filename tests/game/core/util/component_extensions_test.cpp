/*
 * Runs the delayed-call helpers on a headless engine, stepping frames by hand and counting what
 * the callbacks did. A call belongs to the host component it was started on and ends with it.
 * Callbacks capture test locals by reference, so each test has to finish or stop its calls while
 * those locals exist. The "Times: " lines in the log show the rounds of a repeated call.
 */
#include "game/core/util/ComponentExtensions.h"

#include "engine/base/Clock.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wobo {
namespace {

struct Host : engine::Component {};

class ComponentExtensionsTest : public engine::test::HeadlessEngine {
protected:
    void SetUp() override {
        HeadlessEngine::SetUp();
        host = engine::GameObject::Create("Host")->AddComponent<Host>();
    }
    // Picks out the round messages by their prefix, in log order, so other log lines cannot upset
    // the comparison.
    std::vector<std::string> TimesLines() const {
        std::vector<std::string> lines;
        for (const auto& e : log.entries())
            if (e.message.rfind("Times: ", 0) == 0)
                lines.push_back(e.message);
        return lines;
    }
    Host* host = nullptr;
};

// A count of n runs the action n + 1 times, one delay apart, each round logging its count.
TEST_F(ComponentExtensionsTest, InvokeContinuousRunsCountPlusOneTimes) {
    struct Case {
        int times;
        int runs;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {0, 1, {"Times: 0"}},
        {1, 2, {"Times: 1", "Times: 0"}},
        {2, 3, {"Times: 2", "Times: 1", "Times: 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.times);
        log.Clear();
        // The action keeps a reference to this vector, so the series has to run out before the
        // iteration ends.
        std::vector<int> frames;
        ComponentExtensions::InvokeContinuous(
            host, [&frames] { frames.push_back(engine::Time::frameCount()); }, 0.5f, c.times);
        // A delay of 0.5 s is about 30 frames, so a count of 2 needs some 90 of the 300 frames
        // stepped here. The surplus would expose a round too many.
        Step(60 * (c.times + 3));
        ASSERT_EQ(static_cast<int>(frames.size()), c.runs);
        EXPECT_EQ(TimesLines(), c.lines);
        for (size_t i = 1; i < frames.size(); ++i)
            EXPECT_NEAR(frames[i] - frames[i - 1], 30, 1);
    }
}

TEST_F(ComponentExtensionsTest, InvokeContinuousWithANegativeCountNeverStops) {
    int runs = 0;
    engine::RoutineHandle handle = ComponentExtensions::InvokeContinuous(
        host, [&runs] { ++runs; }, 0.25f, -1);
    // Twenty-five rounds of about 15 frames take roughly 375 frames; the cap only keeps a broken
    // repeat from hanging the test.
    for (int frame = 0; frame < 2000 && runs < 25; ++frame)
        Step();
    EXPECT_EQ(runs, 25);
    const std::vector<std::string> lines = TimesLines();
    EXPECT_EQ(lines.size(), 26u); // the round now waiting has logged too
    // After 25 runs the line still reads -1, so a negative count is not counted down.
    EXPECT_EQ(lines.back(), "Times: -1");
    host->StopRoutine(handle);
    Step(60);
    EXPECT_EQ(runs, 25);
}

TEST_F(ComponentExtensionsTest, DelayedCallsEndWithTheirHost) {
    // The same three calls on a host that stays and on one that goes before any of them is due.
    struct Calls {
        int invoked = 0;
        int waited = 0;
        int continued = 0;
    };
    Host* kept = engine::GameObject::Create("Kept")->AddComponent<Host>();
    Calls onKept;
    Calls onGone;
    bool ready = false;
    auto start = [&ready](Host* on, Calls& calls) {
        ComponentExtensions::Invoke(
            on, [&calls] { ++calls.invoked; }, 0.5f);
        ComponentExtensions::WaitUntilAndInvoke(
            on, [&ready] { return ready; }, [&calls] { ++calls.waited; });
        ComponentExtensions::InvokeContinuous(
            on, [&calls] { ++calls.continued; }, 0.5f, 3);
    };
    start(kept, onKept);
    start(host, onGone);
    // Five frames are far fewer than the 30 of the shortest delay, so nothing has run yet when the
    // host goes.
    Step(5);
    engine::Destroy(host->gameObject());
    Step();
    // Everything falls due only now the host is gone.
    ready = true;
    Step(240);
    EXPECT_EQ(onKept.invoked, 1);
    EXPECT_EQ(onKept.waited, 1);
    // A count of 3 gives four rounds of about 30 frames, which fit well within the 240 stepped.
    EXPECT_EQ(onKept.continued, 4);
    EXPECT_EQ(onGone.invoked + onGone.waited + onGone.continued, 0);
    engine::Destroy(kept->gameObject());
    Step();
}

TEST_F(ComponentExtensionsTest, WaitUntilAndInvokeRunsInTheFrameThePredicateHolds) {
    // Negative means no frame has been chosen yet, which keeps the predicate false through the
    // first ten steps.
    int readyAt = -1;
    int ranAt = -1;
    ComponentExtensions::WaitUntilAndInvoke(
        host, [&readyAt] { return readyAt >= 0 && engine::Time::frameCount() >= readyAt; },
        [&ranAt] { ranAt = engine::Time::frameCount(); });
    Step(10);
    EXPECT_EQ(ranAt, -1);
    // Three frames ahead falls inside the next ten steps, and the action must run in exactly that
    // frame, not one later.
    readyAt = engine::Time::frameCount() + 3;
    Step(10);
    EXPECT_EQ(ranAt, readyAt);
}

TEST_F(ComponentExtensionsTest, AnAbsentActionOrHostIsHarmless) {
    ComponentExtensions::Invoke(host, nullptr, 0.1f);
    ComponentExtensions::InvokeContinuous(host, nullptr, 0.1f, 1);
    // Long enough for the 0.1 s delays above to fall due, so the null actions are really reached.
    Step(30);
    EXPECT_FALSE(static_cast<bool>(ComponentExtensions::Invoke(
        nullptr, [] {}, 0.1f)));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Invoke needs a host component"));
}

} // namespace
} // namespace wobo
