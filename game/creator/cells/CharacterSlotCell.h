#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class UiImage;
}

namespace wobo {

class CharacterCreatorInteractiveSystem;
class IMannequin;

// One slot of the creator scene's grid: a saved character on its mannequin, or the plus sign.
class CharacterSlotCell : public engine::Component {
public:
    engine::Ref<engine::UiImage> iconImage;
    int currentIndex = -1;
    engine::Ref<IMannequin> currentMannequin;
    engine::Ref<CharacterCreatorInteractiveSystem> iSystem;

    CharacterSlotCell() = default;
    CharacterSlotCell(const CharacterSlotCell& other) : engine::Component(other), iconImage(other.iconImage) {}

    void InitCell(CharacterCreatorInteractiveSystem* system);
    // Shows the slot's mannequin, or the plus sign; a mannequin shown before is parked in the scene's store.
    void ConfigureCell(IMannequin* mannequin, int index);
    // The cell's tap.
    void OnButtonClick();
    void SetCellForCreator();
};

} // namespace wobo
