// The simulated ad network reading the host's fill answer for an interstitial.

#include "fuzz/AnswerServer.h"
#include "fuzz/FuzzEngine.h"
#include "sdk/ServicesConfig.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/MobileAds.h"

#include <memory>
#include <optional>

// The folders and the server are static and last for the whole run, while the engine is made anew
// for each input. The input becomes the server's answer before anything can ask for it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wobo::fuzz::FuzzEngine folders;
    static wobo::fuzz::AnswerServer host;
    host.SetBody(wobo::fuzz::AsText(data, size));
    folders.Restart(engine::NetworkReachability::ViaLocalArea);
    sdk::ServicesConfig& config = sdk::ServicesConfig::Get();
    config.Set("host", host.Url());
    config.Set("ads.fillFromHost", true);

    bool started = false;
    sdk::MobileAds::Initialize([&](const sdk::InitializationStatus&) { started = true; });
    // Initialisation reports through a callback, so frames are stepped until it comes, five at
    // most; the load below waits the same way.
    for (int i = 0; i < 5 && !started; ++i)
        folders.Step();
    bool answered = false;
    std::shared_ptr<sdk::InterstitialAd> ad;
    sdk::InterstitialAd::Load(sdk::MobileAds::TestUnit(sdk::AdFormat::Interstitial), sdk::AdRequest{},
                              [&](std::shared_ptr<sdk::InterstitialAd> loaded, std::optional<sdk::LoadAdError>) {
                                  ad = std::move(loaded);
                                  answered = true;
                              });
    for (int i = 0; i < 5 && !answered; ++i)
        folders.Step();
    // The ad is let go while the engine is still up, before Stop destroys it.
    ad.reset();
    folders.Stop();
    return 0;
}
