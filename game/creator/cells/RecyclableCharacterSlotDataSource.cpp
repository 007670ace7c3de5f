/*
 * Feeds the slot grid: InitCell ties a cell to the system, and SetCell gives it the mannequin
 * stored at its index. The number of cells comes from the system's slot total, not from the
 * mannequin array, so a shorter array simply leaves plus signs at the end.
 */
#include "game/creator/cells/RecyclableCharacterSlotDataSource.h"

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/creator/CharacterCreatorInteractiveSystem.h"
#include "game/creator/cells/CharacterSlotCell.h"
#include "game/creator/mannequins/IMannequin.h"

namespace wobo {

RecyclableCharacterSlotDataSource::RecyclableCharacterSlotDataSource(CharacterCreatorInteractiveSystem* system)
    : iSystem_(system) {}

void RecyclableCharacterSlotDataSource::UpdateCharacterMannequinData(
    const std::vector<engine::Ref<IMannequin>>* mannequins) {
    // Keeps the caller's pointer, so the vector must outlive this source or be replaced here
    // first. Setting it redraws no cell.
    mannequinArray_ = mannequins;
}

int RecyclableCharacterSlotDataSource::GetItemCount() {
    CharacterCreatorInteractiveSystem* system = iSystem_.Get();
    return system ? system->totalCharacterSlots : 0;
}

void RecyclableCharacterSlotDataSource::InitCell(engine::RectTransform* cell) {
    CharacterSlotCell* slot = cell ? cell->gameObject()->GetComponent<CharacterSlotCell>() : nullptr;
    if (!slot)
        return;
    slot->InitCell(iSystem_.Get());
    slotsList_.emplace_back(slot);
}

void RecyclableCharacterSlotDataSource::SetCell(engine::RectTransform* cell, int index) {
    CharacterSlotCell* slot = cell ? cell->gameObject()->GetComponent<CharacterSlotCell>() : nullptr;
    if (!slot)
        return;
    IMannequin* mannequin = nullptr;
    // With three mannequins, index 5 is out of range and stays null, which the cell shows as a
    // plus sign.
    if (mannequinArray_ && index >= 0 && static_cast<size_t>(index) < mannequinArray_->size())
        mannequin = (*mannequinArray_)[static_cast<size_t>(index)].Get();
    slot->ConfigureCell(mannequin, index);
}

} // namespace wobo
