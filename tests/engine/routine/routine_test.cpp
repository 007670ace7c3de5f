/*
 * Checks coroutine routines that run on a component: when each kind of wait resumes, how nested
 * routines pass control and exceptions to their parent, and what ends a routine early. Host holds
 * the routines under test, and a test starts one, steps the world and looks at Host's fields or at
 * a log of notes marked with frame numbers. Starting runs a routine straight away up to its first
 * wait; the runner then resumes it after Update, or after LateUpdate for an end-of-frame wait. The
 * last test does without a runner and checks that starting work is refused.
 */
#include "engine/base/Log.h"
#include "engine/base/Precondition.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "tests/engine/object/WorldTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shared by all components here, and compared as a whole, so it has to be emptied before each run
// whose notes are checked.
std::vector<std::string> gLog;

// Adds the frame to the note, as in "child end@2", so one comparison checks both the order and the
// timing.
void Note(const std::string& what) {
    gLog.push_back(what + "@" + std::to_string(Time::frameCount()));
}

// The owner of most routines below. Its fields are what the routines leave behind for a test to
// read while the component is still alive.
struct Host : Component {
    // Stays -1 until a wait is over, because 0 is a real answer: a routine that does not wait
    // finishes on frame 0.
    int resumedAt = -1;
    int ticks = 0;
    bool flag = false;
    bool reached = false;
    bool after = false;
    int predicateCalls = 0;
    // Filled in by the test after StartRoutine returns, so a routine may read it only after its
    // first wait.
    RoutineHandle self;
    std::string caught;
    // None means that Update starts nothing; a test sets another kind to have one routine started
    // from within Update.
    WaitKind startInUpdate = WaitKind::None;
    int startedAt = -1;

    void Update() override {
        if (startInUpdate == WaitKind::None)
            return;
        startedAt = Time::frameCount();
        // The exchange puts None back while reading the kind, so later updates do not start the
        // routine again.
        StartRoutine(WaitOnce(std::exchange(startInUpdate, WaitKind::None), 0));
    }

    // Makes a single wait of the given kind and records the frame on which it ended. The amount
    // matters only to the two timed kinds.
    Routine WaitOnce(WaitKind kind, float amount) {
        switch (kind) {
        case WaitKind::NextFrame:
            co_await NextFrame{};
            break;
        case WaitKind::Seconds:
            co_await WaitSeconds{amount};
            break;
        case WaitKind::RealSeconds:
            co_await WaitRealSeconds{amount};
            break;
        case WaitKind::Until:
            // The condition reads the flag through this each time it is checked, so a test can
            // change it while the routine waits.
            co_await WaitUntil{[this] { return flag; }};
            break;
        case WaitKind::While:
            // Negated so that setting the flag to true releases both the Until and the While case.
            co_await WaitWhile{[this] { return !flag; }};
            break;
        default:
            break;
        }
        resumedAt = Time::frameCount();
    }

    // Has no end of its own, so whatever ends it came from outside. The wait comes before the
    // count, so ticks is still 0 after starting and grows by one with each step.
    Routine Loop() {
        for (;;) {
            co_await NextFrame{};
            ++ticks;
        }
    }

    // The name is taken by value because the coroutine keeps its own copy across waits; a
    // reference would point at an argument gone by the first resume. With 0 frames it ends without
    // waiting.
    Routine Frames(int frames, std::string name) {
        for (int i = 0; i < frames; ++i)
            co_await NextFrame{};
        Note(name + " end");
    }
    Routine Instant(int n) {
        ticks += n;
        // Makes this function a coroutine although it waits for nothing.
        co_return;
    }
    Routine Grandchild() {
        co_await Frames(1, "leaf");
        Note("grandchild end");
    }

    // Waits for three routines that all end without suspending, so the parent should get to its
    // end in the call that started it.
    Routine InstantChildren() {
        co_await Instant(1);
        co_await Instant(2);
        co_await Frames(0, "empty");
        Note("parent end");
    }
    // Follows a child and then a grandchild, with a note at each handover, to show on which frame
    // control comes back to the parent.
    Routine WaitingChildren() {
        Note("parent begin");
        co_await Frames(2, "child");
        Note("parent resumed");
        co_await Grandchild();
        Note("parent after grandchild");
        co_await NextFrame{};
        Note("parent end");
    }
    Routine AwaitsLongChild() {
        co_await Frames(100, "long child");
        after = true;
    }

