/*
 * Connects the core game to ads, dialogs, the rating timer and analytics through hook objects.
 * InstallServiceHooks puts pointers to two file-local objects into GameHooks, and calls then reach
 * the services through their interfaces. Ad and dialog calls look up the current AdsHandler or
 * PluginManager afresh, so a call made before those exist does nothing or reports failure. Start
 * gives the manager its registry, which the dialogs and the play timer depend on.
 */
#include "game/services/ServiceHooks.h"

#include "engine/object/Ref.h"
#include "engine/platform/Application.h"
#include "game/core/game/BackChain.h"
#include "game/core/game/GameHooks.h"
#include "game/core/game/GameManager.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/ads/InterstitialAdViewer.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventName.h"
#include "game/services/analytics/ParameterName.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/PluginResources.h"
#include "game/services/plugin/UIManager.h"
#include "game/services/rating/LovingTheGame.h"
#include "game/world/room/InteractiveSystem.h"

namespace wobo {

namespace {

class Ads final : public IAdsHook {
public:
    // An empty function means no ad went up. Otherwise the caller gets a check to poll: it holds a
    // Ref, not a raw pointer, so it turns false when the viewer leaves Showing and also when the
    // viewer is destroyed.
    std::function<bool()> ShowInterstitial() override {
        AdsHandler* ads = AdsHandler::Instance();
        InterstitialAdViewer* viewer = nullptr;
        if (!ads || !ads->ShowInterstitialAd(AdPlacements::Default, viewer) || !viewer)
            return nullptr;
        engine::Ref<InterstitialAdViewer> shown(viewer);
        return [shown] { return shown && shown->State() == AdLoadState::Showing; };
    }
    void ShowBanner() override {
        if (AdsHandler* ads = AdsHandler::Instance())
            ads->ShowBannerAd(AdPlacements::Default);
    }
    void HideBanner() override {
        if (AdsHandler* ads = AdsHandler::Instance())
            ads->HideBannerAd(AdPlacements::Default);
    }
};

class Services final : public IGameServices {
public:
    void Start(GameManager& manager) override {
        std::shared_ptr<PluginManager> registry = manager.pluginManager.GetAs<PluginManager>();
        // A registry already set on the manager is kept; a missing one is made and stored back, so
        // the manager's own reference holds it before Init runs.
        if (!registry) {
            registry = PluginManager::CreateDefault();
            manager.pluginManager = DataAssetRef<DataAsset>(registry);
        }
        registry->Init(&manager, manager.GetComponent<PluginResources>());
    }

    bool ShowDialog(const std::string& title, const std::string& message, const std::vector<std::string>& labels,
                    std::function<void(int)> answered) override {
        PluginManager* registry = PluginManager::Instance();
        // False tells the caller that no dialog opened; answered is then never called.
        if (!registry || !registry->UI)
            return false;
        registry->UI->showDialog(title, message, labels, std::move(answered));
        return true;
    }

    void ShowExitDialog() override {
        PluginManager* registry = PluginManager::Instance();
        if (!registry || !registry->UI || !registry->Localization)
            return;
        const LocalizationManager& texts = *registry->Localization;
        registry->UI->showDialog("Wobo", texts.GetText("exit_message", "Do you want to exit?"),
                                 {texts.GetText("yes", "Yes"), texts.GetText("no", "No")}, [](int button) {
                                     // Buttons follow the order of the labels: 0 is yes and quits,
                                     // while no needs no action here.
                                     if (button == 0)
                                         engine::Application::Quit();
                                 });
    }

    void ShowConsentDialog() override {
        if (PluginManager* registry = PluginManager::Instance(); registry && registry->UI)
            registry->UI->showConsentDialog(nullptr);
    }

    void StopPlayTimer() override {
        if (LovingTheGame* timer = RateTimer())
            timer->StopTimer();
    }

    void StartPlayTimer(IRoom* room) override {
        if (LovingTheGame* timer = RateTimer()) {
            // The room's own word on where it is touched; the room hands it over here.
            timer->interactiveSystem = dynamic_cast<InteractiveSystem*>(room);
            // The room must be handed over before this call. The cast gives null for a room that
            // is not an InteractiveSystem.
            timer->TryShowDialog();
        }
    }

    void SessionEnded() override {
        // Both events share a name and a parameter; only the prefix of the value, PreMade or
        // Custom, tells the two times apart.
        AnalyticsManager::Builder(EventName::TimePlayed)
            .Add(ParameterName::TotalSessionTime, "PreMade " + GameManager::TimeBucket(GameManager::preMadeTime))
            .Send();
        AnalyticsManager::Builder(EventName::TimePlayed)
            .Add(ParameterName::TotalSessionTime, "Custom " + GameManager::TimeBucket(GameManager::buildTime))
            .Send();
    }

private:
    // The rate prompt's play timer, while there is one.
    static LovingTheGame* RateTimer() {
        PluginManager* registry = PluginManager::Instance();
        return registry ? registry->LovingTheGame.Get() : nullptr;
    }
};

Ads ads;
Services services;

} // namespace

void InstallServiceHooks() {
    // The hooks are plain pointers to objects of static storage, so they stay valid until the
    // program exits.
    GameHooks::ads = &ads;
    GameHooks::services = &services;
    // A parental gate or the consent dialog lies over everything of the game's own.
    BackChain::Install(BackStep::Dialogs, [] { return UIManager::OnBack(); });
}

} // namespace wobo
