/*
 * Drives both the item grid and the colour strip from a list of record pointers.
 * UpdateWearableAssetList swaps the list, InitCell wires and animates a new cell, and SetCell puts
 * a record into it and takes off any old mark. Selection is shown by kind: colour cells change
 * their background sprite, item cells their background tint. T must convert to WearableAsset, as
 * the cells store that base pointer.
 */
#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclableList.h"
#include "engine/ui/UiImage.h"
#include "game/creator/CharacterCreator.h"
#include "game/creator/cells/CCItemCell.h"

#include <string>
#include <vector>

namespace wobo {

// The item grid's and the colour strip's data source over a list of records of one kind.
template <class T> class RecyclableWearableAssetDataSource : public engine::IRecyclableListDataSource {
public:
    explicit RecyclableWearableAssetDataSource(CharacterCreator* creator) : characterCreator_(creator) {}

    // A new list: nothing selected, the grow delays start again.
    void UpdateWearableAssetList(std::vector<T*> list) {
        // The records are not copied or owned; they have to stay alive while the list or a cell
        // points at them.
        wearableAssetsList = std::move(list);
        lastSelectedCell_ = nullptr;
        cellAnimationDelayTimer = 0.0f;
        // Cells from before the change drop out here, so UpdateCellColors reaches just the ones
        // initialised since.
        cellList.clear();
    }

    void UpdateCellColors() {
        for (const engine::Ref<CCItemCell>& cell : cellList)
            if (cell)
                cell->UpdateDisplayColor();
    }

    void ToggleSelectUnselectItemUI(CCItemCell* cell) {
        CharacterCreator* creator = characterCreator_.Get();
        // A null cell leaves the current selection as it was.
        if (!creator || !cell)
            return;
        CCItemCell* last = lastSelectedCell_.Get();
        // The new cell's kind also decides how the last one is unmarked, so one source should
        // serve cells of a single kind. Unmarking comes first, so tapping the selected cell again
        // leaves it marked.
        if (cell->isColorCell) {
            if (last && last->bgImage)
                last->bgImage->SetSprite(CharacterCreator::TransparentSprite());
            if (cell->bgImage)
                cell->bgImage->SetSprite(SpriteOf(creator->selectColorSprite));
        } else {
            if (last && last->bgImage)
                last->bgImage->color = creator->unselectItemColor;
            if (cell->bgImage)
                cell->bgImage->color = creator->selectItemColor;
        }
        lastSelectedCell_ = cell;
    }

    int GetItemCount() override { return static_cast<int>(wearableAssetsList.size()); }

    void InitCell(engine::RectTransform* rect) override {
        CCItemCell* cell = rect ? rect->gameObject()->template GetComponent<CCItemCell>() : nullptr;
        if (!cell)
            return;
        cell->Init(characterCreator_.Get());
        // Each new cell waits 0.023 longer than the one before: 0.023, 0.046, 0.069.
        cellAnimationDelayTimer += 0.023f;
        cell->AnimateCell(cellAnimationDelayTimer);
        // The handler holds a bare this, so it also takes a share of the alive flag, which it can
        // still read after the source is destroyed.
        cell->buttonClickAction.Add(cell, [this, alive = alive_](CCItemCell* tapped) {
            if (*alive)
                ToggleSelectUnselectItemUI(tapped);
        });
        cellList.emplace_back(cell);
    }

    // Called again whenever a cell is reused for another index. An index outside the list leaves
    // the cell untouched.
    void SetCell(engine::RectTransform* rect, int index) override {
        CCItemCell* cell = rect ? rect->gameObject()->template GetComponent<CCItemCell>() : nullptr;
        CharacterCreator* creator = characterCreator_.Get();
        if (!cell || index < 0 || static_cast<size_t>(index) >= wearableAssetsList.size())
            return;
        cell->ConfigureCell(wearableAssetsList[static_cast<size_t>(index)], index);
        rect->gameObject()->SetName((cell->isColorCell ? "Colour" : "Item") + std::to_string(index));
        // A reused cell now stands for another record, so it stops being the selected one.
        if (lastSelectedCell_.Get() == cell)
            lastSelectedCell_ = nullptr;
        // Without the panel the record is still shown; the background keeps its look, as the
        // unselected tint comes from the panel.
        if (!cell->bgImage || !creator)
            return;
        if (cell->isColorCell)
            cell->bgImage->SetSprite(CharacterCreator::TransparentSprite());
        else
            cell->bgImage->color = creator->unselectItemColor;
    }

    // The cells' handlers share this flag, so a later tap sees false and never touches the
    // destroyed source.
    ~RecyclableWearableAssetDataSource() override { *alive_ = false; }

    std::vector<T*> wearableAssetsList;
    float cellAnimationDelayTimer = 0.0f;
    std::vector<engine::Ref<CCItemCell>> cellList;
    CCItemCell* lastSelectedCell() const { return lastSelectedCell_.Get(); }

private:
    // Null when no sprite library exists or the reference is empty.
    static std::shared_ptr<engine::Sprite> SpriteOf(const engine::AssetRef& ref) {
        engine::SpriteLibrary* sprites = engine::SpriteLibrary::Current();
        return sprites && !ref.empty() ? sprites->Get(ref.guid) : nullptr;
    }

    engine::Ref<CharacterCreator> characterCreator_;
    engine::Ref<CCItemCell> lastSelectedCell_;
    // Cells outlive the list they were made for by a frame at most; their taps then reach nobody.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace wobo
