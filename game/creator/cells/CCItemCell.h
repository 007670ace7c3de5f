#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "game/characters/wear/WearableAsset.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine {
class RectTransform;
class UiImage;
} // namespace engine

namespace wobo {

class CharacterCreator;

// One item or colour of the panel: the record draws its icon into the cell's images.
class CCItemCell : public engine::Component {
public:
    engine::Ref<engine::UiImage> bgImage;
    ItemImages displayImages;
    bool isColorCell = false;
    engine::Ref<engine::RectTransform> rectTransform;
    // Points into the catalogue's packs, which outlive the panel's lists.
    WearableAsset* wearableAsset = nullptr;
    int cellIndex = -1;
    engine::Ref<CharacterCreator> characterCreator;
    engine::Event<CCItemCell*> buttonClickAction;

    CCItemCell() = default;
    CCItemCell(const CCItemCell& other)
        : engine::Component(other), bgImage(other.bgImage), displayImages(other.displayImages),
          isColorCell(other.isColorCell), rectTransform(other.rectTransform) {}

    void Init(CharacterCreator* creator);
    void ConfigureCell(WearableAsset* asset, int index);
    void AnimateCell(float startDelay);
    void OnButtonClick();
    void ApplyAsset();
    void UpdateDisplayColor();

private:
    void FitIconsInCell();
    // Each layer's place in the template (anchors, pivot, position, size), given back before each new record.
    std::vector<std::vector<engine::Vector2>> templateLayouts_;
    // And its picture and tint: a layer no record draws into stays as the template has it.
    std::vector<std::pair<std::shared_ptr<engine::Sprite>, engine::Color>> templateLooks_;
};

} // namespace wobo
