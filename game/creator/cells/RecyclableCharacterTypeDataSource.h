/*
 * Declares a list source that holds the panel and the marked cell through references, so both read
 * as null once those objects are gone.
 */
#pragma once

#include "engine/object/Ref.h"
#include "engine/ui/RecyclableList.h"
#include "game/creator/cells/CharacterTypeItemCell.h"

namespace wobo {

class CharacterCreator;
class CharacterTypeItemCell;

// The panel's character-type list: one cell per catalogue, the edited mannequin's type marked.
class RecyclableCharacterTypeDataSource : public engine::IRecyclableListDataSource {
public:
    explicit RecyclableCharacterTypeDataSource(CharacterCreator* creator);

    // Restarts the grow delays; without it, cells made for a reopened list would wait behind the
    // earlier ones.
    void ResetData() { cellAnimationDelayTimer = 0.0f; }
    void ToggleSelectUnselectItemUI(CharacterTypeItemCell* cell);
    CharacterTypeItemCell* lastSelectedCell() const { return lastSelectedCell_.Get(); }

    int GetItemCount() override;
    void InitCell(engine::RectTransform* cell) override;
    void SetCell(engine::RectTransform* cell, int index) override;

    float cellAnimationDelayTimer = 0.0f;

private:
    engine::Ref<CharacterCreator> characterCreator_;
    engine::Ref<CharacterTypeItemCell> lastSelectedCell_;
};

} // namespace wobo
