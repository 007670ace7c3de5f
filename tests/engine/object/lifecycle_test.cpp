/*
 * Pins down which lifecycle callbacks run, in what order and in which frame. Recorder and the
 * components derived from it append "object.callback" lines to the shared gLog, and a few of them
 * create, add, toggle or destroy things from inside a callback. A test makes objects, runs frames
 * with Step, and compares what TakeLog returns; since TakeLog also empties the log, each
 * expectation covers just the calls made since the previous one. Order between objects follows
 * creation order in these tests, so the order of the Make calls matters.
 */
#include "engine/object/ObjectWorld.h"
#include "engine/object/TypeRegistry.h"
#include "tests/engine/object/WorldTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Shared by every recorder; outlives the world so teardown callbacks have somewhere to go.
std::vector<std::string> gLog;

// Logs every callback without acting on it. Derived recorders call the base version first, so
// their own line comes before any lines their side effects cause.
struct Recorder : Component {
    void Note(const char* what) { gLog.push_back(gameObject()->name() + "." + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// Creates an object while its own Awake is still running. The new object wakes and is enabled
// inside that call, so its lines fall between P.Awake and P.OnEnable.
struct SpawnsInAwake : Recorder {
    void Awake() override {
        Recorder::Awake();
        GameObject::Create("Spawned")->AddComponent<Recorder>();
    }
};

// Destroys its object while AddComponent is still on the call stack, so the caller gets back a
// pointer to a component already marked destroyed.
struct DestroysSelfInAwake : Recorder {
    void Awake() override {
        Recorder::Awake();
        Destroy(gameObject());
    }
};

struct AddsInFirstUpdate : Recorder {
    Ref<GameObject> target;
    void Update() override {
        Recorder::Update();
        // The lookup makes this happen once: from the next frame on, the target already has a
        // Recorder and nothing is added.
        if (GameObject* t = target.Get(); t && !t->GetComponent<Recorder>())
            t->AddComponent<Recorder>();
    }
};

// In its first Update: disables one object's recorder, enables another's, destroys a third.
struct Toggler : Recorder {
    // All three are set by the test before the first frame; Update uses disable and enable without
    // a null check.
    Ref<Recorder> disable, enable;
    Ref<GameObject> destroy;
    bool done = false;
    void Update() override {
        Recorder::Update();
        if (done)
            return;
        // Without this flag the changes would be repeated every frame, when the object in destroy
        // is already gone.
        done = true;
        disable->SetEnabled(false);
        enable->SetEnabled(true);
        Destroy(destroy.Get());
    }
};

// Switches its object off during the wake-up, before components that come later on the same object
// have had their turn.
struct DeactivatesInAwake : Component {
    void Awake() override {
        gLog.push_back("deactivated");
        gameObject()->SetActive(false);
    }
};

class LifecycleTest : public WorldTest {
protected:
    // The log outlives each test's world, so lines left by an earlier test, including those from
    // its teardown, have to go first.
    LifecycleTest() { gLog.clear(); }
    // Hands over the lines and leaves an empty log in one step.
    std::vector<std::string> TakeLog() { return std::exchange(gLog, {}); }

    // Adding the component to an active object wakes it at once, so Awake and OnEnable are already
    // logged when this returns.
    template <typename T = Recorder> T* Make(const char* name) { return GameObject::Create(name)->AddComponent<T>(); }
};

TEST_F(LifecycleTest, FullOrderOverAnObjectsLife) {
    Recorder* r = Make("A");
    EXPECT_THAT(TakeLog(), ElementsAre("A.Awake", "A.OnEnable"));
    // Start waits for the first frame and runs once; the second Step shows Update and LateUpdate
    // alone.
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("A.Start", "A.Update", "A.LateUpdate"));
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("A.Update", "A.LateUpdate"));

    Destroy(r->gameObject());
    EXPECT_THAT(TakeLog(), IsEmpty()) << "destroy is deferred to the end of the frame";
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("A.OnDisable", "A.OnDestroy"));
    Step();
    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(LifecycleTest, EveryNewComponentStartsBeforeAnyUpdates) {
    Make("A");
    Make("B");
    TakeLog();
    Step();
    // Each phase finishes for all objects before the next begins, so an Update may rely on every
    // other component in this frame having started.
    EXPECT_THAT(TakeLog(), ElementsAre("A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"));
}

TEST_F(LifecycleTest, ObjectCreatedInAwakeRunsItsWholeLifecycle) {
    Make<SpawnsInAwake>("P");
    EXPECT_THAT(TakeLog(), ElementsAre("P.Awake", "Spawned.Awake", "Spawned.OnEnable", "P.OnEnable"));
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("P.Start", "Spawned.Start", "P.Update", "Spawned.Update", "P.LateUpdate",
                                       "Spawned.LateUpdate"));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
    auto* adder = Make<AddsInFirstUpdate>("A");
    adder->target = GameObject::Create("B");
    TakeLog();

