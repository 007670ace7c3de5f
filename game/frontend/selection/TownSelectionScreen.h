#pragma once

#include "engine/base/Json.h"
#include "engine/object/AssetRef.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "game/core/util/DataAsset.h"
#include "game/frontend/selection/TownSelectorScriptable.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Button;
class ParticleSystem;
class UiImage;
} // namespace engine

namespace wobo {

class InteractiveSystem;
class TownBuildingSelector;

// The town map's buildings: reads "building.json" when the map loads and puts its buildings on the
// slots, keeps the list of buildings placed, and runs the edit mode in which placed buildings show their
// delete and reset icons under a grey tint.
class TownSelectionScreen : public engine::Component {
public:
    static constexpr const char* BuildingJsonPath = "building.json";
    // The global colour the map's pictures are multiplied with.
    static constexpr const char* EditModeTint = "_EditModeTint";
    // The map's pictures draw with this shader, which multiplies them with the tint.
    static constexpr const char* kTintShader = "Sprites/EditModeTint";
    static void RegisterTintShader();
    // Back leaves the town map's edit mode before it leaves the map.
    static void InstallBackStep();
    static constexpr float kTintSeconds = 1.5f;
    static constexpr float kTintStep = 0.01f;
    static constexpr float kEditGrey = 0.5f;

    DataAssetRef<TownSelectorScriptable> data;
    std::vector<engine::Ref<TownBuildingSelector>> townBuildingSelectors;
    engine::Json node = engine::Json::object();
    std::vector<std::string> placedBuildings;
    engine::Ref<engine::ParticleSystem> vfxPoof;
    engine::Ref<engine::ParticleSystem> vfxReset;
    engine::Ref<engine::Button> buildingEditBtn;
    engine::Ref<engine::UiImage> buildingEditImage;
    engine::AssetRef editSprite;
    engine::AssetRef doneSprite;
    engine::AssetRef buildSprite;
    bool editMode = false;
    engine::Ref<InteractiveSystem> iSystem;
    engine::Ref<engine::AudioSource> audioPlayer;

    engine::Routine OnSceneLoad(InteractiveSystem* interactiveSystem);
    // The file's buildings onto the first tab's slots.
    void Init();
    // For each slot whose node name the file holds, the building of that save name; an entry naming no
    // building leaves its slot empty and stays in the file.
    void ApplyBuildingFile(const std::vector<TownBuildingSelector*>& slots);
    void AddData(const std::string& sss);
    void RemoveData(const std::string& sss);
    const std::vector<std::string>& GetBuildingData() const { return placedBuildings; }
    // What stands anywhere on the map: the buildings placed in this visit and every building the file
    // names, on whichever tab, loaded or not. None of them is offered again, so no two slots ever share
    // a room file.
    std::vector<std::string> PlacedAnywhere() const;

    void ToggleBuildingsEditMode();
    void ToggleBuildingEditBtn() { ToggleBuildingsEditMode(); }

    // "building.json" now, as an object; "{}" when it is missing or unusable (logged).
    static engine::Json ReadBuildingFile();
    static bool WriteBuildingFile(const engine::Json& document);

private:
    engine::Routine TintRoutine(float from, float to);

    engine::RoutineHandle tintRoutine_;
};

} // namespace wobo
