// services.json in the data folder over the packaged one, read as the stand-in SDKs read it: every
// setting they ask for, then consent from the settings, the ad network's start and an interstitial
// loaded and shown.

#include "fuzz/FuzzEngine.h"
#include "sdk/ServicesConfig.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/consent/ConsentInformation.h"

#include <memory>
#include <optional>

namespace {

// Every key the SDKs and the game read.
constexpr const char* kKeys[] = {"host",
                                 "ads.fill",
                                 "ads.fillFromHost",
                                 "ads.interstitial.countdownSeconds",
                                 "ads.interstitial.expirySeconds",
                                 "ads.interstitial.paidValueMicros",
                                 "ads.networkTestTimeout",
                                 "ads.remoteConfigWaitSeconds",
                                 "ads.requestTimeout",
                                 "ads.interstitial.currencyCode",
                                 "ads.networkTestUrl",
                                 "ads.testUnits.banner",
                                 "ads.testUnits.interstitial",
                                 "ads.testUnits.rewarded",
                                 "ads.units.interstitial",
                                 "ads.units.rewarded",
                                 "ads.units.banner",
                                 "ads.rewarded.countdownSeconds",
                                 "ads.rewarded.rewardAmount",
                                 "ads.rewarded.rewardType",
                                 "mediation.countdownSeconds",
                                 "gamesServices.achievements",
                                 "gamesServices.autoSignIn",
                                 "gamesServices.ids.firstLaunch",
                                 "gamesServices.ui.trophy",
                                 "ads.adapters",
                                 "analytics.file",
                                 "analytics.status",
                                 "consent.info",
                                 "consent.source",
                                 "consent.timeout",
                                 "remoteConfig.path",
                                 "remoteConfig.throttleSeconds",
                                 "remoteConfig.timeoutSeconds",
                                 "",
                                 ".",
                                 "a..b"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wobo::fuzz::FuzzEngine folders(wobo::fuzz::SourceDir() + "/content");
    // The engine object is static and its folder is used again by the next input, so it is emptied
    // first; a file left from an earlier run would otherwise mix with this one's settings.
    wobo::fuzz::EmptyFolder(folders.dataDir());
    // Written before the restart, so that anything reading the settings as the engine starts finds
    // this input's file in place.
    wobo::fuzz::WriteFile(folders.dataDir() + "/" + sdk::ServicesConfig::kOverrideName, wobo::fuzz::AsText(data, size));
    folders.Restart(engine::NetworkReachability::ViaLocalArea);
    sdk::ServicesConfig& config = sdk::ServicesConfig::Get();
    // Each key is read in all four ways whatever kind of value the file gave it, so text where a
    // number is wanted is covered too. The last three keys, an empty one, a lone dot and one with
    // an empty middle part, try the lookup with odd paths.
    for (const char* key : kKeys) {
        (void)config.String(key);
        (void)config.Number(key);
        (void)config.Bool(key);
        (void)config.Value(key);
    }
    (void)config.Url("/remote-config.json");
    // Nothing here may reach past this machine: the host is a closed local port.
    config.Set("host", "http://127.0.0.1:1");

    bool consented = false;
    // An error counts as an answer: the callback drops it and only sets the flag, and the run goes
    // on to the ads.
    sdk::ConsentInformation::Update(sdk::ConsentRequestParameters{},
                                    [&](std::optional<sdk::FormError>) { consented = true; });
    bool started = false;
    sdk::MobileAds::Initialize([&](const sdk::InitializationStatus&) { started = true; });
    // One wait serves both callbacks. If consent answers in the first step and the ads in the
    // third, the loop ends after three steps; if either stays silent it ends after five, and the
    // ad is asked for all the same.
    for (int i = 0; i < 5 && !(consented && started); ++i)
        folders.Step();
    bool answered = false;
    std::shared_ptr<sdk::InterstitialAd> ad;
    // The unit's name comes from the settings too, with "unit" passed as the fallback.
    sdk::InterstitialAd::Load(config.String("ads.units.interstitial", "unit"), sdk::AdRequest{},
                              [&](std::shared_ptr<sdk::InterstitialAd> loaded, std::optional<sdk::LoadAdError>) {
                                  // The flag is kept apart from the pointer, so a load that hands
                                  // over a null ad still ends the wait below. That is also why the
                                  // pointer is tested before the ad is asked whether it can be
                                  // shown.
                                  ad = std::move(loaded);
                                  answered = true;
                              });
    for (int i = 0; i < 5 && !answered; ++i)
        folders.Step();
    // A filled ad is shown for a few frames: its countdown and expiry come from the settings too.
    if (ad && ad->CanShowAd()) {
        ad->Show();
        folders.Step(3);
        ad->Destroy();
    }
    // Gives up this function's reference while the engine is still running; left to the end of the
    // scope, it would go only after Stop.
    ad.reset();
    folders.Stop();
    return 0;
}
