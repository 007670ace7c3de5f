#include "game/frontend/intro/SkipVideo.h"

#include "engine/object/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "game/core/game/GameManager.h"
#include "game/services/ads/AdsHandler.h"

namespace wobo {

void SkipVideo::Start() {
    consentToken_ = AdsHandler::OnConsentStatusSet().Add(this, [this] { OnConsentSettled(); });
    StartRoutine(Play());
}

void SkipVideo::OnDestroy() { AdsHandler::OnConsentStatusSet().Remove(consentToken_); }

engine::Routine SkipVideo::Play() {
    GameManager* manager = GameManager::Instance();
    if (manager && manager->InternetRequest)
        manager->InternetRequest->SetActive(engine::Application::internetReachability() ==
                                            engine::NetworkReachability::NotReachable);
    if (manager && manager->IsNetworkReachable()) {
        while (!consentSettled_)
            co_await engine::NextFrame{};
    } else {
        for (int i = 0; i < 5; ++i)
            co_await engine::WaitSeconds{1.0f};
    }
    if (GameManager* gm = GameManager::Instance()) {
        if (gm->InternetRequest)
            gm->InternetRequest->SetActive(false);
        gm->ChangeStack(std::vector<std::string>{"HomeScreen"});
    }
    if (engine::SceneManager* scenes = engine::SceneManager::Current())
        scenes->LoadSceneAsync(kNextScene, engine::LoadSceneMode::Single);
}

} // namespace wobo