    Step();
    // B wakes at once, in the middle of A's Update, but has no Start, Update or LateUpdate in this
    // frame. All three come in the next one, with Start ahead of every Update.
    EXPECT_THAT(TakeLog(), ElementsAre("A.Start", "A.Update", "B.Awake", "B.OnEnable", "A.LateUpdate"));
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyInAwakeKeepsTheObjectMarkedUntilTheFrameEnds) {
    GameObject* go = GameObject::Create("X");
    // Taken before the component is added, because the object is already marked destroyed by the
    // time AddComponent returns.
    Ref<GameObject> ref(go);
    auto* c = go->AddComponent<DestroysSelfInAwake>();

    // Until the frame ends, Get still returns the marked object while IsAlive says no, and the
    // scene no longer finds it by name. After Step the reference tests false.
    EXPECT_EQ(ref.Get(), go);
    EXPECT_TRUE(go->IsDestroyed());
    EXPECT_TRUE(c->IsDestroyed());
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_EQ(world.activeScene()->FindRoot("X"), nullptr);

    Step();
    EXPECT_FALSE(ref);
    auto log = TakeLog();
    ASSERT_FALSE(log.empty());
    // Only the ends of the log are fixed, plus the absence of Start and Update; what runs between
    // Awake and OnDestroy is left open.
    EXPECT_EQ(log.front(), "X.Awake");
    EXPECT_EQ(log.back(), "X.OnDestroy");
    EXPECT_THAT(log, Not(Contains("X.Start")));
    EXPECT_THAT(log, Not(Contains("X.Update")));
}

TEST_F(LifecycleTest, EnableDisableAndDestroyFromAnotherUpdate) {
    auto* t = Make<Toggler>("A");
    Recorder* b = Make("B");
    // Disabled before it is attached, so C gets Awake but no OnEnable. Attaching it first would
    // enable it at once.
    auto disabled = std::make_unique<Recorder>();
    disabled->SetEnabled(false);
    auto* c = static_cast<Recorder*>(GameObject::Create("C")->AddComponent(std::move(disabled)));
    Recorder* d = Make("D");
    t->disable = b;
    t->enable = c;
    t->destroy = d->gameObject();
    EXPECT_THAT(TakeLog(),
                ElementsAre("A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake", "D.Awake", "D.OnEnable"));

    Step();
    // C was already in the world when the frame began, so being enabled by A lets it start and
    // update within the same frame, unlike a component newly added during Update. B and D lose
    // their turn: B is disabled and D marked destroyed before they are reached. D's own callbacks
    // wait until after LateUpdate.
    EXPECT_THAT(TakeLog(),
                ElementsAre("A.Start", "B.Start", "D.Start", "A.Update", "B.OnDisable", "C.OnEnable", "C.Start",
                            "C.Update", "A.LateUpdate", "C.LateUpdate", "D.OnDisable", "D.OnDestroy"));
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("A.Update", "C.Update", "A.LateUpdate", "C.LateUpdate"));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtree) {
    GameObject* p = Make("P")->gameObject();
    auto* c = GameObject::CreateChild("C", p->transform())->AddComponent<Recorder>();
    GameObject* d = GameObject::CreateChild("D", p->transform());
    // D is switched off before it gets its Recorder, so that component has not woken when the
    // parent is toggled.
    d->SetActive(false);
    d->AddComponent<Recorder>();
    Step();
    TakeLog();

    p->SetActive(false);
    // Callbacks run parent first. C keeps its own active flag and is merely inactive through its
    // parent, which is why turning P back on is enough to enable it again.
    EXPECT_THAT(TakeLog(), ElementsAre("P.OnDisable", "C.OnDisable"));
    EXPECT_TRUE(c->gameObject()->activeSelf());
    EXPECT_FALSE(c->gameObject()->activeInHierarchy());
    EXPECT_FALSE(c->isActiveAndEnabled());
    Step();
    EXPECT_THAT(TakeLog(), IsEmpty());

    p->SetActive(true);
    EXPECT_THAT(TakeLog(), ElementsAre("P.OnEnable", "C.OnEnable")) << "D is still inactive itself";
    Step();
    // Start is not repeated after re-enabling; it belongs to the component's first run, not to
    // each activation.
    EXPECT_THAT(TakeLog(), ElementsAre("P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate"));

    d->SetActive(true);
    EXPECT_THAT(TakeLog(), ElementsAre("D.Awake", "D.OnEnable"));
}

