/*
 * Shows one character type and reports when it is to be marked as selected. The click event is
 * raised on two routes: by a tap, and by ConfigureCell when the cell's type is that of the edited
 * mannequin. The second route skips the creator's type switch, so listeners mark the cell without
 * changing the character.
 */
#include "game/creator/cells/CharacterTypeItemCell.h"

#include "engine/object/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/core/util/EnumText.h"
#include "game/creator/CharacterCreator.h"
#include "game/creator/assets/CharacterAssetManager.h"
#include "game/creator/cells/CellGrowAnimation.h"
#include "game/creator/mannequins/IMannequin.h"

namespace wobo {

void CharacterTypeItemCell::InitCell(CharacterCreator* creator) {
    characterCreator = creator;
    // The grow animation runs on the background's rect, so AnimateCell does nothing until this is
    // set.
    rectTransform = bgImage ? bgImage->rectTransform() : nullptr;
}

void CharacterTypeItemCell::ConfigureCell(CCAssetManagerBase* assetManager, int /*index*/) {
    if (!assetManager)
        return;
    // Stored first: the name, the badge and the comparison with the edited mannequin below all use
    // it.
    characterType = assetManager->characterType;
    gameObject()->SetName("Type" + ToString(characterType));
    if (engine::UiImage* shown = icon.Get()) {
        engine::SpriteLibrary* sprites = engine::SpriteLibrary::Current();
        shown->SetSprite(sprites && !assetManager->characterDisplayIcon.empty()
                             ? sprites->Get(assetManager->characterDisplayIcon.guid)
                             : nullptr);
    }
    // The kinds from the standing animals on came later: they carry the badge.
    if (engine::GameObject* badge = newTag.Get())
        badge->SetActive(static_cast<int>(characterType) >= static_cast<int>(CharacterType::AnimalAdult));
    CharacterCreator* creator = characterCreator.Get();
    IMannequin* edited = creator ? creator->character.Get() : nullptr;
    if (edited && edited->characterType == characterType)
        buttonClickAction.Raise(this);
}

void CharacterTypeItemCell::AnimateCell(float startDelay) {
    GrowCell(rectTransform.Get(), startDelay, 0.225f, engine::kDefaultEase);
}

void CharacterTypeItemCell::OnButtonClick() {
    // The creator's handler may destroy this cell, so the event is raised after it only if the
    // reference still holds.
    engine::Ref<CharacterTypeItemCell> self(this);
    if (CharacterCreator* creator = characterCreator.Get())
        creator->OnCharacterTypeItemClick(characterType);
    if (self)
        buttonClickAction.Raise(this);
}

} // namespace wobo
