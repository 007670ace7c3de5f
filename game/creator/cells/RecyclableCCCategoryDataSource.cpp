/*
 * Builds the category column without the list recycler: Init takes over the grid's measures and
 * prepares the template, and ReloadCategory clones it as needed and stacks the cells below the
 * type button. Init must therefore run before the first reload. Taps on cells and on the type
 * button end in ToggleSelectUnselectCategoryUI, which shares one last-selected image between them,
 * so marking one unmarks the other.
 */
#include "game/creator/cells/RecyclableCCCategoryDataSource.h"

#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"
#include "game/core/util/EnumText.h"
#include "game/creator/CharacterCreator.h"
#include "game/creator/cells/CCCategoryCell.h"

namespace wobo {

namespace {
// Gives null when there is no sprite library or the reference is empty.
std::shared_ptr<engine::Sprite> SpriteOf(const engine::AssetRef& ref) {
    engine::SpriteLibrary* sprites = engine::SpriteLibrary::Current();
    return sprites && !ref.empty() ? sprites->Get(ref.guid) : nullptr;
}

engine::RectTransform* ContentOf(engine::ScrollRect* view) {
    return view ? view->content.Get() : nullptr;
}
} // namespace

void RecyclableCCCategoryDataSource::Init(CharacterCreator* creator) {
    characterCreator = creator;
    cachedCells.clear();
    engine::RectTransform* content = ContentOf(categoryScrollRect.Get());
    if (engine::GridLayoutGroup* grid =
            content ? content->gameObject()->GetComponent<engine::GridLayoutGroup>() : nullptr) {
        // Copied before the grid is switched off; the row positions and the content height are
        // worked out from these values.
        layoutData.padding = grid->padding;
        layoutData.cellSize = grid->cellSize;
        layoutData.spacing = grid->spacing;
        // The column places its cells itself.
        grid->SetEnabled(false);
    }
    if (CCCategoryCell* proto = categoryTemplate.Get()) {
        // Clones inherit this top-right anchor and pivot, so a row's y is measured down from the
        // content's top edge. With both anchors in one corner, the size delta is the cell's real
        // size.
        if (auto* rect = dynamic_cast<engine::RectTransform*>(proto->transform())) {
            const engine::Vector2 corner(1.0f, 1.0f);
            rect->SetAnchors(corner, corner);
            rect->SetPivot(corner);
            rect->SetSizeDelta(layoutData.cellSize);
        }
    }
    if (engine::RectTransform* toggle = ccToggleTypeTransform.Get()) {
        // The button takes the first row; ReloadCategory starts its cells one row lower.
        toggle->SetAnchoredPosition({0.0f, -layoutData.padding.top});
        characterToggleTypeBgImage = toggle->gameObject()->GetComponent<engine::UiImage>();
    }
}

void RecyclableCCCategoryDataSource::ReloadCategory(const std::vector<ItemCategory>& categories) {
    // Cells are kept between reloads, so they are all hidden first: after five categories, a list
    // of three must not leave two old cells in view.
    for (const engine::Ref<CCCategoryCell>& cell : cachedCells)
        if (cell)
            cell->gameObject()->SetActive(false);
    cellAnimationDelayTimer = 0.0f;
    engine::RectTransform* content = ContentOf(categoryScrollRect.Get());
    CCCategoryCell* proto = categoryTemplate.Get();
    // The pool grows to the longest list seen and does not shrink. With three cells and five
    // categories, two are made.
    while (content && proto && cachedCells.size() < categories.size()) {
        engine::GameObject* made = proto->gameObject()->world()->Instantiate(*proto->gameObject(), content);
        CCCategoryCell* cell = made ? made->GetComponent<CCCategoryCell>() : nullptr;
        // Stops at a clone without the cell component, since trying again would loop forever; the
        // reload then shows as many categories as there are cells.
        if (!cell)
            break;
        cell->Init(characterCreator.Get());
        engine::Ref<RecyclableCCCategoryDataSource> self(this);
        cell->buttonClickAction.Add(this, [self](engine::UiImage* image) {
            if (self)
                self->ToggleSelectUnselectCategoryUI(image);
        });
        made->SetActive(false);
        cachedCells.emplace_back(cell);
    }
    if (!content)
        return;
    content->SetAnchoredPosition({0.0f, 0.0f});
    const float cellHeight = layoutData.cellSize.y;
    float y = -layoutData.padding.top;
    const size_t shown = std::min(categories.size(), cachedCells.size());
    for (size_t i = 0; i < shown; ++i) {
        CCCategoryCell* cell = cachedCells[i].Get();
        if (!cell)
            continue;
        // Stepping down before placing leaves the first row to the type button. With top padding
        // 10, cell height 100 and spacing 5, the first two cells land at -115 and -220.
        y -= cellHeight + layoutData.spacing.y;
        if (auto* rect = dynamic_cast<engine::RectTransform*>(cell->transform()))
            rect->SetAnchoredPosition({0.0f, y});
        cell->ConfigureCell(categories[i]);
        // Named after what it shows, for the scripted runs and the object dump.
        cell->gameObject()->SetName("Category" + ToString(categories[i].categoryType));
        // Staggers the cells: the first grows after 0.03, the third after 0.09.
        cellAnimationDelayTimer += 0.03f;
        cell->AnimateCell(cellAnimationDelayTimer);
    }
    // One row more than there are categories, for the type button. With the numbers above and two
    // categories, that is 10 + 300 + 10 = 320 plus the bottom padding, and the second cell ends at
    // 320.
    const float count = static_cast<float>(categories.size());
    content->SetSizeDelta({content->sizeDelta().x, layoutData.padding.bottom + layoutData.padding.top +
                                                       cellHeight * (count + 1.0f) + layoutData.spacing.y * count});
}

void RecyclableCCCategoryDataSource::SelectFirstCategory() {
    // Goes through the cell's own tap handler, so the first category is selected the way a tap
    // selects it.
    if (!cachedCells.empty())
        if (CCCategoryCell* first = cachedCells.front().Get())
            first->OnButtonClick();
}

void RecyclableCCCategoryDataSource::ToggleSelectUnselectCategoryUI(engine::UiImage* image) {
    CharacterCreator* creator = characterCreator.Get();
    if (!creator)
        return;
    // The old mark is removed before the new one is set; in the other order, selecting the same
    // image twice would leave it unmarked. A null image just clears the selection.
    if (engine::UiImage* last = lastSelectedCell.Get()) {
        last->color = creator->unselectCategoryColor;
        last->SetSprite(SpriteOf(creator->unselectCategorySprite));
    }
    if (image) {
        image->color = creator->selectCategoryColor;
        image->SetSprite(SpriteOf(creator->selectCategorySprite));
    }
    lastSelectedCell = image;
}

void RecyclableCCCategoryDataSource::OnToggleTypeButton() {
    ToggleSelectUnselectCategoryUI(characterToggleTypeBgImage.Get());
}

} // namespace wobo
