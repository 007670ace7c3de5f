/*
 * Checks where row, column and grid layout groups put their children, by comparing screen rects
 * with values worked out by hand. The fixture builds one panel on a canvas; each test adds
 * children to it, then a group, then sets the group's fields. Rows and columns settle through a
 * single frame step, the grid through a direct rebuild of the panel with no frame at all. Results
 * are read back from the children's world corners, so parent placement counts too.
 */
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTest.h"

#include <cmath>

namespace engine::test {
namespace {

using LayoutTest = UiTest;

// Bottom-left corner and size of a rect, in screen pixels.
Rect ScreenRect(const RectTransform* rt) {
    // Corners run bottom-left, top-left, top-right, bottom-right, so 0 and 2 are the ends of a
    // diagonal. Their difference is the size only while the rect is not rotated.
    Vector3 c[4];
    rt->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

::testing::AssertionResult Near(Rect actual, Rect expected) {
    // Expected values carry four decimals, such as 56.6667 for 170 / 3, so an exact comparison
    // would fail on rounding alone.
    auto off = [](float a, float b) { return std::fabs(a - b) > 1e-3f; };
    if (off(actual.x, expected.x) || off(actual.y, expected.y) || off(actual.width, expected.width) ||
        off(actual.height, expected.height))
        return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.width << ", "
                                             << actual.height << ") but expected (" << expected.x << ", " << expected.y
                                             << ", " << expected.width << ", " << expected.height << ")";
    return ::testing::AssertionSuccess();
}

// A 200 x 100 panel with its bottom-left corner at (100, 100) on screen.
class LayoutPanel : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        panel = MakeRect("Panel", MakeCanvas(), {0, 0}, {200, 100});
    }
    // The children all start at one position, so a group that leaves them unplaced cannot match
    // the separate rects expected.
    std::vector<RectTransform*> Children(int n, Vector2 size) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(MakeRect("c" + std::to_string(i), panel, {123, 45}, size));
        return out;
    }
    RectTransform* panel = nullptr;
};

TEST_F(LayoutPanel, RowsAndColumnsSettleByTheEndOfTheFirstFrame) {
    struct Case {
        const char* what;
        bool vertical;
        TextAnchor alignment;
        bool controlWidth, controlHeight, expandWidth;
        std::vector<Rect> expected;
    };
    // Centred row: three 40s and two gaps of 5 make 130 of the 180 inside the padding, so 25 is
    // left on either side and x starts at 110 + 25 = 135. Shared width: (180 - 10) / 3 = 56.6667
    // each. Spread out: the shares are the same, and a 40-wide child sits (56.6667 - 40) / 2 =
    // 8.3333 into its own, at 118.3333.
    const Case cases[] = {
        {"a row from the top-left",
         false,
         TextAnchor::UpperLeft,
         false,
         false,
         false,
         {{110, 170, 40, 20}, {155, 170, 40, 20}, {200, 170, 40, 20}}},
        {"a row centred",
         false,
         TextAnchor::MiddleCenter,
         false,
         false,
         false,
         {{135, 140, 40, 20}, {180, 140, 40, 20}, {225, 140, 40, 20}}},
        {"a row sharing the width and filling the height",
         false,
         TextAnchor::UpperLeft,
         true,
         true,
         false,
         {{110, 110, 56.6667f, 80}, {171.6667f, 110, 56.6667f, 80}, {233.3333f, 110, 56.6667f, 80}}},
        {"a row spread out, each centred in its share",
         false,
         TextAnchor::UpperCenter,
         false,
         false,
         true,
         {{118.3333f, 170, 40, 20}, {180, 170, 40, 20}, {241.6667f, 170, 40, 20}}},
        {"a column from the top-right",
         true,
         TextAnchor::UpperRight,
         false,
         false,
         false,
         {{250, 170, 40, 20}, {250, 145, 40, 20}, {250, 120, 40, 20}}},
        {"a column filling the width",
         true,
         TextAnchor::LowerLeft,
         true,
         false,
         false,
         {{110, 160, 180, 20}, {110, 135, 180, 20}, {110, 110, 180, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<RectTransform*> kids = Children(3, {40, 20});
        // An inactive child must take no room: counted in, it would make the centred row 175 wide
        // and start it at 112.5.
        MakeRect("hidden", panel, {0, 0}, {40, 20})->gameObject()->SetActive(false);
        HorizontalOrVerticalLayoutGroup* group = c.vertical
                                                     ? static_cast<HorizontalOrVerticalLayoutGroup*>(
                                                           panel->gameObject()->AddComponent<VerticalLayoutGroup>())
                                                     : panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
        group->padding = {10, 10, 10, 10};
        group->spacing = 5;
        group->childAlignment = c.alignment;
        group->childControlWidth = c.controlWidth;
        group->childControlHeight = c.controlHeight;
        group->childForceExpandWidth = c.expandWidth;
        Step();
        for (size_t i = 0; i < kids.size(); ++i)
            EXPECT_TRUE(Near(ScreenRect(kids[i]), c.expected[i])) << "child " << i;
        // The panel outlives the cases, so the old group has to go before the next is added. The
        // loop walks a copy of the child list, which destroying children cannot disturb, and it
        // also takes the hidden child that kids lacks.
        engine().world().DestroyImmediate(group);
        for (Transform* child : std::vector<Transform*>(panel->children()))
            engine().world().DestroyImmediate(child->gameObject());
    }
}

TEST_F(LayoutPanel, AGridFillsRowsAndForceRebuildSettlesAtOnce) {
    std::vector<RectTransform*> kids = Children(5, {1, 1});
    GridLayoutGroup* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {50, 30};
    grid->spacing = {10, 5};
    LayoutRebuilder::ForceRebuild(panel);
    // Three columns fit in 200: the rows start at the top-left corner.
    EXPECT_TRUE(Near(ScreenRect(kids[0]), {100, 170, 50, 30}));
    EXPECT_TRUE(Near(ScreenRect(kids[2]), {220, 170, 50, 30}));
    EXPECT_TRUE(Near(ScreenRect(kids[3]), {100, 135, 50, 30}));

    // Plain field writes are followed by a second rebuild before anything is read. Child 4 is then
    // first in the third row: x is 100 + (200 - 110) / 2 = 145.
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->childAlignment = TextAnchor::MiddleCenter;
    LayoutRebuilder::ForceRebuild(panel);
    // Two columns (110 wide) centred across; three rows fill the 100 high exactly.
    EXPECT_TRUE(Near(ScreenRect(kids[0]), {145, 170, 50, 30}));
    EXPECT_TRUE(Near(ScreenRect(kids[4]), {145, 100, 50, 30}));
}

} // namespace
} // namespace engine::test