    // Each ends its own run part-way; the code after the wait must never run. They note
    // into the shared log because the owner may be gone by the time the test looks.
    Routine StopsItself() {
        co_await NextFrame{};
        // Stopping the running routine does not cut it off here: it goes on to its next wait and
        // is not resumed from there, which is why the note below is still made.
        StopRoutine(self);
        Note("reached");
        co_await NextFrame{};
        Note("after");
    }
    Routine DisablesOwner() {
        co_await NextFrame{};
        SetEnabled(false);
        Note("reached");
        co_await NextFrame{};
        Note("after");
    }
    Routine DeactivatesObject() {
        co_await NextFrame{};
        gameObject()->SetActive(false);
        Note("reached");
        // An end-of-frame wait would be due within this same frame, so the routine must be ended
        // before then and not merely by the next frame.
        co_await EndOfFrame{};
        Note("after");
    }
    Routine DestroysObject() {
        co_await NextFrame{};
        Destroy(gameObject());
        Note("reached");
        co_await EndOfFrame{};
        Note("after");
    }
    Routine FreesObjectAtOnce() {
        co_await NextFrame{};
        // The owner is gone when this returns while its routine is still running, so the
        // coroutine's own state must last until the next wait.
        DestroyImmediate(gameObject());
        Note("reached"); // touches nothing of the freed owner
        co_await NextFrame{};
        Note("after");
    }
    Routine StopsAllFromChild() {
        co_await NextFrame{};
        // Called from a nested routine, this also ends the parent waiting for it, so ChildStopsAll
        // does not get to its note.
        StopAllRoutines();
        Note("reached");
        co_await NextFrame{};
        Note("after");
    }
    Routine ChildStopsAll() {
        co_await StopsAllFromChild();
        Note("after parent");
    }

    Routine ThrowsLater() {
        co_await NextFrame{};
        // Shows that the routine got past its wait, so the exception came from a resumed step and
        // not from the start.
        reached = true;
        throw std::runtime_error("boom later");
    }
    Routine ThrowsAtOnce() {
        throw std::runtime_error("boom at once");
        // Not reached, but without it this would be a plain function, and the exception would
        // leave at the call before there was a routine to start.
        co_return;
    }
    Routine CatchesChild() {
        try {
            co_await ThrowsLater();
        } catch (const std::exception& e) {
            caught = e.what();
        }
        // Waits once more after the catch, to show that the parent is still resumed normally once
        // its child has failed.
        co_await NextFrame{};
        after = true;
    }
    Routine ThrowingPredicate() {
        co_await WaitUntil{[this]() -> bool {
            // The first check, made when the wait begins, gives false, so the throw comes from the
            // runner's check in a later step.
            if (++predicateCalls > 1)
                throw std::runtime_error("bad predicate");
            return false;
        }};
        after = true;
    }

    Routine WaitsFor(RoutineHandle other) {
        co_await RoutineRunner::Current()->WaitFor(other);
        Note("waiter resumed");
    }
};

// Logs its updates and starts an end-of-frame routine in its first Update.
struct FrameOrder : Component {
    bool started = false;
    void Update() override {
        Note("update");
        if (!started) {
            // Set before starting, so that one routine is started however many updates follow.
            started = true;
            StartRoutine(EndOfFrames());
        }
    }
    void LateUpdate() override { Note("late"); }
    Routine EndOfFrames() {
        Note("begin");
        co_await EndOfFrame{};
        Note("end");
        co_await NextFrame{};
        Note("next");
        co_await EndOfFrame{};
        Note("end");
    }
};

class RoutineTest : public WorldTest {
protected:
    // The log is global, so the notes of an earlier test are dropped here.
    RoutineTest() { gLog.clear(); }
    Host* MakeHost(const char* name = "Host") { return GameObject::Create(name)->AddComponent<Host>(); }
};

