/*
 * Fills one slot of the grid with a mannequin or the plus sign, and passes a tap on to the
 * interactive system. InitCell has to run first, because the other methods take the system from
 * iSystem. ConfigureCell may run again on the same cell with another index, so it gives up the
 * mannequin it held before taking the new one.
 */
#include "game/creator/cells/CharacterSlotCell.h"

#include "engine/object/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/UiImage.h"
#include "game/creator/CharacterCreatorInteractiveSystem.h"
#include "game/creator/mannequins/IMannequin.h"

namespace wobo {

void CharacterSlotCell::InitCell(CharacterCreatorInteractiveSystem* system) {
    iSystem = system;
}

void CharacterSlotCell::ConfigureCell(IMannequin* mannequin, int index) {
    CharacterCreatorInteractiveSystem* system = iSystem.Get();
    engine::UiImage* icon = iconImage.Get();
    if (icon && system && !system->slotPlusSprite.empty())
        if (engine::SpriteLibrary* sprites = engine::SpriteLibrary::Current())
            icon->SetSprite(sprites->Get(system->slotPlusSprite.guid));
    // A reused cell hands its old mannequin to the scene's store. When it is given the mannequin
    // it already holds, that one is not parked.
    if (IMannequin* shown = currentMannequin.Get(); shown && shown != mannequin) {
        if (icon)
            icon->gameObject()->SetActive(true);
        shown->transform()->SetParent(system ? system->characterSlotCache.Get() : nullptr, false);
    }
    currentIndex = index;
    gameObject()->SetName("Slot" + std::to_string(index));
    currentMannequin = nullptr;
    if (icon)
        icon->gameObject()->SetActive(mannequin == nullptr);
    if (!mannequin)
        return;
    // Without a system the mannequin is still shown, at scale 0.8, but its position is left as it
    // is.
    const float scale = system ? system->characterSlotScale : 0.8f;
    mannequin->transform()->SetParent(transform(), false);
    mannequin->transform()->SetLocalScale({scale, scale, scale});
    if (system)
        mannequin->transform()->SetLocalPosition(
            mannequin->PositionAfterSettingOffset(system->characterSlotPos, scale));
    currentMannequin = mannequin;
}

void CharacterSlotCell::OnButtonClick() {
    SetCellForCreator();
}

void CharacterSlotCell::SetCellForCreator() {
    // The plus sign goes before the system is told of the tap.
    if (engine::UiImage* icon = iconImage.Get(); icon && icon->gameObject()->activeSelf())
        icon->gameObject()->SetActive(false);
    if (CharacterCreatorInteractiveSystem* system = iSystem.Get())
        system->OnCharacterSlotSelected(this);
}

} // namespace wobo
