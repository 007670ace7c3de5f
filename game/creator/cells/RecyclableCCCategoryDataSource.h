#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/creator/assets/CharacterAssetManager.h"

#include <vector>

namespace engine {
class Button;
class RectTransform;
class ScrollRect;
class UiImage;
} // namespace engine

namespace wobo {

class CCCategoryCell;
class CharacterCreator;

// The panel's category column: a plain scroll view whose cells it makes, places and reuses itself, with
// the character-type button in the first row.
class RecyclableCCCategoryDataSource : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> categoryScrollRect;
    engine::Ref<CCCategoryCell> categoryTemplate;
    engine::Ref<engine::RectTransform> ccToggleTypeTransform;
    engine::Ref<engine::Button> toggleTypeButton;

    std::vector<engine::Ref<CCCategoryCell>> cachedCells;
    engine::Ref<CharacterCreator> characterCreator;
    engine::GridLayoutGroup layoutData;
    engine::Ref<engine::UiImage> lastSelectedCell;
    engine::Ref<engine::UiImage> characterToggleTypeBgImage;
    float cellAnimationDelayTimer = 0.0f;

    RecyclableCCCategoryDataSource() = default;
    RecyclableCCCategoryDataSource(const RecyclableCCCategoryDataSource& other)
        : engine::Component(other), categoryScrollRect(other.categoryScrollRect),
          categoryTemplate(other.categoryTemplate), ccToggleTypeTransform(other.ccToggleTypeTransform),
          toggleTypeButton(other.toggleTypeButton) {}

    void Init(CharacterCreator* creator);
    void ReloadCategory(const std::vector<ItemCategory>& categories);
    void SelectFirstCategory();
    void ToggleSelectUnselectCategoryUI(engine::UiImage* image);
    // The type button's tap marks its background selected.
    void OnToggleTypeButton();
};

} // namespace wobo
