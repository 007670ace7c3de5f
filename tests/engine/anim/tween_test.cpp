/*
 * Runs tweens and sequences through the manager frame by frame, at 60 frames a second, and checks
 * values, callbacks and lifetimes on the frames where they should change. A test makes a tween,
 * sets its options through the returned handle before the next frame, then steps time with Frame
 * or FramesUntilDone. Callbacks write to local variables or to the fixture's journal, which
 * records a name with its frame number. Many end values are compared exactly, since a finished
 * tween has to land on its target and not merely near it. The manager's count shows whether ended
 * tweens were released.
 */
#include "engine/anim/Tweens.h"
#include "tests/engine/anim/AnimTest.h"

#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/object/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

using TweenTest = AnimTest;

// One second is 60 frames, so frame 59 must leave the tween running and frame 60 must end it. At
// frame 30 x is 0.3 + 0.75 * 2.8 = 2.4.
TEST_F(TweenTest, MoveEndsOnTheFrameItsTimeIsUpWithTheExactValue) {
    Transform* t = GameObject::Create("Mover")->transform();
    t->SetPosition({0.3f, -1.7f, 5.0f});
    const Vector3 to{3.1f, -2.9f, 5.0f};
    int completedOn = -1;
    TweenHandle move = Tweens::Move(t, to, 1.0f).OnComplete([&] { completedOn = frame(); });

    Frame(30);
    // Default ease (OutQuad) is three quarters of the way at half time.
    EXPECT_NEAR(t->position().x, 0.3f + 0.75f * 2.8f, 1e-4f);
    // One frame short of the end: rounding in the summed frame times must not finish the tween
    // early.
    Frame(29);
    EXPECT_TRUE(move.IsActive());
    EXPECT_NE(t->position(), to);
    EXPECT_EQ(completedOn, -1);
    Frame();
    EXPECT_EQ(completedOn, 60);
    // Exact equality, because start plus distance in float could miss the target by a last digit.
    EXPECT_EQ(t->position(), to);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenTest, DurationsAndDelaysEndOnTheirFrame) {
    struct Case {
        float duration;
        float delay;
        int frames;
    };
    // Frames are (delay + duration) * 60, so 0.5 after a delay of 0.25 takes 45. Values such as
    // 0.1 and 2.2 have no exact float form, and a careless comparison of summed times would end
    // them a frame off. With no duration and no delay the tween still takes one frame, so options
    // chained after its creation are in place when it ends.
    const Case cases[] = {{1.0f, 0.0f, 60},
                          {0.5f, 0.0f, 30},
                          {0.1f, 0.0f, 6},
                          {1.0f / 3.0f, 0.0f, 20},
                          {2.2f, 0.0f, 132},
                          {0.7f, 0.0f, 42},
                          {0.5f, 0.25f, 45},
                          {0.0f, 0.5f, 30},
                          {0.0f, 0.0f, 1},
                          {0.25f, 1.0f, 75},
                          {1.0f / 60, 0.0f, 1},
                          // Rounds up past 241 frames' worth of float 1/60 steps.
                          {241.0f / 60.0f, 0.0f, 241}};
    for (const Case& c : cases) {
        SCOPED_TRACE("duration " + std::to_string(c.duration) + " delay " + std::to_string(c.delay));
        float value = 0.0f;
        int completions = 0;
        TweenHandle h =
            Tweens::Float(0.0f, 7.3f, c.duration, [&](float v) { value = v; }).SetDelay(c.delay).OnComplete([&] {
                ++completions;
            });
        EXPECT_EQ(FramesUntilDone(h), c.frames);
        EXPECT_EQ(value, 7.3f);
        // Guards against a second completion on the ending frame.
        EXPECT_EQ(completions, 1);
    }
}

