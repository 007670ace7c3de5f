// The town map's buildings ("building.json"): the map visited over the input, every further tab opened
// as a child chooses them, an empty plot tapped (its selector asks what stands anywhere on the map) and
// given a building, a built one cleared, and the map left, which writes its own file.

#include "fuzz/GameSession.h"
#include "game/frontend/selection/IslandTabsManager.h"
#include "game/frontend/selection/SelectionTabDataSO.h"
#include "game/frontend/selection/TownBuildingSelector.h"
#include "game/frontend/selection/TownSelectionScreen.h"

#include <memory>
#include <vector>

namespace {

std::vector<wobo::TownBuildingSelector*> Slots(engine::Engine& engine) {
    std::vector<wobo::TownBuildingSelector*> slots;
    for (int i = 0; i < engine.scenes().sceneCount(); ++i)
        for (engine::GameObject* root : engine.scenes().GetSceneAt(i)->rootObjects())
            for (wobo::TownBuildingSelector* slot : root->GetComponentsInChildren<wobo::TownBuildingSelector>(true))
                slots.push_back(slot);
    return slots;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wobo::fuzz::GameSession game;
    game.Store({{wobo::TownSelectionScreen::BuildingJsonPath, wobo::fuzz::AsText(data, size)}});
    engine::Ref<wobo::InteractiveSystem> map(game.Visit(wobo::fuzz::GameSession::kTownMap));
    wobo::IslandTabsManager* tabs = map ? map->Part<wobo::IslandTabsManager>() : nullptr;
    if (const std::shared_ptr<wobo::SelectionTabDataSO> list = tabs ? tabs->selectionTabDataSo.Get() : nullptr)
        for (const wobo::SceneTabDisplayData& tab : list->sceneTabData) {
            if (!map)
                break;
            map->Part<wobo::IslandTabsManager>()->LoadTab(tab.sceneId, false);
            game.StepUntil([&] { return !map || !map->Part<wobo::IslandTabsManager>()->IsTabLoading(); }, 300);
        }

    std::vector<engine::Ref<wobo::TownBuildingSelector>> empty, built;
    for (wobo::TownBuildingSelector* slot : Slots(game.engine()))
        (slot->IsEmptySlot() ? empty : built).emplace_back(slot);
    if (!empty.empty() && empty.front()) {
        wobo::TownBuildingSelector* slot = empty.front().Get();
        slot->OnTap({0.0f, 0.0f}, 0);
        const wobo::TownSelectionScreen* town = slot->townSelectionScreen.Get();
        const std::shared_ptr<wobo::TownSelectorScriptable> table = town ? town->data.Get() : nullptr;
        if (table && !table->buildingData.empty())
            slot->SetBuilding(&table->buildingData.front(), true);
        game.Step(30);
    }
    if (!built.empty() && built.front())
        built.front()->SetAsSlot();
    game.Step();
    game.Leave(map.Get());
    return 0;
}
