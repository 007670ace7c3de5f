#include "game/services/promotion/DynamicURLHandler.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Engine.h"
#include "engine/ui/Button.h"
#include "game/core/game/GameManager.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/promotion/MoreAppsThumb.h"
#include "game/services/promotion/PromotionLinks.h"

namespace wobo {

void DynamicURLHandler::Awake() {
    engine::Application::SetTargetFrameRate(60);
    if (engine::Engine* running = engine::Engine::Current())
        for (const char* room : kReshownRooms)
            running->settings().SetInt(room, 0);
}

void DynamicURLHandler::Start() {
    PluginManager* plugin = PluginManager::Instance();
    wobo::MoreAppsThumb* thumbs = plugin ? plugin->MoreAppsThumb.get() : nullptr;
    if (!thumbs || !thumbContent.Get() || !thumbPanel.Get())
        return;
    thumbs->thumbShown.Add(this, [this](const MoreAppsThumb::MoreAppsButton& made, const std::string& link) {
        OnThumbShown(made.gameObject.Get(), link);
    });
    // The chain runs on this page, so it ends when the page goes.
    thumbs->DisplayMoreAppsThumb_Scroll(thumbContent.Get(), thumbPanel.Get(), this);
}

void DynamicURLHandler::OnDestroy() {
    PluginManager* plugin = PluginManager::Instance();
    if (wobo::MoreAppsThumb* thumbs = plugin ? plugin->MoreAppsThumb.get() : nullptr;
        thumbs && thumbs->content_scroll.Get() == thumbContent.Get())
        thumbs->StopChain();
}

void DynamicURLHandler::OnThumbShown(engine::GameObject* thumb, const std::string& link) {
    engine::GameObject* content = thumbContent.Get();
    if (!thumb || !content || thumb->transform()->parent() != content->transform())
        return;
    if (!showingThumbs_) {
        // The fetched apps take the packaged ones' place, numbers and all.
        showingThumbs_ = true;
        urlList.clear();
        if (engine::GameObject* cards = packagedCards.Get())
            cards->SetActive(false);
    }
    urlList.push_back(Test{static_cast<int>(urlList.size()) + 1, link, ""});
    const int number = static_cast<int>(urlList.size());
    if (auto* button = thumb->GetComponent<engine::Button>()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(this, [this, number] { OpenURL(number); });
    }
}

void DynamicURLHandler::OpenURL(int linkNumber) {
    if (linkNumber < 1 || linkNumber > static_cast<int>(urlList.size())) {
        engine::Log::Warning("DynamicURLHandler: there is no link number " + std::to_string(linkNumber) + " of " +
                             std::to_string(urlList.size()) + "; nothing is opened");
        return;
    }
    PromotionLinks::OpenStoreLink(urlList[static_cast<size_t>(linkNumber - 1)].gp_url);
}

void DynamicURLHandler::ShowParentalDialog(std::function<void(bool)> handler) {
    PromotionLinks::AskParentalGate(std::move(handler));
}

void DynamicURLHandler::LoadHomeScene() {
    StartRoutine(LoadHomeSceneRoutine());
}

engine::Routine DynamicURLHandler::LoadHomeSceneRoutine() {
    GameManager::LoadScene("HomeScreen", nullptr);
    co_await engine::NextFrame{};
}

} // namespace wobo
