#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RecyclableList.h"
#include "tests/engine/ui/UiTest.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace engine::test {
namespace {

class Items : public IRecyclableListDataSource {
public:
    int count = 50;
    int inits = 0;
    std::vector<int> setCalls;
    int GetItemCount() override { return count; }
    void InitCell(RectTransform*) override { ++inits; }
    void SetCell(RectTransform* cell, int index) override {
        setCalls.push_back(index);
        cell->gameObject()->SetName("Item " + std::to_string(index));
    }
};

class RecyclableListTest : public UiTest {
protected:
    // A 200 x 100 view centred on the screen: its top edge is at y 200, its left edge at x 100.
    RecyclableList* MakeList(ListDirection direction, Vector2 cellSize) {
        RectTransform* canvas = MakeCanvas();
        RectTransform* view = MakeRect("View", canvas, {0, 0}, {200, 100});
        view->gameObject()->AddComponent<UiImage>();
        view->gameObject()->AddComponent<RectMask2D>();
        RectTransform* content = RectTransform::CreateChild("Content", view);
        RectTransform* proto = MakeRect("Cell", canvas, {0, 0}, cellSize);
        proto->gameObject()->AddComponent<UiImage>();
        proto->gameObject()->SetActive(false);
        RecyclableList* list = view->gameObject()->AddComponent<RecyclableList>();
        list->content = content;
        list->prototypeCell = proto;
        list->direction = direction;
        list->inertia = false;
        list->SetDataSource(&items);
        Step();
        return list;
    }

    // Every live cell shows the item its place says, and the shown items are a run of pool indices.
    static void ExpectCellsInPlace(RecyclableList* list, Vector2 cellSize, int first, int pool) {
        const bool vertical = list->direction == ListDirection::Vertical;
        Vector3 contentCorners[4];
        list->content->GetWorldCorners(contentCorners);
        std::set<int> shown;
        int active = 0;
        for (const Ref<RectTransform>& ref : list->cells()) {
            RectTransform* cell = ref.Get();
            ASSERT_NE(cell, nullptr);
            if (!cell->gameObject()->activeSelf())
                continue;
            ++active;
            int index = list->IndexOfCell(cell);
            shown.insert(index);
            EXPECT_EQ(cell->gameObject()->name(), "Item " + std::to_string(index));
            Vector3 c[4];
            cell->GetWorldCorners(c);
            if (vertical)
                EXPECT_NEAR(c[1].y, contentCorners[1].y - index * cellSize.y, 1e-3f) << "item " << index;
            else
                EXPECT_NEAR(c[0].x, contentCorners[0].x + index * cellSize.x, 1e-3f) << "item " << index;
        }
        EXPECT_EQ(active, pool);
        std::set<int> expected;
        for (int i = first; i < first + pool; ++i)
            expected.insert(i);
        EXPECT_EQ(shown, expected);
    }

    static std::set<int> CellIds(const RecyclableList* list) {
        std::set<int> ids;
        for (const Ref<RectTransform>& ref : list->cells())
            ids.insert(ref->GetInstanceID());
        return ids;
    }

