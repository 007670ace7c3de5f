#include "game/frontend/home/HomeScreenPlayBtn.h"

#include "engine/base/Log.h"
#include "engine/platform/Engine.h"
#include "game/core/game/FW_JSONHelper.h"
#include "game/core/game/GameManager.h"
#include "game/services/games/GamesServiceManager.h"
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

void HomeScreenPlayBtn::OpenRoom(std::string sceneName) {
    // The name becomes part of a save path, so only plain scene names are taken.
    if (sceneName.empty() || sceneName.find_first_of("/\\.") != std::string::npos) {
        engine::Log::Warning("HomeScreenPlayBtn: \"" + sceneName + "\" is not a room scene name; nothing opens");
        return;
    }
    GameManager::LoadScene(sceneName, RoomNode(sceneName));
}

void HomeScreenPlayBtn::Start() {
    PluginManager* plugin = PluginManager::Instance();
    if (plugin && plugin->MoreAppsThumb && moreAppsContent.Get() && moreAppsCanvas.Get())
        plugin->MoreAppsThumb->DisplayMoreAppsThumb_Scroll(moreAppsContent.Get(), moreAppsCanvas.Get(), this);
    ReportFirstLaunch();
    if (!ConsentDialog::IsConsentAgreed() && plugin && plugin->UI)
        plugin->UI->showConsentDialog(nullptr);
}

void HomeScreenPlayBtn::ReportFirstLaunch() {
    engine::Engine* running = engine::Engine::Current();
    if (!running)
        return;
    engine::SettingsStore& settings = running->settings();
    const int launched = settings.GetInt("GameLaunchFirstTime", 0);
    engine::Log::Info(std::to_string(launched) + " : GameLaunchFirstTime -------------------------------------- ");
    if (launched != 0)
        return;
    settings.SetInt("GameLaunchFirstTime", 1);
    settings.Save();
    engine::Log::Info("Game launched 1st time ---------------------------- ");
    GamesServiceManager::ReportAchievement("firstLaunch");
}

void HomeScreenPlayBtn::OpenAchievementsUI() {
    if (GamesServiceManager* games = GamesServiceManager::Instance())
        games->ShowAchievementsUI();
    else
        engine::Log::Warning("HomeScreenPlayBtn: no games service; the achievements screen is not shown");
}

} // namespace wobo