TEST_F(RoutineTest, TimedWaitsResumeOnTheRightFrame) {
    // One wait under one time scale, with the first and last frame, counted from the start, on
    // which it may resume.
    struct Case {
        const char* name;
        WaitKind kind;
        float amount;
        float timeScale;
        int earliest; // -1: never within the run
        int latest;
    };
    // Half a second is 30 frames at 60 a second, and the extra frame allows for rounding. At half
    // speed game time needs 60 frames, and at scale 0 it does not arrive; real seconds take 30
    // frames at any scale.
    const Case cases[] = {
        {"next frame", WaitKind::NextFrame, 0, 1, 1, 1},
        {"zero seconds still waits a frame", WaitKind::Seconds, 0, 1, 1, 1},
        {"game seconds", WaitKind::Seconds, 0.5f, 1, 30, 31},
        {"game seconds, half speed", WaitKind::Seconds, 0.5f, 0.5f, 60, 61},
        {"game seconds, paused", WaitKind::Seconds, 0.5f, 0, -1, -1},
        {"real seconds, paused", WaitKind::RealSeconds, 0.5f, 0, 30, 31},
        {"real seconds, double speed", WaitKind::RealSeconds, 0.5f, 2, 30, 31},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Paused frames first, so game time and real time differ when the wait begins.
        Time::clock().Reset();
        Time::clock().SetTimeScale(0.0f);
        Step(30);
        Time::clock().SetTimeScale(k.timeScale);
        Host* h = MakeHost();
        const int start = Time::frameCount();
        h->StartRoutine(h->WaitOnce(k.kind, k.amount));
        // Gives up after 120 frames, about twice the longest wait expected, so the paused case
        // ends as well.
        for (int f = 0; f < 120 && h->resumedAt < 0; ++f)
            Step();
        if (k.earliest < 0) {
            EXPECT_EQ(h->resumedAt, -1);
        } else {
            EXPECT_GE(h->resumedAt - start, k.earliest);
            EXPECT_LE(h->resumedAt - start, k.latest);
        }
        Destroy(h->gameObject());
        Step();
    }
}

// The runner steps right after Update; a wait begun there must still last a frame.
TEST_F(RoutineTest, WaitBegunDuringUpdateResumesNextFrame) {
    for (WaitKind kind : {WaitKind::NextFrame, WaitKind::Seconds}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Host* h = MakeHost();
        Step();
        h->startInUpdate = kind;
        // The first step starts the routine in Update and then runs the runner in the same frame,
        // which must not resume it; the second step must.
        Step(2);
        ASSERT_GT(h->startedAt, 0);
        EXPECT_EQ(h->resumedAt, h->startedAt + 1);
    }
}

TEST_F(RoutineTest, ConditionWaitsResumeTheFrameAfterTheyHold) {
    for (WaitKind kind : {WaitKind::Until, WaitKind::While}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Host* h = MakeHost();
        h->StartRoutine(h->WaitOnce(kind, 0));
        Step(5);
        EXPECT_EQ(h->resumedAt, -1);
        const int now = Time::frameCount();
        // Set between two frames, so the runner first sees it in the next step.
        h->flag = true;
        Step();
        EXPECT_EQ(h->resumedAt, now + 1);
    }
}

TEST_F(RoutineTest, ConditionThatAlreadyHoldsCostsNoFrame) {
    for (WaitKind kind : {WaitKind::Until, WaitKind::While}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Host* h = MakeHost();
        h->flag = true;
        RoutineHandle r = h->StartRoutine(h->WaitOnce(kind, 0));
        // No step has been made, so the frame is still 0: the routine ran to its end inside
        // StartRoutine, and the handle it returned is already finished.
        EXPECT_EQ(h->resumedAt, 0);
        EXPECT_FALSE(h->IsRunning(r));
    }
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateInTheSameFrame) {
    GameObject::Create("Order")->AddComponent<FrameOrder>();
    Step(2);
    // The routine begins inside the first Update, so its note falls between update and late. The
    // next-frame wait begun at the end of frame 1 resumes in frame 2 after Update and before
    // LateUpdate, and the last wait ends in that same frame.
    EXPECT_THAT(gLog, ElementsAre("update@1", "begin@1", "late@1", "end@1", "update@2", "next@2", "late@2", "end@2"));
}

