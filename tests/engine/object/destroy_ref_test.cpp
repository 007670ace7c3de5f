/*
 * Follows objects from Destroy to the moment they are freed, and what a Ref sees on the way.
 * Destroy marks an object and its subtree at once, but they are freed in EndOfFramePhase, so in
 * between a Ref still resolves while IsAlive is already false. Afterwards the Ref stays empty,
 * even when a new object takes the slot. Time moves through the fixture's Step, one 1/60 second
 * frame per count, or through the phases called by hand.
 */
#include "engine/object/ObjectWorld.h"
#include "tests/engine/object/WorldTest.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Marker : Component {
    // May stay null, and then nothing is counted. When set, it points at a local of the test body,
    // which is gone before the fixture's world, so the objects that carry it have to be freed
    // before the test returns.
    int* destroyed = nullptr;
    void OnDestroy() override {
        if (destroyed)
            ++*destroyed;
    }
};

// Asks for an immediate free from inside the callback that the free is running, so the world is
// re-entered for the same object.
struct FreesItselfInOnDestroy : Component {
    void OnDestroy() override { DestroyImmediate(gameObject()); }
};

// Something else first in the layout, so the Object base is not at offset zero.
struct Interface {
    virtual ~Interface() = default;
    int payload = 42;
};
struct OffsetComponent : Interface, Component {};

using DestroyTest = WorldTest;

TEST_F(DestroyTest, DestroyedObjectStaysReachableUntilTheFrameEnds) {
    GameObject* go = GameObject::Create("Crate");
    auto* m = go->AddComponent<Marker>();
    Ref<GameObject> ref(go);
    Ref<Marker> mref(m);
    const int count = world.objectCount();

    Destroy(go);
    EXPECT_EQ(ref.Get(), go);
    EXPECT_TRUE(static_cast<bool>(ref));
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_TRUE(go->IsDestroyed());
    EXPECT_TRUE(m->IsDestroyed());
    // Lookup by name skips a marked object at once, while the object count drops when it is freed.
    EXPECT_EQ(world.activeScene()->FindRoot("Crate"), nullptr);
    EXPECT_EQ(world.objectCount(), count);

    // Still there through the rest of the frame's phases.
    Time::clock().BeginFrame(1.0 / 60, 1.0 / 60);
    world.UpdatePhase();
    runner.StepFrame();
    world.LateUpdatePhase();
    runner.StepEndOfFrame();
    EXPECT_EQ(ref.Get(), go);

    world.EndOfFramePhase();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_FALSE(mref);
    EXPECT_EQ(world.objectCount(), count - 1);
}

TEST_F(DestroyTest, DestroyingAParentDestroysItsSubtree) {
    int destroyed = 0;
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::CreateChild("Child", parent->transform());
    GameObject* grandchild = GameObject::CreateChild("Grandchild", child->transform());
    GameObject* bystander = GameObject::Create("Bystander");
    for (GameObject* go : {parent, child, grandchild, bystander})
        go->AddComponent<Marker>()->destroyed = &destroyed;
    // The raw pointers dangle once Step has run, so the checks after it go through these.
    Ref<GameObject> p(parent), c(child), g(grandchild), b(bystander);

    Destroy(parent);
    EXPECT_TRUE(child->IsDestroyed());
    EXPECT_TRUE(grandchild->IsDestroyed());
    EXPECT_FALSE(bystander->IsDestroyed());
    Step();
    EXPECT_FALSE(p);
    EXPECT_FALSE(c);
    EXPECT_FALSE(g);
    EXPECT_TRUE(b.IsAlive());
    // Parent, child and grandchild, once each.
    EXPECT_EQ(destroyed, 3);

    // The bystander goes when its own turn comes, while the counter it writes to is still here.
    Destroy(bystander);
    Step();
    EXPECT_FALSE(b);
    EXPECT_EQ(destroyed, 4);
}

TEST_F(DestroyTest, DestroyingAChildDetachesItFromALiveParent) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::CreateChild("Child", parent->transform());
    GameObject::CreateChild("Other", parent->transform());
    Ref<GameObject> c(child);

    Destroy(child);
    EXPECT_EQ(parent->transform()->Find("Child"), nullptr);
    EXPECT_EQ(parent->transform()->childCount(), 2) << "still listed until the frame ends";
    Step();
    EXPECT_FALSE(c);
    ASSERT_EQ(parent->transform()->childCount(), 1);
    EXPECT_EQ(parent->transform()->GetChild(0)->gameObject()->name(), "Other");
}

TEST_F(DestroyTest, OnDestroyMayFreeItsObjectAtOnce) {
    GameObject* go = GameObject::Create("Impatient");
    go->AddComponent<FreesItselfInOnDestroy>();
    // A child makes the early free take a whole subtree with it while the outer destruction is
    // still under way.
    GameObject::CreateChild("Child", go->transform())->AddComponent<Marker>();
    Ref<GameObject> ref(go);
    Destroy(go);
    Step();
    EXPECT_FALSE(ref);
    // The root list must have let go of the object as well, in spite of the nested free.
    EXPECT_EQ(world.activeScene()->rootCount(), 0);
}

