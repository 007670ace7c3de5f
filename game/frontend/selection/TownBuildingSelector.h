#pragma once

#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "game/frontend/selection/SceneSelectionItem.h"
#include "game/frontend/selection/TownSelectorScriptable.h"

#include <string>

namespace engine {
class SpriteRenderer;
} // namespace engine

namespace wobo {

// A plot of the town map: empty, a tap opens the town selector, and the building chosen stands on it
// from then on as a selection item that opens its room. Which building stands where is kept in
// "building.json" under the slot's node name.
class TownBuildingSelector : public SceneSelectionItem {
public:
    static constexpr const char* kTownSelector = "TownSelector";
    static constexpr float kPoofZ = -35.0f;
    static constexpr float kBuildDelay = 0.225f;

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    // Every tap outside edit mode: true when an empty slot opened the selector, false for a building.
    engine::Event<bool> onSlotAreaTapped;

    bool IsEmptySlot() const { return townNames == TownNames::Blank; }
    // The slot's key in "building.json": its object name on the first tab, else the tab id, "_" and
    // the object name.
    std::string GetNodeName() const;
    // Shows the building: its picture, its room, and a box that fits the picture.
    void SetTown(const BuildingData& data);
    // Builds the chosen building on the slot (after a puff of smoke); saveJson writes it to the file.
    void SetBuilding(const BuildingData* data, bool saveJson);
    void PlayParticleEffect(bool playSound);

    void SetAsSlot() override;
    void Awake() override;
    void Init() override;
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;

private:
    engine::Routine PlaceBuilding(BuildingData data, bool saveJson);
    void SetCollidersEnabled(bool on);
};

} // namespace wobo
