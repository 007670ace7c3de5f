/*
 * Fills a category cell with its icon and unselected background, and passes clicks on to the
 * creator. Init must come before ConfigureCell, which takes the background's sprite and colour
 * from the creator and leaves the background alone without one.
 */
#include "game/creator/cells/CCCategoryCell.h"

#include "engine/object/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/creator/CharacterCreator.h"
#include "game/creator/cells/CellGrowAnimation.h"

namespace wobo {

namespace {
// Returns nullptr when there is no sprite library or the reference is empty.
std::shared_ptr<engine::Sprite> SpriteOf(const engine::AssetRef& ref) {
    engine::SpriteLibrary* sprites = engine::SpriteLibrary::Current();
    return sprites && !ref.empty() ? sprites->Get(ref.guid) : nullptr;
}
} // namespace

void CCCategoryCell::Init(CharacterCreator* creator) {
    characterCreator = creator;
}

void CCCategoryCell::ConfigureCell(const ItemCategory& category) {
    itemCategory = category;
    if (engine::UiImage* shown = icon.Get())
        shown->SetSprite(SpriteOf(category.categoryIcon));
    if (engine::UiImage* bg = bgImage.Get()) {
        if (CharacterCreator* creator = characterCreator.Get()) {
            bg->SetSprite(SpriteOf(creator->unselectCategorySprite));
            bg->color = creator->unselectCategoryColor;
        }
    }
    // Activated last, so the cell appears with its icon and background already set.
    gameObject()->SetActive(true);
}

void CCCategoryCell::AnimateCell(float startDelay) {
    GrowCell(icon ? icon->rectTransform() : nullptr, startDelay, 0.3f, engine::Ease::OutQuad);
}

void CCCategoryCell::OnButtonClick() {
    // Selecting a category may destroy this cell. The reference tells whether it still exists
    // before its members are used again.
    engine::Ref<CCCategoryCell> self(this);
    if (CharacterCreator* creator = characterCreator.Get())
        creator->OnCategorySelected(itemCategory);
    if (self)
        buttonClickAction.Raise(bgImage.Get());
}

} // namespace wobo
