/*
 * Shows one item or colour in a grid cell that can be reused for other records. Init saves the
 * template's look and layout, and ConfigureCell restores them before the record draws itself and
 * its icons are fitted. Init must therefore run first, while the images are still untouched.
 * Clicks go to the creator and then to the cell's subscribers.
 */
#include "game/creator/cells/CCItemCell.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/creator/CharacterCreator.h"
#include "game/creator/cells/CellGrowAnimation.h"

#include <algorithm>

namespace wobo {

void CCItemCell::Init(CharacterCreator* creator) {
    characterCreator = creator;
    templateLayouts_.clear();
    templateLooks_.clear();
    // Missing images get placeholder entries too, so index i means the same layer in displayImages
    // and in both saved lists.
    for (const engine::Ref<engine::UiImage>& image : displayImages) {
        templateLooks_.emplace_back(image ? image->sprite() : nullptr,
                                    image ? image->color : engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
        engine::RectTransform* rect = image ? image->rectTransform() : nullptr;
        templateLayouts_.push_back(rect ? std::vector<engine::Vector2>{rect->anchorMin(), rect->anchorMax(),
                                                                       rect->pivot(), rect->anchoredPosition(),
                                                                       rect->sizeDelta()}
                                        : std::vector<engine::Vector2>{});
    }
}

void CCItemCell::ConfigureCell(WearableAsset* asset, int index) {
    wearableAsset = asset;
    cellIndex = index;
    // A reused cell starts clean: a record draws only the layers it uses, and may move and size them.
    for (size_t i = 0; i < displayImages.size(); ++i) {
        engine::UiImage* image = displayImages[i].Get();
        if (!image)
            continue;
        if (i < templateLooks_.size()) {
            image->SetSprite(templateLooks_[i].first);
            image->color = templateLooks_[i].second;
        }
        engine::RectTransform* rect = image->rectTransform();
        // The five saved vectors are the anchor minimum and maximum, pivot, anchored position and
        // size delta, in that order. An entry of another size belongs to an image that had no rect
        // at Init.
        if (rect && i < templateLayouts_.size() && templateLayouts_[i].size() == 5) {
            const std::vector<engine::Vector2>& layout = templateLayouts_[i];
            rect->SetAnchors(layout[0], layout[1]);
            rect->SetPivot(layout[2]);
            rect->SetAnchoredPosition(layout[3]);
            rect->SetSizeDelta(layout[4]);
            // FitIconsInCell may have shrunk this layer for the previous record; without the reset
            // the smaller scale would carry over.
            rect->SetLocalScale({1.0f, 1.0f, 1.0f});
        }
    }
    if (!asset)
        return;
    asset->ConfigureItemDisplay(displayImages);
    FitIconsInCell();
}

void CCItemCell::FitIconsInCell() {
    // An icon drawn at a size of its own (head wear is sized by its collider) never spills out of the cell.
    engine::RectTransform* body = rectTransform.Get();
    if (!body)
        return;
    const engine::Vector2 room = body->rect().size();
    for (const engine::Ref<engine::UiImage>& image : displayImages) {
        engine::RectTransform* rect = image ? image->rectTransform() : nullptr;
        if (!rect)
            continue;
        const engine::Vector2 size = rect->rect().size();
        // A zero size would mean a division by zero, and a cell without room would scale its icons
        // to nothing.
        if (!(size.x > 0.0f && size.y > 0.0f) || !(room.x > 0.0f && room.y > 0.0f))
            continue;
        // Leaves a tenth of the cell free and uses the tighter side. In a 100 by 100 cell, a 150
        // by 120 icon gives min(0.6, 0.75) = 0.6 and shows at 90 by 72. An 80 by 50 icon gives
        // 1.125 and is left alone, since icons are never enlarged.
        const float fit = std::min(0.9f * room.x / size.x, 0.9f * room.y / size.y);
        if (fit < 1.0f) {
            rect->SetLocalScale({fit, fit, 1.0f});
            // The offset shrinks by the same factor, so layers keep their relative place.
            rect->SetAnchoredPosition(rect->anchoredPosition() * fit);
        }
    }
}

void CCItemCell::AnimateCell(float startDelay) {
    GrowCell(rectTransform.Get(), startDelay, 0.225f, engine::kDefaultEase);
}

void CCItemCell::OnButtonClick() {
    ApplyAsset();
}

void CCItemCell::ApplyAsset() {
    // The creator's handler may destroy this cell, so the event is raised only if the reference is
    // still set.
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

// Recolours the layers without restoring the template or fitting the icons again.
void CCItemCell::UpdateDisplayColor() {
    if (wearableAsset)
        wearableAsset->UpdateDisplayColor(displayImages);
}

} // namespace wobo
