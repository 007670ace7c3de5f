#pragma once

#include "engine/base/Color.h"
#include "engine/object/Ref.h"
#include "game/characters/wear/WornObject.h"
#include "game/core/assets/ICustomizable.h"

#include <string>
#include <vector>

namespace engine {
class SortingGroup;
} // namespace engine

namespace wobo {

// Worn on a character's head; the head slot takes it when it is dropped on the character.
class HeadWear : public WornObject {
public:
    engine::Ref<engine::SortingGroup> sortingGroup;
    std::string characterHandleAudio = "sfx_wearableAttached";

    HeadWear() = default;
    HeadWear(const HeadWear& other)
        : WornObject(other), sortingGroup(other.sortingGroup), characterHandleAudio(other.characterHandleAudio) {}

    void Init() override;
    void SetSortingOrder(int sortingOrder) override;
    bool OnHandleInteractor(IEntity* interactor) override;
};

// A hat made in the object creator: its pictures, border, colours, shape and stickers come from its file.
class CreatorHeadWear : public HeadWear, public ICustomizable {
public:
    static constexpr const char* kObjectType = "Hat";

    std::vector<engine::Ref<engine::SpriteRenderer>> renderers;
    engine::Ref<engine::SpriteRenderer> borderRenderer;
    std::vector<engine::Ref<IObject>> draggableStickers;
    std::vector<std::string> spriteGuids;
    std::string borderGuid = "none";
    engine::Color patternColor = engine::Color::white();

    CreatorHeadWear() = default;
    CreatorHeadWear(const CreatorHeadWear& other)
        : HeadWear(other), renderers(other.renderers), borderRenderer(other.borderRenderer),
          borderGuid(other.borderGuid), patternColor(other.patternColor) {}

    CustomizableData GetCustomizableData() override;
    // Whatever the file holds that is not of its kind is logged and left at the hat's own look.
    void SetCustomizableData(const std::string& guid, const engine::Json& node) override;
};

} // namespace wobo
