/*
 * Marks a room's card as shown in the settings, sets its label and closes it. The close button's
 * operation, the back key and a press on the backdrop all go through CloseMoreApp, which brings
 * the banner ad back.
 */
#include "game/services/promotion/SceneMoreApps.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Engine.h"
#include "engine/ui/Text.h"
#include "game/services/ads/AdsHandler.h"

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
    engine::Log::Info("SceneMoreApps: the store link " + (link.empty() ? std::string("(none)") : "\"" + link + "\"") +
                      " waits for a parental gate, and there is none yet; nothing is opened");
    CloseMoreApp();
}

void SceneMoreApps::CloseMoreApp() {
    // A second close must not ask for the banner again.
    if (!IsOpen())
        return;
    gameObject()->SetActive(false);
    if (AdsHandler* ads = AdsHandler::Instance())
        ads->ShowBannerAd(AdPlacements::Default);
}

bool SceneMoreApps::IsOpen() const {
    // An inactive parent also counts as closed, even if the card itself is switched on.
    return gameObject()->activeInHierarchy();
}

bool SceneMoreApps::OnBack() {
    // False leaves the back press to others.
    if (!IsOpen())
        return false;
    CloseMoreApp();
    return true;
}

void SceneMoreApps::OnPointerDown(const engine::PointerEventData& /*data*/) {
    CloseMoreApp();
}

} // namespace wobo
