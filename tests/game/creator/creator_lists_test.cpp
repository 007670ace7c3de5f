/*
 * Drives the creator's lists without a drawn scene: the category column, the item and type lists
 * and the character slots. The tests build cells by hand, pass them to a data source through
 * InitCell and then SetCell, as a scrolling list would, and tap them with OnButtonClick. What
 * matters throughout is reuse: a cell outlives the entry it shows, so marks, sizes and parked
 * figures must follow the entry and not the cell. Selection runs through the shared panel, whose
 * colours and current category the checks read back.
 */
#include "tests/game/creator/CreatorSceneTest.h"

#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"
#include "game/creator/cells/CCCategoryCell.h"
#include "game/creator/cells/CCItemCell.h"
#include "game/creator/cells/CharacterTypeItemCell.h"
#include "game/creator/cells/RecyclableCCCategoryDataSource.h"
#include "game/creator/cells/RecyclableCharacterTypeDataSource.h"

namespace wobo::test {
namespace {

class CreatorListsTest : public CreatorSceneTest {
protected:
    // Ensure gives the new child the rect that the layout needs, and the size is set as a size
    // delta.
    engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 size) {
        engine::GameObject* go = engine::GameObject::CreateChild(name, parent);
        engine::RectTransform* rect = engine::RectTransform::Ensure(go);
        rect->SetSizeDelta(size);
        return rect;
    }

    // The panel's category column: a scroll view whose content carries the grid settings, and a cell template.
    RecyclableCCCategoryDataSource* MakeColumn() {
        engine::RectTransform* view = Rect("Column", panel->transform(), {1.5f, 9.0f});
        engine::ScrollRect* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
        engine::RectTransform* content = Rect("Content", view, {1.5f, 9.0f});
        scroll->content = content;
        engine::GridLayoutGroup* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
        // Top and bottom padding differ, so mixing them up would shift the rows by 0.1 and fail
        // the position check.
        grid->padding.top = 0.2f;
        grid->padding.bottom = 0.3f;
        grid->cellSize = {1.3f, 1.3f};
        // Cell and spacing together make a row step of 1.3 + 0.16 = 1.46, the figure used in the
        // position check.
        grid->spacing = {0.0f, 0.16f};
        engine::RectTransform* proto = Rect("Category", view, {1.0f, 1.0f});
        CCCategoryCell* cell = proto->gameObject()->AddComponent<CCCategoryCell>();
        cell->bgImage = proto->gameObject()->AddComponent<engine::UiImage>();
        engine::RectTransform* icon = Rect("Icon", proto, {1.0f, 1.0f});
        cell->icon = icon->gameObject()->AddComponent<engine::UiImage>();
        // The template serves only as a pattern, so it is switched off and must not show up as a
        // row itself.
        proto->gameObject()->SetActive(false);
        RecyclableCCCategoryDataSource* column = panel->gameObject()->AddComponent<RecyclableCCCategoryDataSource>();
        column->categoryScrollRect = scroll;
        column->categoryTemplate = cell;
        return column;
    }

