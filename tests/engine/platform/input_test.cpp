/*
 * Checks that input queued between frames is handed to exactly one frame, the next, and that a
 * receiver gets each pointer event before the components' Update. Probe and receiver write what
 * they see into one global list with the frame number, so a single comparison covers content,
 * order and timing.
 */
#include "engine/platform/Input.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using test::HeadlessEngine;

std::vector<std::string> gSeen;

// Gives text such as "2 down 1 100,50": frame, phase, pointer id, and the position cut to whole
// numbers. A phase that is neither Down nor Move reads as "up".
std::string Describe(const PointerEvent& e) {
    const char* phase = e.phase == PointerPhase::Down ? "down" : e.phase == PointerPhase::Move ? "move" : "up";
    return std::to_string(Time::frameCount()) + " " + phase + " " + std::to_string(e.pointerId) + " " +
           std::to_string(static_cast<int>(e.position.x)) + "," + std::to_string(static_cast<int>(e.position.y));
}

// Writes down, in its Update, what input the frame has.
struct InputProbe : Component {
    // Pointers are noted first, then the back key, then text, whatever order they were queued in;
    // the expected lists depend on this.
    void Update() override {
        for (const PointerEvent& e : Input::pointerEvents())
            gSeen.push_back("update " + Describe(e));
        if (Input::GetBackKeyDown())
            gSeen.push_back("update " + std::to_string(Time::frameCount()) + " back");
        if (!Input::inputString().empty())
            gSeen.push_back("update " + std::to_string(Time::frameCount()) + " typed " + Input::inputString());
    }
};

class InputTest : public HeadlessEngine {
protected:
    void SetUp() override {
        gSeen.clear();
        HeadlessEngine::SetUp();
        GameObject::Create("Probe")->AddComponent<InputProbe>();
    }
    Input& input() { return engine().input(); }
};

TEST_F(InputTest, InputQueuedBetweenFramesBelongsToTheNextFrameOnly) {
    Step();
    input().QueuePointer(PointerPhase::Down, 1, {100, 50});
    input().QueuePointer(PointerPhase::Move, 1, {110, 55});
    input().QueueBackKey();
    input().QueueText("ab");
    // Texts queued for one frame are joined, and the backspace stays in as a character: "ab" and
    // "c\b" arrive as "abc\b".
    input().QueueText("c\b");
    Step();
    input().QueuePointer(PointerPhase::Up, 1, {120, 60});
    // Frame 3 carries the Up; frame 4 must add nothing, which would show an event delivered twice.
    Step(2);

    EXPECT_THAT(gSeen, ::testing::ElementsAre("update 2 down 1 100,50", "update 2 move 1 110,55", "update 2 back",
                                              "update 2 typed abc\b", "update 3 up 1 120,60"));
    EXPECT_TRUE(Input::pointerEvents().empty()) << "nothing is left once the frame is over";
    EXPECT_FALSE(Input::GetBackKeyDown());
    EXPECT_TRUE(Input::inputString().empty());
}

TEST_F(InputTest, TheReceiverGetsEachEventAtTheStartOfItsFrame) {
    // The Down of frame 1 makes the receiver queue an Up. Joining the list being delivered would
    // put that Up in frame 1, but it is expected in frame 2.
    Input::SetReceiver([this](const PointerEvent& e) {
        gSeen.push_back("receiver " + Describe(e));
        // Input made while handling input waits for the next frame.
        if (e.phase == PointerPhase::Down)
            input().QueuePointer(PointerPhase::Up, e.pointerId, e.position);
    });
    input().QueuePointer(PointerPhase::Down, 0, {5, 6});
    Step(3);

    EXPECT_THAT(gSeen, ::testing::ElementsAre("receiver 1 down 0 5,6", "update 1 down 0 5,6", "receiver 2 up 0 5,6",
                                              "update 2 up 0 5,6"));

    gSeen.clear();
    // Also lets go of the lambda above, which refers to this fixture.
    Input::SetReceiver({});
    input().QueuePointer(PointerPhase::Down, 0, {1, 1});
    Step();
    EXPECT_THAT(gSeen, ::testing::ElementsAre("update 4 down 0 1,1")) << "an empty receiver is none";
}

// These static calls have no engine to ask, so the getters must answer as if there were no input.
TEST(InputWithoutEngineTest, GameCallsAreHarmlessWithNoEngine) {
    Input::SetReceiver([](const PointerEvent&) {});
    EXPECT_FALSE(Input::GetBackKeyDown());
    EXPECT_TRUE(Input::pointerEvents().empty());
    Input::SetReceiver({});
}

} // namespace
} // namespace engine
