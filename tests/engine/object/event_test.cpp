/*
 * Covers Event, a list of handlers called in the order they were added, and above all what happens
 * when a handler changes that list during a raise. An added handler waits for the next raise, a
 * removed one is skipped at once, and a nested raise runs to its end before the outer one goes on.
 * A handler may also be tied to an owner object and is dropped once that owner is freed.
 */
#include "engine/object/Event.h"
#include "engine/object/ObjectWorld.h"
#include "tests/engine/object/WorldTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST(EventTest, HandlersRunInSubscriptionOrderWithTheArguments) {
    Event<int, const std::string&> event;
    std::vector<std::string> calls;
    event.Add([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    EventToken b = event.Add([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
    event.Add([&](int n, const std::string& s) { calls.push_back("c" + std::to_string(n) + s); });

    event.Raise(1, "x");
    event.Remove(b);
    event(2, "y");
    EXPECT_THAT(calls, ElementsAre("a1x", "b1x", "c1x", "a2y", "c2y"));
    EXPECT_EQ(event.Count(), 2);
}

TEST(EventTest, HandlerAddedWhileRaisingWaitsForTheNextRaise) {
    Event<> event;
    std::vector<std::string> calls;
    event.Add([&] {
        calls.push_back("first");
        // True in the first raise alone, so "late" is added once; unguarded, each raise would add
        // another.
        if (calls.size() == 1)
            event.Add([&] { calls.push_back("late"); });
    });
    event.Raise();
    EXPECT_THAT(calls, ElementsAre("first"));
    event.Raise();
    EXPECT_THAT(calls, ElementsAre("first", "first", "late"));
}

TEST(EventTest, HandlerRemovedWhileRaisingIsSkipped) {
    Event<> event;
    std::vector<std::string> calls;
    // Captured by reference because a token is known only after Add returns, while the handler
    // reads it later, during the raise.
    EventToken second = 0;
    EventToken self = 0;
    self = event.Add([&] {
        calls.push_back("remover");
        event.Remove(second);
        event.Remove(self);
    });
    second = event.Add([&] { calls.push_back("second"); });
    event.Add([&] { calls.push_back("third"); });

    event.Raise();
    event.Raise();
    // The first raise runs the remover, skips "second" and still reaches "third"; the next one
    // finds "third" alone.
    EXPECT_THAT(calls, ElementsAre("remover", "third", "third"));
    EXPECT_EQ(event.Count(), 1);
}

TEST(EventTest, ClearWhileRaisingStopsTheRest) {
    Event<> event;
    int later = 0;
    event.Add([&] { event.Clear(); });
    event.Add([&] { ++later; });
    event.Raise();
    event.Raise();
    EXPECT_EQ(later, 0);
    EXPECT_EQ(event.Count(), 0);
}

TEST(EventTest, NestedRaiseSeesTheSameHandlers) {
    Event<int> event;
    std::vector<int> calls;
    event.Add([&](int depth) {
        calls.push_back(depth);
        // The guard ends the recursion after one level.
        if (depth == 0)
            event.Raise(1);
    });
    event.Add([&](int depth) { calls.push_back(10 + depth); });
    event.Raise(0);
    // The outer raise records 0, the nested one then runs both handlers for 1 and 11, and the
    // outer one finishes with 10.
    EXPECT_THAT(calls, ElementsAre(0, 1, 11, 10));
}

using OwnedEventTest = WorldTest;

TEST_F(OwnedEventTest, HandlerIsDroppedOnceItsOwnerIsFreed) {
    Event<> event;
    GameObject* listener = GameObject::Create("Listener");
    int owned = 0;
    int free = 0;
    event.Add(listener, [&] { ++owned; });
    event.Add([&] { ++free; });

    Destroy(listener);
    event.Raise();
    EXPECT_EQ(owned, 1) << "an owner marked for destruction still hears until it is freed";
    Step();
    EXPECT_EQ(event.Count(), 1);
    // A freed slot is handed out again first, so this object may sit where the listener was. It
    // must not inherit the listener's handler.
    GameObject::Create("Reuses the slot");
    event.Raise();
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(free, 2);
}

} // namespace
} // namespace engine