    Items items;
};

TEST_F(RecyclableListTest, OnlyTheCellsInViewPlusOneExistAndTheyAreReusedAsItScrolls) {
    struct Case {
        const char* what;
        ListDirection direction;
        Vector2 cellSize;
        int pool;      // cells in view, plus one
        int lastFirst; // the first index shown at the far end
    };
    const Case cases[] = {
        {"vertical", ListDirection::Vertical, {200, 30}, 5, 45},
        {"horizontal", ListDirection::Horizontal, {60, 100}, 5, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        items = Items{};
        RecyclableList* list = MakeList(c.direction, c.cellSize);
        EXPECT_EQ(list->itemCount(), 50);
        ExpectCellsInPlace(list, c.cellSize, 0, c.pool);
        EXPECT_EQ(items.inits, c.pool);
        const std::set<int> ids = CellIds(list);

        // Dragged along by 3.5 cells: the first cell shown is item 3.
        const bool vertical = c.direction == ListDirection::Vertical;
        Vector2 along = vertical ? Vector2(0, 1) : Vector2(-1, 0);
        float step = vertical ? c.cellSize.y : c.cellSize.x;
        Vector2 start = ScreenAt({0, 0});
        Down(start);
        Move(start + along * 20.0f);
        Move(start + along * (20.0f + 3.5f * step));
        Up(start + along * (20.0f + 3.5f * step));
        ExpectCellsInPlace(list, c.cellSize, 3, c.pool);

        if (vertical)
            list->SetVerticalNormalizedPosition(0.0f);
        else
            list->SetHorizontalNormalizedPosition(1.0f);
        Step();
        ExpectCellsInPlace(list, c.cellSize, c.lastFirst, c.pool);
        EXPECT_EQ(CellIds(list), ids);
        EXPECT_EQ(items.inits, c.pool);
        // Every item shown was handed to SetCell as it came in.
        EXPECT_NE(std::find(items.setCalls.begin(), items.setCalls.end(), 49), items.setCalls.end());
        engine().world().DestroyImmediate(list->transform()->root()->gameObject());
    }
}

TEST_F(RecyclableListTest, ReloadDataFollowsTheItemCount) {
    RecyclableList* list = MakeList(ListDirection::Vertical, {200, 30});
    items.count = 3;
    items.setCalls.clear();
    list->ReloadData();
    ExpectCellsInPlace(list, {200, 30}, 0, 3);
    EXPECT_EQ(items.setCalls, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(list->cells().size(), 5u); // the spare cells wait, hidden

    items.count = 0;
    list->ReloadData();
    ExpectCellsInPlace(list, {200, 30}, 0, 0);
    EXPECT_FLOAT_EQ(list->content->rect().height, 0.0f);
}

// A data source that is a component of the scene.
class ItemsComponent : public Component, public Items {};

TEST_F(RecyclableListTest, ADestroyedComponentSourceIsLetGo) {
    RecyclableList* list = MakeList(ListDirection::Vertical, {200, 30});
    GameObject* holder = GameObject::Create("Holder");
    ItemsComponent* source = holder->AddComponent<ItemsComponent>();
    list->SetDataSource(source);
    list->ReloadData();
    EXPECT_EQ(source->inits, 0); // the cells made for the first source are kept
    EXPECT_EQ(source->setCalls.size(), 5u);
    Destroy(holder);
    Step();
    EXPECT_EQ(list->dataSource(), nullptr);
    list->ReloadData();
    Step();
    EXPECT_EQ(list->itemCount(), 0);
}

// A content carrying grid settings makes the list a grid: rows of cells that keep their columns while it
// scrolls, the last row only partly filled.
TEST_F(RecyclableListTest, AGridContentLaysRowsOfColumnsAndRecyclesWholeRows) {
    items.count = 10;
    RecyclableList* list = MakeList(ListDirection::Vertical, {10, 10});
    GridLayoutGroup* grid = list->content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->cellSize = {50, 40};
    grid->spacing = {5, 10};
    grid->padding.left = 4;
    grid->padding.top = 2;
    grid->padding.bottom = 6;
    list->ReloadData();
    Step();
    EXPECT_FALSE(grid->enabled()); // the list places the cells, not the group
    // 4 rows: 2 + 4 x 40 + 3 x 10 + 6.
    EXPECT_FLOAT_EQ(list->content->rect().height, 198.0f);

    auto placed = [&](std::set<int>& shown) {
        Vector3 top[4];
        list->content->GetWorldCorners(top);
        for (const Ref<RectTransform>& ref : list->cells()) {
            RectTransform* cell = ref.Get();
            if (!cell->gameObject()->activeSelf())
                continue;
            int index = list->IndexOfCell(cell);
            shown.insert(index);
            Vector3 c[4];
            cell->GetWorldCorners(c);
            EXPECT_NEAR(c[1].x, top[1].x + 4 + (index % 3) * 55, 1e-3f) << "item " << index;
            EXPECT_NEAR(c[1].y, top[1].y - 2 - (index / 3) * 50, 1e-3f) << "item " << index;
            EXPECT_NEAR(cell->rect().width, 50, 1e-3f);
        }
    };
    // A 100-high view shows 2 rows, plus one: items 0 to 8.
    std::set<int> shown;
    placed(shown);
    EXPECT_EQ(shown, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));

    // At the far end the last three rows show, the fourth only its one item; the pool's spare cells hide.
    list->SetVerticalNormalizedPosition(0.0f);
    Step();
    shown.clear();
    placed(shown);
    EXPECT_EQ(shown, (std::set<int>{3, 4, 5, 6, 7, 8, 9}));
}

} // namespace
} // namespace engine::test