TEST_F(LifecycleTest, DisabledComponentOnActiveObjectAwakesButDoesNotRun) {
    auto disabled = std::make_unique<Recorder>();
    disabled->SetEnabled(false);
    auto* r = static_cast<Recorder*>(GameObject::Create("A")->AddComponent(std::move(disabled)));
    // Awake depends on the object being active, not on the component being enabled. OnEnable and
    // Start both wait for SetEnabled(true).
    EXPECT_THAT(TakeLog(), ElementsAre("A.Awake"));
    Step();
    EXPECT_THAT(TakeLog(), IsEmpty());

    r->SetEnabled(true);
    EXPECT_THAT(TakeLog(), ElementsAre("A.OnEnable"));
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("A.Start", "A.Update", "A.LateUpdate"));
    r->SetEnabled(false);
    EXPECT_THAT(TakeLog(), ElementsAre("A.OnDisable"));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnlyWhenActivated) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    // Kid is active itself but sits under an inactive parent, which is enough to keep it asleep.
    GameObject* child = GameObject::CreateChild("Kid", go->transform());
    child->AddComponent<Recorder>();
    Step(2);
    EXPECT_THAT(TakeLog(), IsEmpty());

    go->SetActive(true);
    EXPECT_THAT(TakeLog(), ElementsAre("A.Awake", "A.OnEnable", "Kid.Awake", "Kid.OnEnable"));
}

TEST_F(LifecycleTest, NoCallbacksForAComponentThatNeverWoke) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    Ref<GameObject> ref(go);
    Destroy(go);
    Step();
    // The object is freed as usual, but a component that had no Awake gets no OnDestroy either, so
    // OnDestroy can count on Awake having run.
    EXPECT_FALSE(ref);
    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(LifecycleTest, DestroyingAComponentSendsItsOwnCallbacksOnly) {
    Recorder* r = Make("A");
    Ref<Recorder> ref(r);
    Step();
    TakeLog();

    Destroy(r);
    EXPECT_TRUE(r->IsDestroyed());
    // The object stays alive and keeps its transform; just the component disappears from lookups,
    // ahead of its callbacks at the end of the frame.
    EXPECT_EQ(r->gameObject()->GetComponent<Recorder>(), nullptr) << "lookups skip a component marked destroyed";
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("A.OnDisable", "A.OnDestroy"));
    EXPECT_FALSE(ref);
    ASSERT_NE(world.activeScene()->FindRoot("A"), nullptr);
    EXPECT_EQ(world.activeScene()->FindRoot("A")->components().size(), 1u) << "only the transform is left";
}

// A copy wakes as a whole tree; an Awake that deactivates the object holds back the rest.
TEST_F(LifecycleTest, AwakeThatDeactivatesItsObjectHoldsBackTheOthers) {
    TypeRegistry::Instance().Register<Recorder>("LifecycleTest.Recorder");
    TypeRegistry::Instance().Register<DeactivatesInAwake>("LifecycleTest.DeactivatesInAwake");
    GameObject* original = world.NewObject("T", world.templateScene(), true);
    // Added first so that it wakes first; the Recorder behind it is the one held back.
    original->AddComponent<DeactivatesInAwake>();
    original->AddComponent<Recorder>();

    GameObject* copy = Instantiate(*original);
    EXPECT_THAT(TakeLog(), ElementsAre("deactivated"));
    EXPECT_FALSE(copy->activeSelf());
    copy->SetActive(true);
    // The Recorder wakes now, while "deactivated" does not appear again: a component that has had
    // its Awake does not get a second one on reactivation.
    EXPECT_THAT(TakeLog(), ElementsAre("T(Clone).Awake", "T(Clone).OnEnable"));
}

} // namespace
} // namespace engine
