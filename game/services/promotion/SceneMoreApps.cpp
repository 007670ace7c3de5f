#include "game/services/promotion/SceneMoreApps.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Engine.h"
#include "engine/ui/Text.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/plugin/PluginManager.h"
#include "sdk/browser/UrlOpener.h"

namespace wobo {

void SceneMoreApps::LoadMoreApp(std::string moreAppName) {
    if (engine::Engine* running = engine::Engine::Current())
        running->settings().SetInt(moreAppName, 1);
}

void SceneMoreApps::SetLabel(const std::string& label) {
    if (engine::Text* label_ = text.Get())
        label_->text = label;
}

void SceneMoreApps::OpenLink() {
    CloseMoreApp();
    if (link.empty()) {
        engine::Log::Info("SceneMoreApps: no app is offered; nothing is opened");
        return;
    }
    PluginManager* registry = PluginManager::Instance();
    if (!registry || !registry->UI) {
        engine::Log::Warning("SceneMoreApps: no parental gate to ask; the store link stays closed");
        return;
    }
    // A store page is for grown-ups: it opens only once the gate is passed.
    const std::string url = link;
    registry->UI->ShowParentalDialog(
        [url](bool granted) {
            if (granted)
                sdk::UrlOpener::Open(url);
        },
        false);
}

void SceneMoreApps::CloseMoreApp() {
    if (!IsOpen())
        return;
    gameObject()->SetActive(false);
    if (AdsHandler* ads = AdsHandler::Instance())
        ads->ShowBannerAd(AdPlacements::Default);
}

bool SceneMoreApps::IsOpen() const {
    return gameObject()->activeInHierarchy();
}

bool SceneMoreApps::OnBack() {
    if (!IsOpen())
        return false;
    CloseMoreApp();
    return true;
}

void SceneMoreApps::OnPointerDown(const engine::PointerEventData& /*data*/) {
    CloseMoreApp();
}

} // namespace wobo
