/*
 * Tests the world's lists of live components, one list per kind, which hold components that are
 * enabled on active objects. Tests change components through enabling, activation, destruction and
 * instantiation, then compare the object names in world.Live with the expected order. The lists
 * follow changes at once, even in the middle of an update pass, and a component that returns goes
 * to the end.
 */
#include "engine/object/ObjectWorld.h"
#include "engine/object/TypeRegistry.h"
#include "engine/render/Light2D.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/object/WorldTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using LiveListTest = WorldTest;

// Turns a list into names in list order, so a failed comparison shows which objects are out of
// place.
std::vector<std::string> Names(const std::vector<Component*>& list) {
    std::vector<std::string> out;
    for (Component* c : list)
        out.push_back(c->gameObject()->name());
    return out;
}

SpriteRenderer* MakeDrawable(const std::string& name) {
    return GameObject::Create(name)->AddComponent<SpriteRenderer>();
}

// Runs a change in its Update, in the middle of the frame's update pass.
struct MidFrame : Component {
    // Emptied before it is called, so the change runs in one frame and not in later ones, even if
    // the function itself sets a new one.
    std::function<void()> change;
    void Update() override {
        if (change)
            std::exchange(change, nullptr)();
    }
};

TEST_F(LiveListTest, EachListedKindHasItsOwnListAndOtherComponentsNone) {
    // One object carries all four listed kinds, so each list must pick its own component and not
    // simply the object.
    GameObject* go = GameObject::Create("All");
    go->AddComponent<SpriteRenderer>();
    go->AddComponent<SpriteMask>();
    go->AddComponent<Light2D>();
    go->AddComponent<SortingGroup>();
    go->AddComponent<MidFrame>();
    for (ComponentKind kind :
         {ComponentKind::Drawable, ComponentKind::SpriteMask, ComponentKind::Light, ComponentKind::SortingGroup}) {
        SCOPED_TRACE(static_cast<int>(kind));
        std::vector<Component*> live = world.Live(kind);
        ASSERT_EQ(live.size(), 1u);
        EXPECT_EQ(live[0]->kind(), kind);
        EXPECT_EQ(world.liveCount(kind), 1);
    }
    // The count is kept per object: five components were added besides the transform, and four of
    // them are listed.
    EXPECT_EQ(go->liveListedCount(), 4) << "the transform and the plain component are not listed";
}

TEST_F(LiveListTest, ComponentsLeaveAndJoinMidFrameAndTheRestKeepTheirOrder) {
    SpriteRenderer* a = MakeDrawable("a");
    SpriteRenderer* b = MakeDrawable("b");
    SpriteRenderer* c = MakeDrawable("c");
    MakeDrawable("d");
    SpriteRenderer* e = MakeDrawable("e");
    SpriteRenderer* f = MakeDrawable("f");
    // e and f leave the list in two ways, by component and by object, so that the driver can later
    // bring each back the same way.
    e->SetEnabled(false);
    f->gameObject()->SetActive(false);
    EXPECT_THAT(Names(world.Live(ComponentKind::Drawable)), ElementsAre("a", "b", "c", "d"));

    MidFrame* driver = GameObject::Create("driver")->AddComponent<MidFrame>();
    // The driver's change marks c destroyed; this reference shows that the memory goes later than
    // the list entry.
    Ref<GameObject> destroyed(c->gameObject());
    // Captures locals by reference, which works because Step runs the change before this test
    // returns.
    driver->change = [&] {
        b->SetEnabled(false);              // leaves
        Destroy(c->gameObject());          // leaves at the call, freed at the frame's end
        a->gameObject()->SetActive(false); // leaves with its object
        e->SetEnabled(true);               // joins at the end
        f->gameObject()->SetActive(true);  // joins with its object
        // Read inside the same Update: d was never touched and leads, then e and f in the order
        // they came back. The end of the frame must not alter this.
        EXPECT_THAT(Names(world.Live(ComponentKind::Drawable)), ElementsAre("d", "e", "f"));
        EXPECT_EQ(world.liveCount(ComponentKind::Drawable), 3);
    };
    Step();
    EXPECT_FALSE(destroyed) << "freed at the end of the frame";
    EXPECT_THAT(Names(world.Live(ComponentKind::Drawable)), ElementsAre("d", "e", "f"));

    // Back in: at the end again, behind those that stayed.
    b->SetEnabled(true);
    a->gameObject()->SetActive(true);
    // b and a do not regain their old places at the front; their order is that of the two calls
    // above.
    EXPECT_THAT(Names(world.Live(ComponentKind::Drawable)), ElementsAre("d", "e", "f", "b", "a"));
    // Unlike Destroy, this needs no Step before the object is gone.
    world.DestroyImmediate(e);
    EXPECT_THAT(Names(world.Live(ComponentKind::Drawable)), ElementsAre("d", "f", "b", "a"));
    Step();
    EXPECT_THAT(Names(world.Live(ComponentKind::Drawable)), ElementsAre("d", "f", "b", "a"));
    EXPECT_EQ(world.liveCount(ComponentKind::Drawable), 4);
    EXPECT_EQ(a->gameObject()->liveListedCount(), 1);
}

TEST_F(LiveListTest, TemplatesAreNotListedAndTheirCopiesAre) {
    // Instantiate skips components whose type is not registered, so without these calls the copy
    // would have nothing to list.
    RegisterEngineTypes();
    RegisterRenderTypes();
    GameObject* original = world.NewObject("Chair", world.templateScene(), true);
    original->AddComponent<SpriteRenderer>();
    GameObject* child = world.NewObject("Cushion", world.templateScene(), true);
    child->transform()->SetParent(original->transform(), false);
    child->AddComponent<SpriteMask>();
    EXPECT_THAT(world.Live(ComponentKind::Drawable), IsEmpty());
    EXPECT_THAT(world.Live(ComponentKind::SpriteMask), IsEmpty());

    GameObject* copy = Instantiate(*original);
    EXPECT_THAT(Names(world.Live(ComponentKind::Drawable)), ElementsAre("Chair(Clone)"));
    // The child joins its own kind's list under its unchanged name, since just the root of a copy
    // is renamed.
    EXPECT_THAT(Names(world.Live(ComponentKind::SpriteMask)), ElementsAre("Cushion"));
    // Destroying the root must take the child's mask off its list as well.
    world.DestroyImmediate(copy);
    EXPECT_THAT(world.Live(ComponentKind::Drawable), IsEmpty());
    EXPECT_THAT(world.Live(ComponentKind::SpriteMask), IsEmpty());
}

TEST_F(LiveListTest, ClearingTheWorldEmptiesTheLists) {
    MakeDrawable("a");
    GameObject::Create("light")->AddComponent<Light2D>();
    // Clearing has to update the lists along with the objects, or they would keep pointers to
    // freed components.
    world.Clear();
    EXPECT_EQ(world.liveCount(ComponentKind::Drawable), 0);
    EXPECT_THAT(world.Live(ComponentKind::Light), IsEmpty());
}

} // namespace
} // namespace engine