TEST_F(RoutineTest, NestedRoutineThatNeverWaitsCostsNoFrame) {
    Host* h = MakeHost();
    RoutineHandle r = h->StartRoutine(h->InstantChildren());
    // 1 from the first child and 2 from the second, before any step is made.
    EXPECT_EQ(h->ticks, 3);
    EXPECT_THAT(gLog, ElementsAre("empty end@0", "parent end@0"));
    EXPECT_FALSE(h->IsRunning(r));
}

TEST_F(RoutineTest, NestedRoutineResumesItsParentInTheStepItEnds) {
    Host* h = MakeHost();
    RoutineHandle r = h->StartRoutine(h->WaitingChildren());
    Step(4);
    // The child's two frames end on frame 2, and the parent goes on in that same step to start the
    // grandchild. Its leaf waits one frame; on frame 3 the leaf, the grandchild and the parent
    // then follow one another without a frame between them. The parent's own wait brings the end
    // on frame 4.
    EXPECT_THAT(gLog, ElementsAre("parent begin@0", "child end@2", "parent resumed@2", "leaf end@3", "grandchild end@3",
                                  "parent after grandchild@3", "parent end@4"));
    EXPECT_FALSE(h->IsRunning(r));
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
    Host* a = MakeHost("A");
    Host* b = MakeHost("B");
    RoutineHandle a1 = a->StartRoutine(a->Loop());
    RoutineHandle a2 = a->StartRoutine(a->Loop());
    RoutineHandle b1 = b->StartRoutine(b->Loop());
    Step(2);
    // Two loops over two steps, both counting in the same field.
    EXPECT_EQ(a->ticks, 4);

    a->StopRoutine(a1);
    EXPECT_FALSE(a->IsRunning(a1));
    EXPECT_TRUE(a->IsRunning(a2));
    Step();
    // With one loop stopped, a step adds one and not two.
    EXPECT_EQ(a->ticks, 5);

    a->StopAllRoutines();
    EXPECT_FALSE(a->IsRunning(a2));
    Step(2);
    EXPECT_EQ(a->ticks, 5);
    EXPECT_TRUE(b->IsRunning(b1)) << "another owner's routine runs on";
    // Steps of 2, 1 and 2 make 5: the host b missed none of them while the routines of a were
    // being stopped.
    EXPECT_EQ(b->ticks, 5);
    a->StopRoutine(a1); // stopping again is harmless
}

TEST_F(RoutineTest, StoppingAParentAlsoEndsTheChildItAwaits) {
    Host* h = MakeHost();
    RoutineHandle r = h->StartRoutine(h->AwaitsLongChild());
    Step(3);
    h->StopRoutine(r);
    // Longer than the child's 100 frames, so a child left running would have ended by now and made
    // its note.
    Step(120);
    EXPECT_THAT(gLog, IsEmpty());
    EXPECT_FALSE(h->after);
}

