#pragma once

#include "engine/object/Ref.h"
#include "engine/ui/RecyclableList.h"

#include <vector>

namespace wobo {

class CharacterCreatorInteractiveSystem;
class CharacterSlotCell;
class IMannequin;

// The slot grid's data source: 50 cells over the scene's own mannequin array (not a copy, so a mannequin
// the scene stores later shows at the next SetCell).
class RecyclableCharacterSlotDataSource : public engine::IRecyclableListDataSource {
public:
    explicit RecyclableCharacterSlotDataSource(CharacterCreatorInteractiveSystem* system);

    void UpdateCharacterMannequinData(const std::vector<engine::Ref<IMannequin>>* mannequins);
    const std::vector<engine::Ref<CharacterSlotCell>>& slotsList() const { return slotsList_; }

    int GetItemCount() override;
    void InitCell(engine::RectTransform* cell) override;
    void SetCell(engine::RectTransform* cell, int index) override;

private:
    engine::Ref<CharacterCreatorInteractiveSystem> iSystem_;
    const std::vector<engine::Ref<IMannequin>>* mannequinArray_ = nullptr;
    std::vector<engine::Ref<CharacterSlotCell>> slotsList_;
};

} // namespace wobo