// The timeline in frames: delay to 15, move from 15 to 45 with the scale joined until 30, interval
// to 60, callback at 60, last move from 60 to 75.
TEST_F(TweenTest, SequenceRunsAppendJoinIntervalAndCallbacksInOrder) {
    Transform* t = GameObject::Create("Actor")->transform();
    // Builds a callback that journals the given name with the frame it runs on.
    auto note = [this](const char* what) { return [this, what] { Note(what); }; };
    Sequence seq = Sequence::Create()
                       .SetDelay(0.25f)
                       .Append(Tweens::Move(t, {2, 0, 0}, 0.5f).OnComplete(note("move")))
                       .Join(Tweens::Scale(t, 2.0f, 0.25f).OnComplete(note("scale")))
                       .AppendInterval(0.25f)
                       .AppendCallback(note("callback"))
                       .Append(Tweens::LocalMoveX(t, 5.0f, 0.25f).SetEase(Ease::Linear).OnComplete(note("hop")))
                       .OnStepComplete(note("step"))
                       .OnComplete(note("complete"))
                       .OnKill(note("kill"));
    // The parts add up as 0.5 + 0.25 + 0.25. The joined scale runs beside the move and adds
    // nothing, and the delay is not counted.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);

    Frame(15); // still in the delay
    EXPECT_EQ(t->position(), Vector3::zero());
    Frame(45);
    EXPECT_EQ(t->position(), (Vector3{2, 0, 0}));
    EXPECT_EQ(t->localScale(), (Vector3{2, 2, 2}));
    // The last move starts from where the first one ended.
    Frame(6);
    // Six of the last move's 15 frames have passed, so x is 2 + 3 * 0.4 = 3.2. Its start must be
    // read when its turn comes; read at creation it would be 0.
    EXPECT_NEAR(t->position().x, 2.0f + 3.0f * 0.4f, 1e-4f);
    EXPECT_EQ(FramesUntilDone(seq), 9);
    EXPECT_EQ(t->position(), (Vector3{5, 0, 0}));
    // Four callbacks share frame 75 and their order matters: the child's completion comes first,
    // then the sequence's step, completion and kill.
    const std::vector<std::string> expected = {"scale@30", "move@45",     "callback@60", "hop@75",
                                               "step@75",  "complete@75", "kill@75"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(tweens.Count(), 0);
}

// A cycle takes 30 frames: up to 1 at frame 30, back to 0 at 60 and up again at 90. With an odd
// number of cycles the tween ends at its end value, not at its start.
TEST_F(TweenTest, YoyoLoopsGoBackAndForthAndEndOnTheLastCycle) {
    // Outside the tweened range, so a value that was never written cannot pass for a start value.
    float value = -1.0f;
    int steps = 0;
    int completeOn = -1;
    TweenHandle h = Tweens::Float(0.0f, 1.0f, 0.5f, [&](float v) { value = v; })
                        .SetEase(Ease::Linear)
                        .SetLoops(3, LoopType::Yoyo)
                        .OnStepComplete([&] { ++steps; })
                        .OnComplete([&] { completeOn = frame(); });
    Frame(30);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(steps, 1);
    Frame(15);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    Frame(15);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(steps, 2);
    Frame(15);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    // At frame 75 two cycles are done and the third is half way; the one under way is not counted.
    EXPECT_EQ(h.CompletedLoops(), 2);
    Frame(15);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completeOn, 90);

    // Restart jumps back to the start for each cycle.
    Tweens::Float(0.0f, 1.0f, 0.5f, [&](float v) { value = v; }).SetEase(Ease::Linear).SetLoops(2);
    // One frame into the second cycle, which gives 1/30 of the range.
    Frame(31);
    EXPECT_NEAR(value, 1.0f / 30.0f, 1e-4f);
}

// Playing backwards relies on the start each move had on the way out: the second goes from 2 back
// to 1, then the first from 1 back to 0.1.
TEST_F(TweenTest, YoyoSequencePlaysItsTweensBackwardsToTheExactStart) {
    Transform* t = GameObject::Create("Actor")->transform();
    t->SetPosition({0.1f, 0.2f, 0.0f});
    int steps = 0;
    Sequence seq = Sequence::Create()
                       .Append(Tweens::MoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear))
                       .Append(Tweens::MoveX(t, 2.0f, 0.5f).SetEase(Ease::Linear))
                       .SetLoops(2, LoopType::Yoyo)
                       .OnStepComplete([&] { ++steps; });
    Frame(60);
    EXPECT_EQ(t->position().x, 2.0f);
    Frame(15); // back a quarter: halfway down the second move
    EXPECT_NEAR(t->position().x, 1.5f, 1e-4f);
    Frame(30);
    // Fifteen frames into the first move's way back, half of it is left: 0.1 + 0.9 * 0.5 = 0.55.
    EXPECT_NEAR(t->position().x, 0.1f + 0.9f * 0.5f, 1e-4f);
    EXPECT_EQ(FramesUntilDone(seq), 15);
    // The start is compared exactly, and y shows that MoveX leaves the other axes alone.
    EXPECT_EQ(t->position(), (Vector3{0.1f, 0.2f, 0.0f}));
    EXPECT_EQ(steps, 2);
}

