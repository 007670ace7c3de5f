/*
 * Feeds the type list from the creator's catalogues and keeps track of the marked cell. InitCell
 * connects a cell's click event to ToggleSelectUnselectItemUI; SetCell clears the cell's mark and
 * configures it, which raises that same event if the cell shows the edited type. The mark thus
 * follows the edited mannequin when cells are reused. Once the panel is gone the list counts as
 * empty.
 */
#include "game/creator/cells/RecyclableCharacterTypeDataSource.h"

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/creator/CharacterCreator.h"
#include "game/creator/cells/CharacterTypeItemCell.h"

namespace wobo {

RecyclableCharacterTypeDataSource::RecyclableCharacterTypeDataSource(CharacterCreator* creator)
    : characterCreator_(creator) {}

int RecyclableCharacterTypeDataSource::GetItemCount() {
    CharacterCreator* creator = characterCreator_.Get();
    return creator ? static_cast<int>(creator->AssetManagers().size()) : 0;
}

void RecyclableCharacterTypeDataSource::InitCell(engine::RectTransform* cell) {
    CharacterTypeItemCell* typeCell = cell ? cell->gameObject()->GetComponent<CharacterTypeItemCell>() : nullptr;
    if (!typeCell)
        return;
    // Must come before AnimateCell, as it sets the rect that is animated.
    typeCell->InitCell(characterCreator_.Get());
    // The delay adds up over the cells, so the third one grows after 0.069.
    cellAnimationDelayTimer += 0.023f;
    typeCell->AnimateCell(cellAnimationDelayTimer);
    // Through the panel, which owns this source: a cell may outlive it by a frame.
    engine::Ref<CharacterCreator> creator = characterCreator_;
    typeCell->buttonClickAction.Add(typeCell, [creator](CharacterTypeItemCell* tapped) {
        if (creator && creator->recyclableCharacterTypeDataSource)
            creator->recyclableCharacterTypeDataSource->ToggleSelectUnselectItemUI(tapped);
    });
}

void RecyclableCharacterTypeDataSource::SetCell(engine::RectTransform* cell, int index) {
    CharacterTypeItemCell* typeCell = cell ? cell->gameObject()->GetComponent<CharacterTypeItemCell>() : nullptr;
    CharacterCreator* creator = characterCreator_.Get();
    if (!typeCell || !creator)
        return;
    const auto& catalogues = creator->AssetManagers();
    if (index < 0 || static_cast<size_t>(index) >= catalogues.size())
        return;
    // A reused cell loses its mark; the edited type's cell marks itself again.
    if (engine::UiImage* bg = typeCell->bgImage.Get())
        bg->color = creator->unselectItemColor;
    // Both resets have to precede ConfigureCell: it can select this very cell through the click
    // event, and clearing afterwards would wipe the new mark.
    if (lastSelectedCell_.Get() == typeCell)
        lastSelectedCell_ = nullptr;
    typeCell->ConfigureCell(catalogues[static_cast<size_t>(index)].get(), index);
}

void RecyclableCharacterTypeDataSource::ToggleSelectUnselectItemUI(CharacterTypeItemCell* cell) {
    CharacterCreator* creator = characterCreator_.Get();
    if (!creator)
        return;
    // Unmarking first keeps a cell marked when it is selected again. A null cell leaves nothing
    // selected.
    if (CharacterTypeItemCell* last = lastSelectedCell_.Get())
        if (engine::UiImage* bg = last->bgImage.Get())
            bg->color = creator->unselectItemColor;
    if (cell)
        if (engine::UiImage* bg = cell->bgImage.Get())
            bg->color = creator->selectItemColor;
    lastSelectedCell_ = cell;
}

} // namespace wobo
