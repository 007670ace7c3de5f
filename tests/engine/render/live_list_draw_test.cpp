/*
 * Takes renderers, sorting groups and lights out of play and back between frames, then checks that
 * the picture is the same as if they had never left. The drawables overlap at the origin, so one
 * pixel there tells which was drawn on top or which light was used. Where the pixel alone could
 * mislead, the frame's drawn count is checked as well.
 */
#include "engine/render/Light2D.h"
#include "engine/render/SortingGroup.h"
#include "tests/engine/render/RenderTest.h"

namespace engine::test {
namespace {

// The renderer looks only into objects with live drawables, masks, lights or sorting groups; what
// leaves and rejoins those lists must still draw in hierarchy order, not in the order it rejoined.
using LiveListDrawTest = RenderTest;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kWhite{1, 1, 1, 1};

TEST_F(LiveListDrawTest, ARejoinedRendererKeepsItsHierarchyPlace) {
    MakeCamera();
    // Red is the one switched off and on because it comes first: if rejoining moved it to the end,
    // it would cover blue and the pixel would turn red.
    SpriteRenderer* red = MakeSprite("red", kRed);
    MakeSprite("blue", kBlue);
    Frame();
    ASSERT_TRUE(Near(PixelAt({0, 0}), kBlue)) << "a tie goes to the later object";

    red->SetEnabled(false);
    Frame();
    EXPECT_TRUE(Near(PixelAt({0, 0}), kBlue));
    red->SetEnabled(true); // now last in the live list
    Frame();
    EXPECT_TRUE(Near(PixelAt({0, 0}), kBlue));
    // Both switches happen with no frame between them, so the object leaves and rejoins before the
    // renderer looks again.
    red->gameObject()->SetActive(false);
    red->gameObject()->SetActive(true);
    Frame();
    EXPECT_TRUE(Near(PixelAt({0, 0}), kBlue));
    // A blue pixel would also appear if red had been lost for good; a count of two shows that it
    // is drawn again, underneath.
    EXPECT_EQ(renderer->stats().drawn, 2);
}

TEST_F(LiveListDrawTest, DisabledDeactivatedAndDestroyedRenderersAreNotDrawn) {
    MakeCamera();
    // Each case is one way for a renderer to drop out. The lambdas capture nothing, which is what
    // lets them convert to a plain function pointer.
    struct Case {
        const char* what;
        void (*leave)(SpriteRenderer&);
    };
    const Case cases[] = {
        {"disabled", [](SpriteRenderer& r) { r.SetEnabled(false); }},
        {"object deactivated", [](SpriteRenderer& r) { r.gameObject()->SetActive(false); }},
        {"parent deactivated", [](SpriteRenderer& r) { r.transform()->parent()->gameObject()->SetActive(false); }},
        {"destroyed, not yet freed", [](SpriteRenderer& r) { Destroy(&r); }},
        {"object destroyed, not yet freed", [](SpriteRenderer& r) { Destroy(r.gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets a fresh parent, needed by the case that deactivates it. Destroying the
        // parent at the end also clears whatever is left of the child, so the next case starts
        // from an empty picture.
        GameObject* parent = GameObject::Create("parent");
        SpriteRenderer* red = MakeSprite("red", kRed, {}, parent->transform());
        Frame();
        ASSERT_TRUE(Near(PixelAt({0, 0}), kRed));
        c.leave(*red);
        Frame();
        EXPECT_TRUE(Near(PixelAt({0, 0}), kBackground));
        EXPECT_EQ(renderer->stats().drawn, 0);
        world.DestroyImmediate(parent);
    }
}

TEST_F(LiveListDrawTest, ASortingGroupSwitchedOffAndOnSortsItsMembersAgain) {
    MakeCamera();
    GameObject* groupObject = GameObject::Create("group");
    SortingGroup* group = groupObject->AddComponent<SortingGroup>();
    // The order 5 stands for the whole group against blue, while red's -1 counts only among the
    // group's members.
    group->sortingOrder = 5;
    // The red member sorts below blue on its own, above it with its group.
    MakeSprite("red", kRed, {}, groupObject->transform())->sortingOrder = -1;
    MakeSprite("blue", kBlue);
    Frame();
    EXPECT_TRUE(Near(PixelAt({0, 0}), kRed));
    // With the group off, red competes with its own -1 and falls behind blue.
    group->SetEnabled(false);
    Frame();
    EXPECT_TRUE(Near(PixelAt({0, 0}), kBlue));
    group->SetEnabled(true);
    Frame();
    EXPECT_TRUE(Near(PixelAt({0, 0}), kRed));
}

TEST_F(LiveListDrawTest, TheFirstGlobalLightInTheHierarchyLightsItsSceneWhateverTheOrderItWasEnabled) {
    MakeCamera();
    MakeSprite("lit", kWhite);
    GameObject* first = GameObject::Create("first light");
    Light2D* dim = first->AddComponent<Light2D>();
    dim->color = Color(0.5f, 0.5f, 0.5f);
    // If both lights were added up the white sprite would show (0.5, 0.5, 1), so plain grey proves
    // that only the first one counts.
    GameObject::Create("second light")->AddComponent<Light2D>()->color = kBlue;
    Frame();
    ASSERT_TRUE(Near(PixelAt({0, 0}), Color(0.5f, 0.5f, 0.5f)));
    dim->SetEnabled(false);
    Frame();
    EXPECT_TRUE(Near(PixelAt({0, 0}), kBlue));
    // The dim light is now the one enabled last, yet it must win again by its place in the
    // hierarchy.
    dim->SetEnabled(true);
    Frame();
    EXPECT_TRUE(Near(PixelAt({0, 0}), Color(0.5f, 0.5f, 0.5f)));
}

} // namespace
} // namespace engine::test