// Losing the target is neither a completion nor a kill for the callbacks: ends stays at 0
// throughout, even after calls on the dead handle.
TEST_F(TweenTest, DestroyedTargetEndsTheTweenQuietly) {
    GameObject* go = GameObject::Create("Doomed");
    int updates = 0;
    int ends = 0;
    TweenHandle move = Tweens::Move(go->transform(), {4, 0, 0}, 1.0f)
                           .OnUpdate([&] { ++updates; })
                           .OnComplete([&] { ++ends; })
                           .OnKill([&] { ++ends; });
    // A sequence survives a lost child and finishes the rest.
    Transform* other = GameObject::Create("Survivor")->transform();
    int sequenceDone = 0;
    Sequence::Create()
        .Append(Tweens::Scale(go->transform(), 3.0f, 0.5f))
        .Join(Tweens::Move(other, {1, 1, 0}, 0.5f))
        .OnComplete([&] { ++sequenceDone; });
    // The lone move, the sequence and its two children are counted separately.
    EXPECT_EQ(tweens.Count(), 4);
    EXPECT_TRUE(tweens.IsTweening(go));

    Frame(10);
    EXPECT_EQ(updates, 10);
    Destroy(go);
    EXPECT_FALSE(move.IsActive()); // at once, though the object lives to the end of the frame
    Frame();
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(tweens.Count(), 2); // the sequence and its live child
    EXPECT_EQ(FramesUntilDone(move), 0);
    // This takes the sequence past its 30 frames. The surviving child still reaches its target,
    // and the sequence completes once.
    Frame(30);
    EXPECT_EQ(other->position(), (Vector3{1, 1, 0}));
    EXPECT_EQ(sequenceDone, 1);
    EXPECT_EQ(tweens.Count(), 0);
    // Calls on the ended handle do nothing.
    move.Complete();
    move.Kill();
    EXPECT_EQ(ends, 0);
}

// Both calls take effect at once, without waiting for a frame: values and callbacks are checked
// straight after them.
TEST_F(TweenTest, KillLeavesTheValueCompleteJumpsToTheEnd) {
    float killedValue = 0.0f;
    float completedValue = 0.0f;
    std::vector<std::string> calls;
    TweenHandle killed = Tweens::Float(0.0f, 10.0f, 1.0f, [&](float v) {
                             killedValue = v;
                         }).OnComplete([&] {
                               calls.push_back("killed: complete");
                           }).OnKill([&] { calls.push_back("killed: kill"); });
    TweenHandle completed = Tweens::Float(0.0f, 10.0f, 1.0f, [&](float v) { completedValue = v; })
                                .SetLoops(3, LoopType::Yoyo)
                                .OnComplete([&] { calls.push_back("completed: complete"); })
                                .OnKill([&] { calls.push_back("completed: kill"); });
    Frame(30);
    const float midway = killedValue;
    // The default ease is ahead of linear at half time, at about 7.5 of 10.
    EXPECT_GT(midway, 5.0f);
    killed.Kill();
    completed.Complete();
    EXPECT_EQ(killedValue, midway);
    EXPECT_EQ(completedValue, 10.0f); // the end of the last (forward) cycle
    // Completing a tween runs its completion callback and then its kill callback, while a plain
    // kill runs the kill callback alone.
    const std::vector<std::string> expected = {"killed: kill", "completed: complete", "completed: kill"};
    EXPECT_EQ(calls, expected);
    EXPECT_FALSE(killed.IsActive());
    EXPECT_FALSE(completed.IsActive());
    EXPECT_EQ(tweens.Count(), 0);

    // Endless loops complete at the end of the cycle under way.
    float endless = 0.0f;
    TweenHandle forever = Tweens::Float(0.0f, 1.0f, 0.5f, [&](float v) { endless = v; }).SetLoops(-1, LoopType::Yoyo);
    Frame(40); // a third of the way back in the second cycle
    EXPECT_TRUE(forever.IsActive());
    EXPECT_TRUE(std::isinf(forever.Duration()));
    // Passing true completes before killing. The second yoyo cycle runs backwards, so its end is
    // 0.
    forever.Kill(true);
    EXPECT_EQ(endless, 0.0f);
    EXPECT_FALSE(forever.IsActive());
}