// Destroy(go, delay) waits for game time, so the time scale stretches it.
TEST_F(DestroyTest, DelayedDestroyWaitsForGameTime) {
    struct Case {
        float timeScale;
        int framesStillAlive;
        int framesGone;
    };
    // Half a second is 30 frames of 1/60 at normal speed and 60 at half speed. The checks sit two
    // frames to either side, so rounding in the summed time cannot tip them.
    for (Case k : {Case{1.0f, 28, 32}, Case{0.5f, 58, 62}}) {
        SCOPED_TRACE(k.timeScale);
        // The scale stays set on the shared clock. The fixture resets the clock before and after
        // each test, so it does not leak into others.
        Time::clock().SetTimeScale(k.timeScale);
        GameObject* go = GameObject::Create("Shell");
        Ref<GameObject> ref(go);
        Destroy(go, 0.5f);
        EXPECT_FALSE(go->IsDestroyed());
        Step(k.framesStillAlive);
        ASSERT_TRUE(ref);
        EXPECT_FALSE(go->IsDestroyed());
        Step(k.framesGone - k.framesStillAlive);
        EXPECT_FALSE(ref);
    }
}

TEST_F(DestroyTest, DelayedDestroyOfAnAlreadyFreedObjectIsHarmless) {
    GameObject* go = GameObject::Create("Shell");
    Ref<GameObject> ref(go);
    // This request falls due after about 6 frames, but the plain Destroy below frees the object in
    // the first. The 20 frames that follow go well past the deadline, and the late request must
    // not hit the object created since.
    Destroy(go, 0.1f);
    Destroy(go);
    Step();
    ASSERT_FALSE(ref);
    GameObject* other = GameObject::Create("Next");
    Step(20);
    EXPECT_FALSE(other->IsDestroyed());
}

using RefTest = WorldTest;

TEST_F(RefTest, DefaultRefIsEmpty) {
    Ref<GameObject> go;
    Ref<Component> c = nullptr;
    EXPECT_FALSE(go);
    EXPECT_FALSE(go.IsAlive());
    EXPECT_EQ(go.Get(), nullptr);
    EXPECT_TRUE(go == nullptr);
    EXPECT_FALSE(c);
    EXPECT_TRUE(go == Ref<GameObject>(nullptr));
}

TEST_F(RefTest, RefToAFreedObjectStaysEmptyWhenItsSlotIsReused) {
    GameObject* first = GameObject::Create("First");
    Ref<GameObject> ref(first);
    const uint32_t slot = first->slot();
    Destroy(first);
    Step();

    GameObject* second = GameObject::Create("Second");
    // With equal slot numbers the slot alone cannot tell the two objects apart, so the old Ref has
    // to notice that its occupant changed.
    ASSERT_EQ(second->slot(), slot) << "the freed slot is reused first";
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_FALSE(ref == second);
}

TEST_F(RefTest, RefToAComponentEmptiesWithItsComponentOrItsObject) {
    GameObject* go = GameObject::Create("Holder");
    auto* a = go->AddComponent<Marker>();
    auto* b = go->AddComponent<Marker>();
    Ref<Marker> ra(a), rb(b);
    Ref<Transform> rt(go->transform());

    // Destroying a component frees that one alone. The second Marker survives and is now the one
    // GetComponent finds.
    Destroy(a);
    Step();
    EXPECT_FALSE(ra);
    EXPECT_EQ(rb.Get(), b);
    EXPECT_EQ(go->GetComponent<Marker>(), b);

    // Freeing the object takes its remaining components along, the built-in transform included.
    Destroy(go);
    Step();
    EXPECT_FALSE(rb);
    EXPECT_FALSE(rt);
}

TEST_F(RefTest, ConvertsToABaseTypeAndEmptiesTogether) {
    GameObject* go = GameObject::Create("Holder");
    auto* oc = go->AddComponent<OffsetComponent>();
    Ref<OffsetComponent> derived(oc);
    // Component is the second base of OffsetComponent, so its address differs from that of the
    // whole object. The conversion must adjust the pointer, not just copy it.
    Ref<Component> base = derived;
    Ref<Object> object = base;

    EXPECT_EQ(derived.Get(), oc);
    EXPECT_EQ(derived->payload, 42);
    EXPECT_EQ(base.Get(), static_cast<Component*>(oc));
    EXPECT_EQ(object.Get(), static_cast<Object*>(oc));
    EXPECT_TRUE(base == static_cast<Component*>(oc));

    Destroy(go);
    Step();
    EXPECT_FALSE(derived);
    EXPECT_FALSE(base);
    EXPECT_FALSE(object);
    // Converting after the object is gone gives an empty Ref and does not bring the old pointer
    // back.
    Ref<Component> fromDead = derived;
    EXPECT_FALSE(fromDead);
}

} // namespace
} // namespace engine
