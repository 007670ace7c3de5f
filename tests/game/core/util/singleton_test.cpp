/*
 * Checks two kinds of singleton component. The plain one only points at whichever copy was created
 * last and is null when there is none. The persistent one makes itself on first request, lives in
 * the persistent scene and lets the first copy win. Destruction is checked after a step, and the
 * log shows whether an instance was made on demand.
 */
#include "game/core/util/PersistentSingletonComponent.h"
#include "game/core/util/SingletonComponent.h"

#include "engine/object/ObjectWorld.h"
#include "engine/object/TypeRegistry.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

namespace wobo {

// Outside the unnamed namespace so their C++ names are predictable in the log.
namespace singletontest {
struct Viewer : SingletonComponent<Viewer> {
    int shown = 0;
};
struct Registered : PersistentSingletonComponent<Registered> {};
// Left out of the registration in SetUp on purpose, so its log line has to fall back on the C++
// name.
struct Unregistered : PersistentSingletonComponent<Unregistered> {};
} // namespace singletontest

namespace {

using singletontest::Registered;
using singletontest::Unregistered;
using singletontest::Viewer;

class SingletonTest : public engine::test::HeadlessEngine {
protected:
    void SetUp() override {
        HeadlessEngine::SetUp();
        engine::TypeRegistry::Instance().Register<Registered>("Registered");
    }
    static Viewer* MakeViewer(const char* name) { return engine::GameObject::Create(name)->AddComponent<Viewer>(); }
};

TEST_F(SingletonTest, InstanceIsTheLastCreatedAndAnyDestroyClearsIt) {
    Viewer* first = MakeViewer("First");
    EXPECT_EQ(Viewer::Instance(), first);
    EXPECT_EQ(first->Transform, first->transform());

    Viewer* second = MakeViewer("Second");
    EXPECT_EQ(Viewer::Instance(), second);

    // Destroys the older copy, which Instance no longer points at, to show that the static is
    // cleared without asking whose it is.
    engine::Destroy(first->gameObject());
    Step();
    // The second one is alive, yet the static is gone with the first.
    EXPECT_EQ(Viewer::Instance(), nullptr);
    EXPECT_FALSE(second->IsDestroyed());
}

TEST_F(SingletonTest, InstanceDoesNotOutliveTheEngine) {
    MakeViewer("Viewer");
    ASSERT_NE(Viewer::Instance(), nullptr);
    RestartEngine();
    EXPECT_EQ(Viewer::Instance(), nullptr);
}

TEST_F(SingletonTest, InvokeRunsAfterTheDelayUnlessTheComponentIsGone) {
    Viewer* kept = MakeViewer("Kept");
    Viewer* dropped = MakeViewer("Dropped");
    // Half a second is about 30 frames: not yet due after the first 10, well past after 60 more.
    kept->Invoke([kept] { ++kept->shown; }, 0.5f);
    int droppedCalls = 0;
    dropped->Invoke([&droppedCalls] { ++droppedCalls; }, 0.5f);
    Step(10);
    EXPECT_EQ(kept->shown, 0);
    engine::Destroy(dropped->gameObject());
    Step(60);
    EXPECT_EQ(kept->shown, 1);
    EXPECT_EQ(droppedCalls, 0);
}

TEST_F(SingletonTest, PersistentInstanceIsMadeOnDemandAndKeptAcrossLoads) {
    Registered* made = Registered::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Creating singleton instance of Registered"));
    // The object carries the full C++ name, while the log line above uses the registered one.
    EXPECT_EQ(made->gameObject()->name(), "wobo::singletontest::Registered");
    EXPECT_EQ(made->gameObject()->scene(), engine().world().persistentScene());

    log.Clear();
    // The same pointer and no new log line show that the second request only looked the instance
    // up.
    EXPECT_EQ(Registered::Instance(), made);
    EXPECT_FALSE(log.Contains("Creating singleton instance"));
}

TEST_F(SingletonTest, PersistentTypeNameFallsBackToTheCppName) {
    Unregistered::Instance();
    EXPECT_TRUE(log.Contains("Creating singleton instance of Unregistered"));
}

TEST_F(SingletonTest, ASecondPersistentCopyRemovesItsOwnObject) {
    engine::GameObject* firstObject = engine::GameObject::Create("Manager");
    Registered* first = firstObject->AddComponent<Registered>();
    // A copy added by hand becomes the instance, and its object moves to the persistent scene just
    // like one made on demand.
    EXPECT_EQ(Registered::Instance(), first);
    EXPECT_EQ(firstObject->scene(), engine().world().persistentScene());

    // A Ref turns empty when its object is destroyed, so it can still be tested after the step,
    // where a plain pointer would dangle.
    engine::Ref<engine::GameObject> copy = engine::GameObject::Create("Copy");
    copy->AddComponent<Registered>();
    Step();
    EXPECT_FALSE(copy);
    EXPECT_EQ(Registered::Instance(), first);
    EXPECT_FALSE(log.Contains("Creating singleton instance"));
}

} // namespace
} // namespace wobo