// How an owner stops being there, and whether the routine stops with it.
TEST_F(RoutineTest, RoutineEndsWithItsOwner) {
    struct Case {
        const char* name;
        // Plain lambdas without captures, so each case gets its host as an argument.
        void (*end)(Host*);
    };
    const Case cases[] = {
        {"component disabled", [](Host* h) { h->SetEnabled(false); }},
        {"object deactivated", [](Host* h) { h->gameObject()->SetActive(false); }},
        {"parent deactivated", [](Host* h) { h->transform()->parent()->gameObject()->SetActive(false); }},
        {"component destroyed", [](Host* h) { Destroy(h); }},
        {"object destroyed", [](Host* h) { Destroy(h->gameObject()); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameObject* parent = GameObject::Create("Parent");
        Host* h = GameObject::CreateChild("Host", parent->transform())->AddComponent<Host>();
        // Turns false once the host is destroyed, which tells the code below whether h may still
        // be used.
        Ref<Host> ref(h);
        RoutineHandle r = h->StartRoutine(h->Loop());
        Step(2);
        ASSERT_EQ(h->ticks, 2);

        k.end(h);
        // Checked before any step: the routine must be over as soon as its owner is disabled,
        // deactivated or marked for destruction, not at the next frame.
        EXPECT_FALSE(runner.IsRunning(r));
        Step(3);
        if (ref) {
            EXPECT_EQ(h->ticks, 2);
            // Undoes all three ways of switching off, since the loop does not know which one this
            // case used.
            h->SetEnabled(true);
            h->gameObject()->SetActive(true);
            parent->SetActive(true);
            Step(2);
            EXPECT_EQ(h->ticks, 2) << "re-enabling does not restart it";
        }
        Destroy(parent);
        Step();
    }
}

TEST_F(RoutineTest, RoutineThatEndsItsOwnRunStopsCleanly) {
    struct Case {
        const char* name;
        // A pointer to a member function, so that each case can create its routine on a host of
        // its own.
        Routine (Host::*routine)();
    };
    const Case cases[] = {
        {"stops itself", &Host::StopsItself},
        {"disables its owner", &Host::DisablesOwner},
        {"deactivates its object", &Host::DeactivatesObject},
        {"destroys its object", &Host::DestroysObject},
        {"frees its object at once", &Host::FreesObjectAtOnce},
        {"stops all from a nested routine", &Host::ChildStopsAll},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        gLog.clear();
        Host* h = MakeHost();
        Ref<Host> ref(h);
        // The handle is stored after StartRoutine has returned. That is early enough, because each
        // of these routines waits a frame before it ends its run.
        const RoutineHandle r = h->self = h->StartRoutine((h->*k.routine)());
        ASSERT_TRUE(runner.IsRunning(r));
        // Built before stepping: the routines wait one frame first, so the note must carry the
        // frame after this one.
        const std::string reached = "reached@" + std::to_string(Time::frameCount() + 1);
        Step(3);
        // The log must hold this note and nothing else; a routine resumed once too often would add
        // "after", and a parent that lived on "after parent".
        EXPECT_THAT(gLog, ElementsAre(reached));
        EXPECT_FALSE(runner.IsRunning(r));
        // Empty in the cases that destroyed the object themselves, where h must not be used.
        if (Host* alive = ref.Get())
            Destroy(alive->gameObject());
        Step();
        // Nothing may stay behind in the runner, whichever way the routine ended.
        EXPECT_EQ(runner.RunningCount(), 0);
    }
}

TEST_F(RoutineTest, ExceptionIsLoggedAndEndsOnlyThatRoutine) {
    LogCapture capture;
    Host* h = MakeHost();
    RoutineHandle thrower = h->StartRoutine(h->ThrowsLater());
    RoutineHandle loop = h->StartRoutine(h->Loop());
    // Throws during StartRoutine itself. The exception is logged and does not reach this caller,
    // who gets a handle to a routine that has already ended.
    RoutineHandle atOnce = h->StartRoutine(h->ThrowsAtOnce());
    EXPECT_FALSE(h->IsRunning(atOnce));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom at once"));

    Step(2);
    EXPECT_TRUE(h->reached);
    EXPECT_FALSE(h->IsRunning(thrower));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom later"));
    EXPECT_TRUE(h->IsRunning(loop));
    // The loop was started after the thrower and still counts both steps, including the one in
    // which the exception was thrown.
    EXPECT_EQ(h->ticks, 2);
}

TEST_F(RoutineTest, ExceptionInANestedRoutineReachesItsParent) {
    LogCapture capture;
    Host* h = MakeHost();
    h->StartRoutine(h->CatchesChild());
    // The child throws on frame 1, the parent catches it there and waits once more, so it is done
    // on frame 2.
    Step(3);
    EXPECT_EQ(h->caught, "boom later");
    EXPECT_TRUE(h->after);
    // An exception caught by the parent is handled, so the runner must not log it.
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

TEST_F(RoutineTest, ExceptionFromAWaitConditionEndsTheRoutine) {
    LogCapture capture;
    Host* h = MakeHost();
    RoutineHandle r = h->StartRoutine(h->ThrowingPredicate());
    RoutineHandle loop = h->StartRoutine(h->Loop());
    EXPECT_NO_THROW(Step(2));
    EXPECT_FALSE(h->IsRunning(r));
    EXPECT_FALSE(h->after);
    // Once when the wait began and once in the first step, where it threw; the second step did not
    // ask again.
    EXPECT_EQ(h->predicateCalls, 2);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "bad predicate"));
    EXPECT_EQ(h->ticks, 2);
    EXPECT_TRUE(h->IsRunning(loop));
}

TEST_F(RoutineTest, WaitForAnotherRoutine) {
    Host* h = MakeHost();
    RoutineHandle worker = h->StartRoutine(h->Frames(3, "worker"));
    h->StartRoutine(h->WaitsFor(worker));
    Step(4);
    // The waiter resumes in the very step in which the worker ends.
    EXPECT_THAT(gLog, ElementsAre("worker end@3", "waiter resumed@3"));

    gLog.clear();
    h->StartRoutine(h->WaitsFor(worker));
    EXPECT_THAT(gLog, ElementsAre("waiter resumed@4")) << "an ended routine costs no frame";

    gLog.clear();
    RoutineHandle stopped = h->StartRoutine(h->Loop());
    h->StartRoutine(h->WaitsFor(stopped));
    Step();
    h->StopRoutine(stopped);
    Step();
    // A routine that was stopped counts as ended too, so its waiter is released, here in the step
    // after the stop.
    EXPECT_THAT(gLog, ElementsAre("waiter resumed@6"));
}

TEST_F(RoutineTest, RoutineOnAnInactiveObjectIsRefused) {
    LogCapture capture;
    GameObject* go = GameObject::Create("Hidden");
    Host* h = go->AddComponent<Host>();
    go->SetActive(false);
    RoutineHandle r = h->StartRoutine(h->Loop());
    // A refused start gives an empty handle, which tests as false.
    EXPECT_FALSE(r);
    EXPECT_EQ(runner.RunningCount(), 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Hidden"));
    go->SetActive(true);
    // The refusal is final: activating the object later does not start the routine after all.
    Step(2);
    EXPECT_EQ(h->ticks, 0);
}

TEST_F(RoutineTest, RoutineWithoutOwnerRunsOnTheRunner) {
    Host* h = MakeHost();
    // Owner 0 ties the routine to no component, so disabling the host that created it does not end
    // it. Frames works from its own parameters and uses no member of the host.
    RoutineHandle r = runner.Start(0, h->Frames(2, "free"));
    h->SetEnabled(false);
    Step(2);
    EXPECT_THAT(gLog, ElementsAre("free end@2"));
    EXPECT_FALSE(runner.IsRunning(r));
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// Belongs to no component and is there only to be handed to StartRoutine.
Routine OneFrame() {
    co_await NextFrame{};
}

// A world but no engine: starting work then is a coding mistake, refused where it happens; stopping
// and asking stay quiet, as an engine being torn down does them.
TEST(RoutinesWithoutEngineTest, StartingIsARefusedPreconditionAndStoppingIsQuiet) {
    // The test means nothing if an earlier one has left a runner behind, so it stops here in that
    // case.
    ASSERT_EQ(RoutineRunner::Current(), nullptr);
    ObjectWorld world;
    Component* host = GameObject::Create("Host")->AddComponent<Host>();
    host->StopAllRoutines();
    host->CancelInvoke();
    EXPECT_FALSE(host->IsInvoking());
    // The build decides whether a failed precondition ends the process or is logged and refused,
    // so only the branch that fits is checked.
    if constexpr (kFatalPreconditions) {
        // This style runs the test program anew for the child process instead of going on from a
        // bare fork, which matters if other threads exist.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_DEATH(host->StartRoutine(OneFrame()), "Precondition failed: a routine runner");
        EXPECT_DEATH(host->Invoke([] {}, 1.0f), "Precondition failed: a routine runner");
    } else {
        LogCapture capture;
        EXPECT_FALSE(host->IsRunning(host->StartRoutine(OneFrame())));
        // An id of 0 means that nothing was scheduled.
        EXPECT_EQ(host->Invoke([] {}, 1.0f), 0u);
        // One error for the routine and one for the call; asking whether the refused routine runs
        // adds none.
        EXPECT_EQ(capture.Count(LogLevel::Error), 2);
        EXPECT_TRUE(capture.Contains("Precondition failed: a routine runner"));
    }
}

} // namespace
} // namespace engine
