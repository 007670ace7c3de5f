/*
 * Declares the cell for one category, holding its own copy of the category's settings. A click
 * goes first to the creator and then to the subscribers of buttonClickAction, who receive the
 * background image.
 */
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "game/creator/assets/CharacterAssetManager.h"

namespace engine {
class RectTransform;
class UiImage;
} // namespace engine

namespace wobo {

class CharacterCreator;

// One category of the panel's column: its icon on a background that the selection tints.
class CCCategoryCell : public engine::Component {
public:
    engine::Ref<engine::UiImage> bgImage;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::UiImage> icon;
    ItemCategory itemCategory;
    engine::Ref<CharacterCreator> characterCreator;
    engine::Event<engine::UiImage*> buttonClickAction;

    CCCategoryCell() = default;
    // Copies only the template's parts. The category, the creator and the event's subscribers are
    // left out, so a copied cell needs its own Init and ConfigureCell.
    CCCategoryCell(const CCCategoryCell& other)
        : engine::Component(other), bgImage(other.bgImage), rectTransform(other.rectTransform), icon(other.icon) {}

    void Init(CharacterCreator* creator);
    void ConfigureCell(const ItemCategory& category);
    void AnimateCell(float startDelay);
    void OnButtonClick();
};

} // namespace wobo
