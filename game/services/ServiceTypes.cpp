#include "game/services/ServiceTypes.h"

#include "engine/object/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/ads/BannerAdViewer.h"
#include "game/services/ads/InterstitialAdViewer.h"
#include "game/services/ads/MediationAdViewer.h"
#include "game/services/ads/PrivacyOptionsButton.h"
#include "game/services/ads/RewardedAdViewer.h"
#include "game/services/analytics/RoomAnalytics.h"
#include "game/services/games/GamesServiceManager.h"
#include "game/services/localization/LocalizedText.h"
#include "game/services/plugin/PluginResources.h"
#include "game/services/promotion/PromotionTypes.h"

namespace wobo {

void RegisterServiceTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    registry.Register<PluginResources>("PluginResources")
        .Field("Localization", &PluginResources::Localization)
        .Field("parentalGateAge", &PluginResources::parentalGateAge);
    registry.Register<LocalizedText>("LocalizedText")
        .Field("textId", &LocalizedText::textId)
        .Field("text", &LocalizedText::text);
    registry.Register<AdsHandler>("AdsHandler")
        .Field("adData", &AdsHandler::adData)
        .Field("isChildDirected", &AdsHandler::isChildDirected)
        .Field("selfInitialize", &AdsHandler::selfInitialize)
        .Field("MediationAds", &AdsHandler::MediationAds)
        .Field("mediationAppKey", &AdsHandler::mediationAppKey)
        .Operation("Initialize", &AdsHandler::Initialize);
    registry.Register<InterstitialAdViewer>("InterstitialAdViewer")
        .Field("adFailedRetryDelay", &InterstitialAdViewer::adFailedRetryDelay)
        .Field("adData", &InterstitialAdViewer::adData);
    // Games services, rewarded and banner ads, the second ad path.
    registry.Register<RewardedAdViewer>("RewardedAdViewer")
        .Field("adFailedRetryDelay", &RewardedAdViewer::adFailedRetryDelay)
        .Field("adData", &RewardedAdViewer::adData);
    registry.Register<MediationAdViewer>("MediationAdViewer").Base<RewardedAdViewer>();
    registry.Register<BannerAdViewer>("BannerAdViewer").Field("adData", &BannerAdViewer::adData);
    registry.Register<GamesServiceManager>("GamesServiceManager")
        .Operation("Initialize", &GamesServiceManager::Initialize);
    registry.Register<PrivacyOptionsButton>("PrivacyOptionsButton")
        .Field("privacyButton", &PrivacyOptionsButton::privacyButton)
        .Operation("ShowPrivacyOptionsForm", &PrivacyOptionsButton::ShowPrivacyOptionsForm);
    RegisterPromotionTypes(registry);
    // Every engine that knows the game's types has its rooms reported.
    RoomAnalytics::Install();
}

} // namespace wobo
