#include "game/creator/cells/CCItemCell.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/creator/CharacterCreator.h"
#include "game/creator/cells/CellGrowAnimation.h"

namespace wobo {

void CCItemCell::Init(CharacterCreator* creator) {
    characterCreator = creator;
}

void CCItemCell::ConfigureCell(WearableAsset* asset, int index) {
    wearableAsset = asset;
    cellIndex = index;
    if (asset)
        asset->ConfigureItemDisplay(displayImages);
}

void CCItemCell::AnimateCell(float startDelay) {
    GrowCell(rectTransform.Get(), startDelay, 0.225f, engine::kDefaultEase);
}

void CCItemCell::OnButtonClick() {
    ApplyAsset();
}

void CCItemCell::ApplyAsset() {
    engine::Ref<CCItemCell> self(this);
    if (CharacterCreator* creator = characterCreator.Get()) {
        if (isColorCell)
            creator->OnColorItemClick(wearableAsset);
        else
            creator->OnCCItemClick(wearableAsset);
    }
    if (self)
        buttonClickAction.Raise(this);
}

void CCItemCell::UpdateDisplayColor() {
    if (wearableAsset)
        wearableAsset->UpdateDisplayColor(displayImages);
}

} // namespace wobo
