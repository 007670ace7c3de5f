#include "engine/anim/Tweens.h"
#include "tests/engine/anim/AnimTest.h"

#include "engine/base/Log.h"
#include "engine/base/Precondition.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

using SteppedTweenTest = AnimTest;

// Starts, in its Update, a routine and a stepped tween that step alike, each writing what it shows.
class TwinStarter : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    float step = 0.25f;
    bool started = false;

    void Update() override {
        if (started)
            return;
        started = true;
        StartRoutine(ByHand());
        Tweens::SteppedOptions steps;
        steps.step = step;
        Tweens::Stepped(
            steps, [this](float p) { Write("tween", p); }, this);
    }

private:
    Routine ByHand() {
        for (float p = 0.0f;; p += step) {
            Write("routine", std::min(p, 1.0f));
            if (p >= 1.0f)
                co_return;
            co_await NextFrame{};
        }
    }
    void Write(const char* who, float p) {
        journal->push_back(std::string(who) + " " + std::to_string(p) + "@" + std::to_string(Time::frameCount()));
    }
};

// The point of the kind: a move that used to step by hand in a routine keeps its frames exactly.
TEST_F(SteppedTweenTest, StepsOnTheSameFramesAsARoutineWaitingAFrame) {
    auto* twin = GameObject::Create("Twin")->AddComponent<TwinStarter>();
    twin->journal = &journal;
    Frame(8);
    std::vector<std::string> byRoutine;
    std::vector<std::string> byTween;
    for (const std::string& line : journal)
        (line.starts_with("routine") ? byRoutine : byTween).push_back(line.substr(line.find(' ')));
    ASSERT_EQ(byRoutine.size(), 5u);
    EXPECT_EQ(byTween, byRoutine);
    EXPECT_EQ(byTween.front(), " 0.000000@1");
    EXPECT_EQ(byTween.back(), " 1.000000@5");
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(SteppedTweenTest, OptionsDecideTheFramesToTheEnd) {
    struct Case {
        const char* name;
        Tweens::SteppedOptions options;
        float firstShown;
        int framesAfterStart;
    };
    const Case cases[] = {
        {"a tenth a frame", {.step = 0.1f}, 0.0f, 10},
        {"the ground-hit drop", {.step = 0.03f}, 0.0f, 34},
        // Five a second at 60 frames a second, the first step taken at once; twelve float steps of a
        // twelfth fall just short of 1, so a thirteenth ends it, as the hand-stepped routine did.
        {"per second, first step at once", {.stepPerSecond = 5.0f, .firstStepAtOnce = true}, 5.0f / 60.0f, 12},
        {"a step every 0.05 s", {.step = 0.5f, .interval = 0.05f}, 0.0f, 6},
        {"never advancing: one step", {}, 0.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame(); // a frame's time for the per-second steps taken at once
        std::vector<float> shown;
        LogCapture quiet;
        int completions = 0;
        TweenHandle tween =
            Tweens::Stepped(c.options, [&](float p) { shown.push_back(p); }).OnComplete([&] { ++completions; });
        ASSERT_FALSE(shown.empty()) << "the first frame is shown at once";
        EXPECT_FLOAT_EQ(shown.front(), c.firstShown);
        EXPECT_EQ(FramesUntilDone(tween), c.framesAfterStart);
        EXPECT_EQ(shown.back(), 1.0f);
        EXPECT_EQ(completions, 1);
        for (size_t i = 1; i < shown.size(); ++i)
            EXPECT_LE(shown[i - 1], shown[i]);
    }
}

TEST_F(SteppedTweenTest, AFrameOfNoTimeStillMovesOnByTheMinimum) {
    std::vector<float> shown;
    Tweens::SteppedOptions steps{.stepPerSecond = 1.0f, .minimumStep = 0.25f};
    TweenHandle fall = Tweens::Stepped(steps, [&](float p) { shown.push_back(p); });
    for (int i = 0; i < 4; ++i) {
        Time::clock().BeginFrame(0.0, 0.0);
        tweens.Step();
    }
    EXPECT_EQ(shown, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_FALSE(fall.IsActive());
}

TEST_F(SteppedTweenTest, EndingItselfFromItsFirstFrameOrLosingItsTargetIsQuiet) {
    // Killed by its own callback while it is still being made: nothing runs on freed memory.
    int shows = 0;
    TweenHandle self = Tweens::Stepped({.step = 0.5f}, [&](float) {
        ++shows;
        tweens.KillAll();
    });
    Frame(3);
    EXPECT_EQ(shows, 1);
    EXPECT_FALSE(self.IsActive());

    GameObject* go = GameObject::Create("Mover");
    int moves = 0;
    bool ended = false;
    TweenHandle bound = Tweens::Stepped(
                            {.step = 0.1f}, [&](float) { ++moves; }, go->transform())
                            .OnComplete([&] { ended = true; })
                            .OnKill([&] { ended = true; });
    Frame(2);
    Destroy(go);
    Frame(5);
    EXPECT_EQ(moves, 3);
    EXPECT_FALSE(bound.IsActive());
    EXPECT_FALSE(ended);
    EXPECT_EQ(tweens.Count(), 0);
}

// With no engine there is no manager: making a tween is a coding mistake, refused where it happens.
TEST(SteppedTweenWithoutEngineTest, IsRefusedAsAPreconditionFailure) {
    ASSERT_EQ(TweenManager::Current(), nullptr);
    auto make = [] { return Tweens::Stepped({.step = 0.1f}, [](float) {}); };
    if constexpr (kFatalPreconditions) {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_DEATH(make(), "Precondition failed: a tween manager");
    } else {
        LogCapture capture;
        EXPECT_FALSE(make().IsActive());
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "Precondition failed: a tween manager"));
    }
}

} // namespace
} // namespace engine
