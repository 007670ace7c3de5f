#pragma once

#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "game/core/game/CharacterType.h"

namespace engine {
class GameObject;
class RectTransform;
class UiImage;
} // namespace engine

namespace wobo {

class CCAssetManagerBase;
class CharacterCreator;

// One character type of the panel's type list: the catalogue's icon, and a "new" badge on the newer kinds.
class CharacterTypeItemCell : public engine::Component {
public:
    engine::Ref<engine::UiImage> bgImage;
    engine::Ref<engine::UiImage> icon;
    engine::Ref<engine::GameObject> newTag;
    CharacterType characterType = CharacterType::None;
    engine::Ref<CharacterCreator> characterCreator;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Event<CharacterTypeItemCell*> buttonClickAction;

    CharacterTypeItemCell() = default;
    CharacterTypeItemCell(const CharacterTypeItemCell& other)
        : engine::Component(other), bgImage(other.bgImage), icon(other.icon), newTag(other.newTag) {}

    void InitCell(CharacterCreator* creator);
    void ConfigureCell(CCAssetManagerBase* assetManager, int index);
    void AnimateCell(float startDelay);
    void OnButtonClick();
};

} // namespace wobo
