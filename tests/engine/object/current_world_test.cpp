/*
 * Pins down which ObjectWorld is reached by calls that name none, such as GameObject::Create. A
 * new world becomes the current one, and when it goes the earlier one is current again. With no
 * world at all the call fails a precondition, which either ends the process or logs an error and
 * returns null. Existing objects keep the world they were made in, and their children and copies
 * join them there.
 */
#include "engine/base/Log.h"
#include "engine/base/Precondition.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/routine/RoutineRunner.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace engine {
namespace {

struct Counter : Component {
    int enables = 0;
    int disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

TEST(CurrentWorldTest, WithNoWorldTheCallIsRefusedAndNamesItsPlace) {
    // The current world is shared by the whole process, so one left over from another test would
    // spoil this one.
    ASSERT_FALSE(ObjectWorld::HasCurrent());
    if constexpr (kFatalPreconditions) {
        // This style runs the child by executing the test binary afresh instead of relying on a
        // bare fork, which matters once other threads exist.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_DEATH(ObjectWorld::Current(), "Precondition failed: a current object world.*\\(tests/engine/object/"
                                             "current_world_test.cpp:[0-9]+");
        EXPECT_DEATH(GameObject::Create("Lost"),
                     "Precondition failed: a current object world.*\\(engine/object/GameObject.cpp:[0-9]+");
    } else {
        const int objectsBefore = Object::LiveObjectCount();
        struct Case {
            const char* what;
            std::function<bool()> refused;
            const char* place;
        };
        const Case cases[] = {
            {"asked directly", [] { return ObjectWorld::Current() == nullptr; },
             "(tests/engine/object/current_world_test.cpp:"},
            {"a new object", [] { return GameObject::Create("Lost") == nullptr; }, "(engine/object/GameObject.cpp:"},
            {"a new child", [] { return GameObject::CreateChild("Lost", nullptr) == nullptr; },
             "(engine/object/GameObject.cpp:"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // Made anew for each case, so the single expected entry belongs to this call alone.
            LogCapture capture;
            EXPECT_TRUE(c.refused());
            ASSERT_EQ(capture.entries().size(), 1u);
            EXPECT_EQ(capture.entries()[0].level, LogLevel::Error);
            EXPECT_TRUE(capture.Contains("Precondition failed: a current object world"));
            EXPECT_TRUE(capture.Contains(c.place));
        }
        EXPECT_EQ(Object::LiveObjectCount(), objectsBefore) << "no stand-in world was made behind the caller's back";
        EXPECT_FALSE(ObjectWorld::HasCurrent());
    }
}

TEST(CurrentWorldTest, TheLastWorldMadeIsCurrentUntilItGoes) {
    LogCapture capture;
    auto first = std::make_unique<ObjectWorld>();
    EXPECT_EQ(ObjectWorld::Current(), first.get());
    {
        ObjectWorld second;
        EXPECT_EQ(ObjectWorld::Current(), &second);
    }
    EXPECT_EQ(ObjectWorld::Current(), first.get());
    first.reset();
    EXPECT_FALSE(ObjectWorld::HasCurrent());
    EXPECT_TRUE(capture.entries().empty());
}

// An object belongs to the world that made it, whichever world was made since.
TEST(CurrentWorldTest, ObjectsRunTheLifecycleOfTheirOwnWorld) {
    RoutineRunner runner;
    ObjectWorld home;
    GameObject* go = GameObject::Create("Lamp");
    Counter* counter = go->AddComponent<Counter>();
    ObjectWorld other;
    ASSERT_EQ(ObjectWorld::Current(), &other);

    go->SetActive(false);
    go->SetActive(true);
    counter->SetEnabled(false);
    // Adding the component enables it once and SetActive(true) a second time; SetActive(false) and
    // SetEnabled(false) are the two disables. All of them arrive although another world is
    // current.
    EXPECT_EQ(counter->enables, 2);
    EXPECT_EQ(counter->disables, 2);
    EXPECT_EQ(home.liveCount(ComponentKind::Drawable), 0);

    // The child takes its world from the parent's transform, and the copy takes it from its
    // source.
    GameObject* child = GameObject::CreateChild("Bulb", go->transform());
    EXPECT_EQ(child->world(), &home);
    GameObject* copy = Instantiate(*child);
    EXPECT_EQ(copy->world(), &home);
    EXPECT_EQ(other.objectCount(), 0);
    Destroy(copy);
    // Destroy merely marks the copy. The end of its own world's frame frees it, which leaves Lamp
    // and Bulb.
    home.EndOfFramePhase();
    EXPECT_EQ(home.objectCount(), 2);
    EXPECT_EQ(other.objectCount(), 0);
}

} // namespace
} // namespace engine