// The second tween is made right after the first is killed, so it can take over the freed slot. A
// handle must therefore tell its own tween from a later one in the same place.
TEST_F(TweenTest, OldHandlesNeverReachANewTweenInTheSameSlot) {
    float a = 0.0f;
    float b = 0.0f;
    TweenHandle first = Tweens::Float(0.0f, 1.0f, 1.0f, [&](float v) { a = v; });
    first.Kill();
    TweenHandle second = Tweens::Float(0.0f, 1.0f, 1.0f, [&](float v) { b = v; });
    first.Kill();
    first.Pause();
    // Had this reached the second tween, a five-second delay would keep b at 0 through the 60
    // frames below.
    first.SetDelay(5.0f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsPlaying());
    Frame(60);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(a, 0.0f);
}

// Of the six tweens, two belong to the parent, one to the child, and three have no target and are
// reached by id.
TEST_F(TweenTest, KillByTargetAndById) {
    GameObject* go = GameObject::Create("Target");
    GameObject* child = GameObject::CreateChild("Child", go->transform());
    Tweens::Move(go->transform(), {1, 0, 0}, 1.0f);
    Tweens::Rotate(go->transform(), 90.0f, 1.0f);
    Tweens::Scale(child->transform(), 2.0f, 1.0f);
    Tweens::Float(0, 1, 1.0f, [](float) {}).SetId("hop");
    Tweens::Float(0, 1, 1.0f, [](float) {}).SetId("hop");
    Tweens::Float(0, 1, 1.0f, [](float) {}).SetId("skip");
    EXPECT_EQ(tweens.Count(), 6);
    // A game object stands for the components on it, not for its children.
    EXPECT_EQ(tweens.KillAll(go), 2);
    EXPECT_FALSE(tweens.IsTweening(go));
    EXPECT_TRUE(tweens.IsTweening(child));
    // Leaves the child's scale and the tween with id skip, which the call without a target then
    // clears.
    EXPECT_EQ(tweens.Kill("hop"), 2);
    EXPECT_EQ(tweens.Count(), 2);
    EXPECT_EQ(tweens.KillAll(), 2);
    EXPECT_EQ(tweens.Count(), 0);
}

