// The town map's own file (its camera and the tab it was left on, "LevelSelectionScene.json"): the map
// visited over the input, its further tabs opened, the camera moved, and the map left, which writes the
// file again; then the map once more over what it wrote.

#include "fuzz/GameSession.h"
#include "game/world/room/IOScrollingObject.h"
#include "game/frontend/selection/IslandTabsManager.h"
#include "game/frontend/selection/SelectionTabDataSO.h"

#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wobo::fuzz::GameSession game;
    const std::string file = std::string(wobo::fuzz::GameSession::kTownMap) + ".json";
    game.Store({{file, wobo::fuzz::AsText(data, size)}});
    engine::Ref<wobo::InteractiveSystem> map(game.Visit(wobo::fuzz::GameSession::kTownMap));
    wobo::IslandTabsManager* tabs = map ? map->Part<wobo::IslandTabsManager>() : nullptr;
    if (const std::shared_ptr<wobo::SelectionTabDataSO> list = tabs ? tabs->selectionTabDataSo.Get() : nullptr;
        list && !list->sceneTabData.empty()) {
        tabs->LoadTab(list->sceneTabData.back().sceneId, false);
        game.StepUntil([&] { return !map || !map->Part<wobo::IslandTabsManager>()->IsTabLoading(); }, 300);
    }
    if (wobo::IOScrollingObject* scroller = map ? map->Scroller() : nullptr)
        scroller->ChangeCameraPosition(3.0f, true);
    game.Step();
    game.Leave(map.Get());
    game.Leave(game.Visit(wobo::fuzz::GameSession::kTownMap));
    return 0;
}
