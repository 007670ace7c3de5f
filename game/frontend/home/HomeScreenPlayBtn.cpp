#include "game/frontend/home/HomeScreenPlayBtn.h"

#include "engine/base/Log.h"
#include "game/core/game/FW_JSONHelper.h"
#include "game/core/game/GameManager.h"
#include "game/services/gates/ConsentDialog.h"
#include "game/services/plugin/PluginManager.h"

namespace wobo {

ConfigNode HomeScreenPlayBtn::RoomNode(const std::string& sceneName) {
    ConfigNode node = NewConfigNode();
    FW_JSONHelper::SetSlotID(*node, kPremadeSlot);
    FW_JSONHelper::SetSceneIDName(*node, kPremadeSlot + sceneName);
    FW_JSONHelper::SetNextSceneType(*node, SceneType::GAME_SCENE);
    (*node)["playMode"] = true;
    return node;
}

void HomeScreenPlayBtn::Start() {
    if (ConsentDialog::IsConsentAgreed())
        return;
    if (PluginManager* registry = PluginManager::Instance(); registry && registry->UI)
        registry->UI->showConsentDialog(nullptr);
}

void HomeScreenPlayBtn::OpenRoom(std::string sceneName) {
    // The name becomes part of a save path, so only plain scene names are taken.
    if (sceneName.empty() || sceneName.find_first_of("/\\.") != std::string::npos) {
        engine::Log::Warning("HomeScreenPlayBtn: \"" + sceneName + "\" is not a room scene name; nothing opens");
        return;
    }
    GameManager::LoadScene(sceneName, RoomNode(sceneName));
}

} // namespace wobo