    // The type is the index cast to the enum, so a cell's place and its expected category are the
    // same number.
    static std::vector<ItemCategory> Categories(int n) {
        std::vector<ItemCategory> out(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            out[static_cast<size_t>(i)].categoryType = static_cast<CCItemCategoryType>(i);
        return out;
    }
};

TEST_F(CreatorListsTest, AColumnRebuildReusesItsCellsAndGrowsThemOneAfterTheOther) {
    OpenCreator(CharacterType::Adult);
    RecyclableCCCategoryDataSource* column = MakeColumn();
    column->Init(panel);
    // Eight rows first and then five: the second call must reuse cells, and the three left over
    // are kept for later, not destroyed.
    column->ReloadCategory(Categories(8));
    column->ReloadCategory(Categories(5));
    ASSERT_EQ(column->cachedCells.size(), 8u);
    engine::RectTransform* content = column->categoryScrollRect->content.Get();
    // bottom + top + cell x (n + 1) + spacing x n: the first row is the type button's.
    EXPECT_NEAR(content->sizeDelta().y, 0.3f + 0.2f + 1.3f * 6 + 0.16f * 5, 1e-4f);
    for (size_t i = 0; i < 8; ++i) {
        CCCategoryCell* cell = column->cachedCells[i].Get();
        EXPECT_EQ(cell->gameObject()->activeSelf(), i < 5) << "cell " << i;
        // Hidden cells may still hold what the earlier rebuild gave them, so their contents are
        // not compared.
        if (i >= 5)
            continue;
        EXPECT_EQ(cell->itemCategory.categoryType, static_cast<CCItemCategoryType>(i));
        auto* rect = dynamic_cast<engine::RectTransform*>(cell->transform());
        // The added 1 skips the type button's row: the first cell sits at -0.2 - 1.46 = -1.66 and
        // the fifth at -0.2 - 7.3 = -7.5.
        EXPECT_NEAR(rect->anchoredPosition().y, -0.2f - (i + 1) * 1.46f, 1e-4f) << "cell " << i;
    }
    auto iconWidth = [&](size_t i) { return column->cachedCells[i]->icon->rectTransform()->sizeDelta().x; };
    // A reused cell may have been fully grown before, so the rebuild has to put its icon back to
    // zero width.
    EXPECT_FLOAT_EQ(iconWidth(0), 0.0f);
    // 0.03 s apart, from 0.03 s after the rebuild, 0.3 s each: at 0.36 s the first is grown, the fifth not yet.
    Step(22);
    // The first icon runs from 0.03 s to 0.33 s and is done. The fifth starts at 0.15 s and needs
    // until 0.45 s, so it must be somewhere in between.
    EXPECT_NEAR(iconWidth(0), 1.0f, 1e-3f);
    EXPECT_LT(iconWidth(4), 0.99f);
    EXPECT_GT(iconWidth(4), 0.0f);
    // Ten more frames bring the time to a little over 0.5 s, past the end of the fifth icon's
    // growth.
    Step(10);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(iconWidth(i), 1.0f, 1e-3f) << "cell " << i;
}

TEST_F(CreatorListsTest, TappingACategoryMarksItAndUnmarksTheOneBefore) {
    OpenCreator(CharacterType::Adult);
    panel->selectCategoryColor = engine::Color(1.0f, 0.8f, 0.2f, 1.0f);
    panel->unselectCategoryColor = engine::Color::white();
    RecyclableCCCategoryDataSource* column = MakeColumn();
    // The panel must know the column before UpdateCategoryData, which fills it and makes the first
    // tap.
    panel->categoryDataSource = column;
    column->Init(panel);
    panel->UpdateCategoryData(CharacterType::Adult); // taps the first: Hair
    EXPECT_EQ(panel->currCcItemCategory, CCItemCategoryType::Hair);
    CCCategoryCell* hair = column->cachedCells[0].Get();
    CCCategoryCell* skin = column->cachedCells[1].Get();
    EXPECT_EQ(hair->bgImage->color, panel->selectCategoryColor);
    // Only one cell may be marked at a time, so this tap has to change two backgrounds: its own
    // and the one marked before.
    skin->OnButtonClick();
    EXPECT_EQ(panel->currCcItemCategory, CCItemCategoryType::SkinTone);
    EXPECT_EQ(hair->bgImage->color, panel->unselectCategoryColor);
    EXPECT_EQ(skin->bgImage->color, panel->selectCategoryColor);
}

TEST_F(CreatorListsTest, ItemCellsMarkTheLastTappedAndAReusedCellLosesItsMark) {
    OpenCreator(CharacterType::Adult);
    panel->selectItemColor = engine::Color(1.0f, 0.85f, 0.5f, 1.0f);
    panel->unselectItemColor = engine::Color::white();
    panel->UpdateCategoryData(CharacterType::Adult);
    auto& source = *panel->recyclableWearableAssetData;
    std::vector<CCItemCell*> cells;
    // Two cells stand in for those a scroll view would make, one for each hair style. InitCell
    // prepares a cell once, while SetCell binds it to an entry and may be called again for
    // another.
    for (int i = 0; i < 2; ++i) {
        engine::RectTransform* rect = engine::RectTransform::Ensure(engine::GameObject::Create("Item"));
        CCItemCell* cell = rect->gameObject()->AddComponent<CCItemCell>();
        cell->bgImage = rect->gameObject()->AddComponent<engine::UiImage>();
        // Kept on the cell because the rebinding further down finds the rect through it.
        cell->rectTransform = rect;
        source.InitCell(rect);
        source.SetCell(rect, i);
        cells.push_back(cell);
    }
    ASSERT_EQ(source.GetItemCount(), 2); // the hair styles of the first category
    cells[0]->OnButtonClick();
    EXPECT_EQ(cells[0]->bgImage->color, panel->selectItemColor);
    cells[1]->OnButtonClick();
    EXPECT_EQ(cells[0]->bgImage->color, panel->unselectItemColor);
    EXPECT_EQ(cells[1]->bgImage->color, panel->selectItemColor);
    EXPECT_EQ(Shown(), nullptr); // no slot open yet: taps change no figure
    // The marked cell is given the first entry, as happens when a list scrolls. The mark must go
    // although the cell is the one last tapped, and the asset must be that of the new index.
    source.SetCell(cells[1]->rectTransform.Get(), 0);
    EXPECT_EQ(cells[1]->bgImage->color, panel->unselectItemColor);
    EXPECT_EQ(cells[1]->wearableAsset->assetName, "curls");
}

TEST_F(CreatorListsTest, TheTypeListBadgesTheNewerKindsAndMarksTheEditedType) {
    OpenCreator(CharacterType::Pet);
    // Opening the slot puts a pet on display, which gives the type list an edited type to mark.
    Slot(0)->OnButtonClick();
    panel->selectItemColor = engine::Color(1.0f, 0.85f, 0.5f, 1.0f);
    RecyclableCharacterTypeDataSource& types = *panel->recyclableCharacterTypeDataSource;
    ASSERT_EQ(types.GetItemCount(), 2);
    std::vector<CharacterTypeItemCell*> cells;
    for (int i = 0; i < 2; ++i) {
        engine::RectTransform* rect = engine::RectTransform::Ensure(engine::GameObject::Create("Type"));
        CharacterTypeItemCell* cell = rect->gameObject()->AddComponent<CharacterTypeItemCell>();
        cell->bgImage = rect->gameObject()->AddComponent<engine::UiImage>();
        cell->newTag = engine::GameObject::CreateChild("New", rect);
        types.InitCell(rect);
        types.SetCell(rect, i);
        cells.push_back(cell);
    }
    EXPECT_EQ(cells[0]->characterType, CharacterType::Adult);
    EXPECT_FALSE(cells[0]->newTag->activeSelf());
    EXPECT_EQ(cells[1]->characterType, CharacterType::Pet);
    EXPECT_TRUE(cells[1]->newTag->activeSelf());
    // The mark is set while the cells are bound, without a tap, because the pet's type matches the
    // figure shown.
    EXPECT_EQ(types.lastSelectedCell(), cells[1]); // the pet on display
    EXPECT_EQ(cells[1]->bgImage->color, panel->selectItemColor);
    // The tap changes the figure's type as well as the mark, and the earlier cell goes back to the
    // plain colour.
    cells[0]->OnButtonClick();
    EXPECT_EQ(Shown()->characterType, CharacterType::Adult);
    EXPECT_EQ(types.lastSelectedCell(), cells[0]);
    EXPECT_EQ(cells[1]->bgImage->color, panel->unselectItemColor);
}

TEST_F(CreatorListsTest, ASlotCellParksTheFigureItNoLongerShows) {
    // Both files are written before the creator opens, since the figures are taken from
    // mannequinsArray right after opening.
    WriteCharacter("CustomAdultCharacters/SLOT_0", "Adult", "first");
    WriteCharacter("CustomAdultCharacters/SLOT_1", "Adult", "second");
    OpenCreator(CharacterType::Adult);
    engine::GameObject* go = engine::GameObject::CreateChild("Cell", sceneRoot->transform());
    CharacterSlotCell* cell = go->AddComponent<CharacterSlotCell>();
    engine::GameObject* plus = engine::GameObject::CreateChild("Plus", go->transform());
    cell->iconImage = plus->AddComponent<engine::UiImage>();
    system->recyclableCharacterSlotDataSource->InitCell(engine::RectTransform::Ensure(go));
    IMannequin* first = system->mannequinsArray[0].Get();
    IMannequin* second = system->mannequinsArray[1].Get();
    auto* source = system->recyclableCharacterSlotDataSource.get();
    source->SetCell(engine::RectTransform::Ensure(go), 0);
    // Showing a figure means making it a child of the cell. The plus sign marks an empty slot and
    // is hidden meanwhile, and the figure is scaled to 0.8.
    EXPECT_EQ(first->transform()->parent(), go->transform());
    EXPECT_FALSE(plus->activeSelf());
    EXPECT_NEAR(first->transform()->localScale().x, 0.8f, 1e-6f);
    source->SetCell(engine::RectTransform::Ensure(go), 1);
    // The figure no longer shown moves to the cache and stays alive there, so it can be shown
    // again later. Left under the cell, it would appear together with the second one.
    EXPECT_EQ(first->transform()->parent(), system->characterSlotCache.Get());
    EXPECT_EQ(second->transform()->parent(), go->transform());
    // Only two characters were saved, so index 7 has no figure. The cell must drop its reference,
    // park the second figure and show the plus sign again.
    source->SetCell(engine::RectTransform::Ensure(go), 7);
    EXPECT_TRUE(plus->activeSelf());
    EXPECT_EQ(cell->currentMannequin.Get(), nullptr);
    EXPECT_EQ(second->transform()->parent(), system->characterSlotCache.Get());
}

} // namespace
} // namespace wobo::test
