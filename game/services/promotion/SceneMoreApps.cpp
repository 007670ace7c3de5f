#include "game/services/promotion/SceneMoreApps.h"

#include "engine/object/GameObject.h"
#include "engine/platform/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/promotion/PromotionLinks.h"

namespace wobo {

void SceneMoreApps::Awake() {
    // Until a room's app is loaded the store button has nothing to open; it closes the card instead.
    if (engine::Button* button = clickButton.Get(); button && button->onClick.listenerCount() == 0)
        button->onClick.AddListener(this, [this] { CloseMoreApp(); });
}

void SceneMoreApps::LoadMoreApp(std::string moreAppName) {
    for (const MoreAppData& entry : moreappdata) {
        if (entry.moreAppName != moreAppName)
            continue;
        engine::UiImage* picture = bgUI.Get();
        engine::Button* button = clickButton.Get();
        if (!picture || !button)
            continue;
        picture->spriteAsset = entry.MoreAppSprite;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(this, [this, url = entry.url] { OpenLink(url); });
    }
    if (engine::Engine* running = engine::Engine::Current())
        running->settings().SetInt(moreAppName, 1);
}

void SceneMoreApps::SetLabel(const std::string& label) {
    if (engine::Text* label_ = text.Get())
        label_->text = label;
}

void SceneMoreApps::OpenLink(std::string url) {
    PromotionLinks::OpenStoreLink(PromotionLinks::WithReferrer(url, PromotionLinks::kScenePopUpReferrer));
    if (bgUI.Get() && clickButton.Get())
        CloseMoreApp();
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
