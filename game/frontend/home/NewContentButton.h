#pragma once

#include "engine/anim/TweenHandle.h"
#include "engine/base/Random.h"
#include "engine/object/AssetRef.h"
#include "engine/object/Component.h"
#include "engine/object/FieldTraits.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/PointerHandlers.h"
#include "game/core/game/ConfigNode.h"
#include "game/core/game/IslandNames.h"
#include "game/core/game/TownNames.h"
#include "game/services/promotion/PromotionRecords.h"

#include <string>
#include <vector>

namespace engine {
class RectTransform;
class UiImage;
} // namespace engine

namespace wobo {

// The home screen's card that keeps showing a random ready-made building; a tap opens its room,
// with the town map under it in the history.
class NewContentButton : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
public:
    struct SceneData {
        engine::AssetRef buildingSprite;
        std::string sceneName;
        IslandNames islandName = IslandNames::None;
        TownNames townName = TownNames::RoomCraft;
        std::string levelSelectionName = "LevelSelectionScene";
    };

    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::UiImage> buildingImage;
    std::vector<SceneData> sceneList;
    int index = 0;
    std::string levelSelectionName;
    std::string sceneName;

    void Start() override;
    void OnDestroy() override;
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

    void OnTap();
    // The node the room of an entry opens with.
    static ConfigNode RoomNode(const SceneData& entry);
    // Drops the entries whose room is not in the build (logged), so the card never offers them.
    void KeepEntriesInBuild();
    // Shows the entry at index, or hides the picture when there is none.
    void ShowCurrent();

private:
    engine::Routine Cycle();
    void ResizeTo(float width, float height);

    engine::TweenHandle sizeTween_;
    // A source of its own: the card's picks must not shift the game's shared random sequence.
    engine::Random random_;
};

template <> struct RecordKeys<NewContentButton::SceneData> {
    static constexpr auto keys =
        std::tuple{std::pair{"buildingSprite", &NewContentButton::SceneData::buildingSprite},
                   std::pair{"sceneName", &NewContentButton::SceneData::sceneName},
                   std::pair{"islandName", &NewContentButton::SceneData::islandName},
                   std::pair{"townName", &NewContentButton::SceneData::townName},
                   std::pair{"levelSelectionName", &NewContentButton::SceneData::levelSelectionName}};
};

} // namespace wobo

namespace engine {
template <>
struct FieldTraits<wobo::NewContentButton::SceneData> : wobo::RecordTraits<wobo::NewContentButton::SceneData> {};
} // namespace engine
