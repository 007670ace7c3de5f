#include "game/core/game/SceneStack.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

namespace wobo {
namespace {

// The forward rule of a scene change: an empty history takes nothing, the top's own name is
// not pushed again, any other name is.
TEST(SceneStackTest, PushIfNewTopFollowsTheForwardRule) {
    SceneStack history;
    EXPECT_FALSE(history.PushIfNewTop("HomeScreen", NewConfigNode()));
    EXPECT_EQ(history.Count(), 0);

    history.Push("HomeScreen", nullptr);
    ConfigNode townNode = NewConfigNode();
    EXPECT_TRUE(history.PushIfNewTop("LevelSelectionScene", townNode));
    EXPECT_FALSE(history.PushIfNewTop("LevelSelectionScene", NewConfigNode()));
    EXPECT_EQ(history.Count(), 2);
    // The refused push must not have replaced the node of the top.
    EXPECT_EQ(history.Peek().config, townNode);

    // A name further down is no obstacle: only the top counts.
    EXPECT_TRUE(history.PushIfNewTop("HomeScreen", nullptr));
    EXPECT_EQ(history.Count(), 3);
}

TEST(SceneStackTest, EntriesComeBackInStepWithTheirOwnNodes) {
    SceneStack history;
    ConfigNode roomNode = NewConfigNode();
    history.Push("HomeScreen", nullptr);
    history.Push("Apartment", roomNode);

    SceneStack::Entry top = history.Peek();
    EXPECT_EQ(top.sceneName, "Apartment");
    EXPECT_EQ(top.config, roomNode);
    EXPECT_EQ(history.Count(), 2);

    // The node is shared, not copied: a change through the peeked entry shows in the history.
    (*top.config)["showInterstitial"] = true;
    EXPECT_EQ(history.Peek().config->at("showInterstitial"), true);

    SceneStack::Entry popped = history.Pop();
    EXPECT_EQ(popped.sceneName, "Apartment");
    EXPECT_EQ(popped.config, roomNode);
    EXPECT_EQ(history.Count(), 1);
    EXPECT_EQ(history.Peek().sceneName, "HomeScreen");
    EXPECT_EQ(history.Peek().config, nullptr);
}

TEST(SceneStackTest, PopAndPeekOnAnEmptyHistoryLogAndGiveAnEmptyEntry) {
    engine::LogCapture log;
    SceneStack history;
    for (const SceneStack::Entry& entry : {history.Peek(), history.Pop()}) {
        EXPECT_EQ(entry.sceneName, "");
        EXPECT_EQ(entry.config, nullptr);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("empty scene history"));

    // Still usable afterwards, and the stacks stayed in step.
    history.Push("HomeScreen", nullptr);
    EXPECT_EQ(history.Count(), 1);
    history.Pop();
    EXPECT_EQ(history.Count(), 0);
}

TEST(SceneStackTest, FromNamesPutsTheFirstNameAtTheBottomWithoutNodes) {
    SceneStack one = SceneStack::FromNames({"HomeScreen"});
    EXPECT_EQ(one.Count(), 1);
    EXPECT_EQ(one.Peek().sceneName, "HomeScreen");
    EXPECT_EQ(one.Peek().config, nullptr);

    SceneStack two = SceneStack::FromNames({"HomeScreen", "LevelSelectionScene"});
    EXPECT_EQ(two.Pop().sceneName, "LevelSelectionScene");
    EXPECT_EQ(two.Pop().sceneName, "HomeScreen");
}

} // namespace
} // namespace wobo
