#include "game/frontend/screens/SettingMenu.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "game/core/screens/ScreenManager.h"
#include "game/services/feedback/FeedbackForm.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/rating/LovingTheGame.h"

namespace wobo {

void SettingMenu::OpenFeedback() {
    PluginManager* registry = PluginManager::Instance();
    if (!registry || !registry->UI) {
        engine::Log::Warning("SettingMenu: no parental gate to ask; the feedback form stays closed");
        return;
    }
    registry->UI->ShowParentalDialog(
        [](bool granted) {
            if (!granted)
                return;
            UIScreen* next = ScreenManager::LoadScreen("Feedback");
            if (next && !dynamic_cast<FeedbackForm*>(next)) {
                engine::Destroy(next->gameObject());
                return;
            }
            if (next)
                ScreenManager::SetScreen(next);
        },
        false);
}

void SettingMenu::OpenRateUs() {
    if (PluginManager* registry = PluginManager::Instance(); registry && registry->UI)
        registry->UI->ShowRateUsWithFeedback([](bool rated) {
            if (rated)
                LovingTheGame::SetIsRated(true);
        });
}

} // namespace wobo