// The wobble is an offset that has to cancel out completely. Any remainder would build up each
// time the effect is played on the same object.
TEST_F(TweenTest, PunchesAndShakesComeBackExactlyToTheStart) {
    Transform* t = GameObject::Create("Wobbly")->transform();
    const Vector3 position{1.0f, 2.0f, 3.0f};
    const Quaternion rotation = Quaternion::EulerZ(30.0f);
    const Vector3 scale{1.0f, 2.0f, 1.0f};
    struct Case {
        const char* name;
        // Held as a function so that the tween is made inside the loop, after the pose has been
        // reset.
        std::function<TweenHandle()> start;
    };
    const Case cases[] = {
        {"PunchPosition",
         [&] {
             return Tweens::PunchPosition(t, {0, 1, 0}, 0.5f);
         }},
        {"PunchRotation", [&] { return Tweens::PunchRotation(t, 20.0f, 0.5f, 6, 0.5f); }},
        {"PunchScale",
         [&] {
             return Tweens::PunchScale(t, {0.5f, 0.5f, 0}, 0.5f, 4, 0.0f);
         }},
        {"ShakePosition", [&] { return Tweens::ShakePosition(t, 0.5f, 0.3f); }},
        {"ShakePosition2D",
         [&] {
             return Tweens::ShakePosition(t, 0.5f, Vector2{0.5f, 0.1f}, 20, 45.0f, false);
         }},
        {"ShakeRotation", [&] { return Tweens::ShakeRotation(t, 0.5f, 15.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t->SetLocalPosition(position);
        t->SetLocalRotation(rotation);
        t->SetLocalScale(scale);
        TweenHandle h = c.start();
        bool moved = false;
        while (h.IsActive()) {
            Frame();
            // Collected over the frames, because the last frame is back at the start and would
            // look like no movement. Without this, an effect that did nothing would pass.
            moved =
                moved || t->localPosition() != position || t->localRotation() != rotation || t->localScale() != scale;
        }
        EXPECT_TRUE(moved);
        EXPECT_EQ(t->localPosition(), position);
        EXPECT_EQ(t->localRotation(), rotation);
        EXPECT_EQ(t->localScale(), scale);
    }
}

// The peak must come close to the punch vector without passing it. Elasticity then decides the
// swing to the other side: none at 0, more than 0.8 of the vector at 1.
TEST_F(TweenTest, PunchReachesItsVectorAndElasticityLimitsTheSwingBack) {
    Transform* t = GameObject::Create("Punched")->transform();
    for (float elasticity : {0.0f, 1.0f}) {
        SCOPED_TRACE(elasticity);
        float highest = 0.0f;
        float lowest = 0.0f;
        TweenHandle h = Tweens::PunchPosition(t, {0, 1, 0}, 1.0f, 5, elasticity);
        while (h.IsActive()) {
            Frame();
            highest = std::max(highest, t->localPosition().y);
            // Starts at 0, so with no elasticity the exact check below means that y never went
            // negative.
            lowest = std::min(lowest, t->localPosition().y);
        }
        EXPECT_GT(highest, 0.9f);
        EXPECT_LE(highest, 1.0f);
        if (elasticity == 0.0f)
            EXPECT_EQ(lowest, 0.0f);
        else
            EXPECT_LT(lowest, -0.8f);
    }
}

// Shakes draw from the shared random generator, so seeding it just before the tween is made fixes
// the whole path.
TEST_F(TweenTest, ShakesRepeatWithTheSameSeedAndStayWithinStrength) {
    Transform* t = GameObject::Create("Shaken")->transform();
    auto run = [&](uint64_t seed) {
        Random::Shared().Seed(seed);
        std::vector<Vector3> path;
        TweenHandle h = Tweens::ShakePosition(t, 0.5f, 0.4f, 12, 90.0f, true);
        while (h.IsActive()) {
            Frame();
            path.push_back(t->localPosition());
        }
        return path;
    };
    const std::vector<Vector3> first = run(42);
    // Comparing whole paths needs the same starting point as well as the same seed, which holds
    // because a shake returns the transform to where it began.
    EXPECT_EQ(run(42), first);
    EXPECT_NE(run(43), first);
    for (const Vector3& p : first) {
        // The limit applies to the length of the offset, not to x and y separately; the small
        // margin is for rounding.
        EXPECT_LE(p.xy().magnitude(), 0.4f + 1e-5f);
        EXPECT_EQ(p.z, 0.0f);
    }
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    Tweens::Float(0.0f, 1.0f, 0.5f, [&](float v) { scaled = v; });
    Tweens::Float(0.0f, 1.0f, 0.5f, [&](float v) { unscaled = v; }).SetUpdate(true);
    // Set before the first frame, so the scaled tween receives no time at all and its value stays
    // at 0.
    Time::clock().SetTimeScale(0.0f);
    Frame(30);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    // The scaled tween is still held, waiting for time to move again.
    EXPECT_EQ(tweens.Count(), 1);
}

// Paused frames do not count: 10 frames run, 10 are paused and 20 more run, which makes the call
// due on frame 40.
TEST_F(TweenTest, DelayedCallsPauseAndPlay) {
    TweenHandle call = Tweens::DelayedCall(0.5f, [this] { Note("call"); }).OnComplete([this] { Note("done"); });
    Frame(10);
    call.Pause();
    EXPECT_FALSE(call.IsPlaying());
    EXPECT_TRUE(call.IsActive());
    Frame(10);
    call.Play();
    // Runs ten frames beyond the due time, so a repeated call would show up in the journal.
    Frame(30);
    const std::vector<std::string> expected = {"call@40", "done@40"}; // 30 frames of running
    EXPECT_EQ(journal, expected);
}

// From 350 to 10 the short way is 20 degrees through 0, so half way reads 0; the long way round
// would read 180.
TEST_F(TweenTest, RotateTakesTheShortWayAndRelativeSpins) {
    Transform* t = GameObject::Create("Dial")->transform();
    t->SetRotation(Quaternion::EulerZ(350.0f));
    Tweens::Rotate(t, 10.0f, 1.0f).SetEase(Ease::Linear);
    Frame(30);
    // DeltaAngle wraps the difference, so a reading just below 360 counts as close to 0.
    EXPECT_NEAR(Mathf::DeltaAngle(t->eulerAngles().z, 0.0f), 0.0f, 1e-3f);
    Frame(30);
    EXPECT_NEAR(Mathf::DeltaAngle(t->eulerAngles().z, 10.0f), 0.0f, 1e-3f);

    // A full turn ends at the angle it began with, so taking the short way would not move at all.
    // Relative, it adds to the 10 degrees reached above and stands at 10 + 180 = 190 half way.
    Tweens::LocalRotate(t, 360.0f, 1.0f).SetEase(Ease::Linear).SetRelative();
    Frame(30);
    EXPECT_NEAR(Mathf::DeltaAngle(t->eulerAngles().z, 190.0f), 0.0f, 1e-3f);

    // Relative moves add to the start; Vector2 moves keep the depth.
    t->SetPosition({1, 1, 4});
    // The spin above is still running, but it drives the rotation and does not disturb the
    // position. The move ends at (1 + 2, 1 + 3) with z still 4.
    Tweens::Move(t, Vector2{2, 3}, 0.5f).SetRelative();
    Frame(30);
    EXPECT_EQ(t->position(), (Vector3{3, 4, 4}));
}

// These forms read and write through the caller's getter and setter, so the captured variables
// must outlive the tweens.
TEST_F(TweenTest, GenericToCoversColoursVectorsAndFades) {
    Color colour{1, 0, 0, 1};
    Vector2 size{10, 10};
    Tweens::Color([&] { return colour; }, [&](Color c) { colour = c; }, Color{0, 0, 1, 1}, 0.5f);
    Tweens::Size([&] { return size; }, [&](Vector2 v) { size = v; }, Vector2{20, 40}, 0.5f);
    Frame(30);
    EXPECT_EQ(colour, (Color{0, 0, 1, 1}));
    EXPECT_EQ(size, (Vector2{20, 40}));
    // A fade leaves the colour channels to whoever else changes them.
    Tweens::Fade([&] { return colour; }, [&](Color c) { colour = c; }, 0.0f, 0.5f).SetEase(Ease::Linear);
    Frame(15);
    // Changed half way through the fade. Writing back a whole colour remembered from the start
    // would undo it, so the fade has to read the current colour and replace its alpha.
    colour.g = 1.0f;
    Frame(15);
    EXPECT_EQ(colour, (Color{0, 1, 1, 0}));
}

// A refused call logs a warning and changes nothing; the duration checks confirm that the rejected
// parts were not added.
TEST_F(TweenTest, SequencesRefuseWhatTheyCannotHold) {
    LogCapture log;
    TweenHandle started = Tweens::Float(0, 1, 1.0f, [](float) {});
    // One frame is enough to start the tween, which makes it too late to put it in a sequence.
    Frame();
    Sequence seq = Sequence::Create();
    seq.Append(started);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "already started"));
    seq.Append(seq);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot contain itself"));
    TweenHandle inner = Tweens::Float(0, 1, 1.0f, [](float) {});
    seq.Append(inner);
    inner.Kill(); // the sequence drives it
    EXPECT_TRUE(inner.IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "inside a sequence"));
    // The one second comes from inner alone.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    // Starts the sequence, after which its timeline is fixed.
    Frame();
    seq.AppendInterval(1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot change once it has started"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    seq.Kill();
    // Killing the sequence also ends its children, which could not be killed by themselves.
    EXPECT_FALSE(inner.IsActive());
    EXPECT_EQ(tweens.Count(), 1); // the started tween, still running alone
}

} // namespace
} // namespace engine
