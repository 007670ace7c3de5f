/*
 * Records a session on one engine and replays the written script on another, comparing the two.
 * The recorder watches the frames as the engine's observer while the test queues input, pauses and
 * steps. Its text is checked line by line, then parsed and run by ScenarioScript. The input seen
 * in each frame, the frame count and the closing expect-hash must all agree.
 */
#include "app/SessionRecorder.h"

#include "app/ScenarioScript.h"
#include "engine/object/StateHash.h"
#include "engine/platform/Engine.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace wobo {
namespace {

using engine::PointerPhase;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// What each frame hands the receiver, as "frame phase id x,y" and "frame back".
std::vector<std::string> gSeen;

// Called again after RestartEngine(), so that the replay is collected from empty. Positions keep
// their decimals here, so even the sign of -0.0 counts in the comparison.
void Watch() {
    gSeen.clear();
    engine::Input::SetReceiver([](const engine::PointerEvent& e) {
        const char* phase = e.phase == PointerPhase::Down ? "down" : e.phase == PointerPhase::Move ? "move" : "up";
        gSeen.push_back(std::to_string(engine::Time::frameCount()) + " " + phase + " " + std::to_string(e.pointerId) +
                        " " + std::to_string(e.position.x) + "," + std::to_string(e.position.y));
    });
}

// The recorder on a headless engine, fed as the window feeds it: input queued between frames,
// pauses between frames, then the quit. Its script, replayed on a fresh engine, hands every frame
// the same input and ends in the same state.
class SessionRecorderTest : public engine::test::HeadlessEngine {
protected:
    void SetUp() override {
        WriteBundle("core", {{"First.scene.json", SceneText("First", {"A", "B"})}});
        HeadlessEngine::SetUp();
        ASSERT_NE(engine().scenes().LoadScene("First"), nullptr);
        Watch();
    }
};

TEST_F(SessionRecorderTest, WhatEachFrameTookIsWrittenAsAScriptThatReplaysIt) {
    // The date becomes the set-time line, and the last argument is appended to the replay command
    // in the header.
    SessionRecorder recorder(engine(), engine::DateTime{2026, 5, 6, 7, 8, 9}, " --scene First");
    engine().SetFrameObserver(&recorder);
    engine::Input& input = engine().input();
    Step(3);
    input.QueuePointer(PointerPhase::Down, 0, {10.5f, 20.0f});
    Step();
    input.QueuePointer(PointerPhase::Move, 0, {11.25f, 20.0f});
    input.QueuePointer(PointerPhase::Move, 0, {12.0f, 21.0f});
    // Queued third but written first, as queue-back: the script keeps the order of the pointer
    // events among themselves, and the last of them loses its queue- prefix because it steps the
    // frame.
    input.QueueBackKey();
    input.QueuePointer(PointerPhase::Up, 0, {12.0f, 21.0f});
    Step();
    Step(2);
    engine().Pause();
    engine().Pause(); // no change: not written
    Step();
    // Queued before Resume() but taken by the frame after it, so the script has resume first and
    // then back.
    input.QueueBackKey();
    engine().Resume();
    Step();
    input.QueuePointer(PointerPhase::Down, 2, {0.1f, -0.0f});
    // The first of the four frames takes the press and is written as "down"; the other three
    // become "frames 3".
    Step(4);
    // Copied now, because the second Watch() empties gSeen.
    const std::vector<std::string> seen = gSeen;
    engine().Quit();
    engine().SetFrameObserver(nullptr);
    const uint64_t hash = engine::StateHash::Of(engine().world());

    const std::string text = recorder.Text();
    EXPECT_THAT(text, HasSubstr("#   wobo --headless --script FILE --scene First\n"));
    EXPECT_THAT(text, HasSubstr("set-time 2026-05-06T07:08:09\n"
                                "frames 3\n"
                                "down 0 10.5 20\n"
                                "queue-back\n"
                                "queue-move 0 11.25 20\n"
                                "queue-move 0 12 21\n"
                                "up 0 12 21\n"
                                "frames 2\n"
                                "pause\n"
                                "frames 1\n"
                                "resume\n"
                                "back\n"
                                "down 2 0.1 -0\n"
                                "frames 3\n"
                                "expect-hash " +
                                engine::StateHash::ToHex(hash) + "\n"))
        << text;
    // The steps above add up: 3 + 1 + 1 + 2 + 1 + 1 + 4.
    EXPECT_EQ(recorder.frames(), 13);
    EXPECT_FALSE(recorder.resized());

    RestartEngine();
    ASSERT_NE(engine().scenes().LoadScene("First"), nullptr);
    Watch();
    std::ostringstream out, err;
    ScenarioScript script = ScenarioScript::Parse(text, "recorded.txt");
    ASSERT_TRUE(script.ok()) << script.errors().front();
    EXPECT_EQ(script.Run(engine(), out, err), 0) << err.str();
    EXPECT_EQ(gSeen, seen) << "the same input in the same frames";
    EXPECT_EQ(engine::Time::frameCount(), 13);
    // Compared to the minute, since the clock runs on from 07:08:09 during the replay.
    EXPECT_EQ(engine::Time::Now().ToIsoString().substr(0, 16), "2026-05-06T07:08");
}

} // namespace
} // namespace wobo
