#pragma once

#include "engine/platform/Application.h"
#include "engine/render/Screen.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/ads/AdsPreferencesSO.h"
#include "game/services/ads/InterstitialAdViewer.h"
#include "game/services/ads/RewardedAdViewer.h"
#include "game/services/plugin/PluginManager.h"
#include "sdk/ServicesConfig.h"
#include "sdk/dialogs/NativeDialogs.h"
#include "tests/game/core/game/CoreGameTest.h"

#include <cmath>
#include <memory>
#include <vector>

namespace wobo::test {

// The game's persistent managers (from the core fixture) plus an ad handler made in code with
// preferences of the test's choosing. The device starts offline, as a headless run does.
class AdsTest : public CoreGameTest {
protected:
    void SetUp() override {
        CoreGameTest::SetUp();
        engine::Screen::SetSize(1280, 720);
        // Short enough that showing and closing an ad takes a handful of frames.
        sdk::ServicesConfig::Get().Set("ads.interstitial.countdownSeconds", 0.5);
        sdk::ServicesConfig::Get().Set("ads.units.interstitial", "unit-from-settings");
    }
    void TearDown() override {
        sdk::NativeDialogs::SetScriptedAnswerer(nullptr);
        CoreGameTest::TearDown();
    }

    static AdInfo Entry(AdPlacements placement, std::string id = "", bool loadAtStart = true) {
        AdInfo info;
        info.placementName = placement;
        info.androidAdId = std::move(id);
        info.loadAtStart = loadAtStart;
        return info;
    }

    AdsHandler* MakeHandler(std::vector<AdInfo> interstitials = {Entry(AdPlacements::Default)},
                            bool useTestAds = false) {
        preferences = std::make_shared<AdsPreferencesSO>();
        preferences->interstitialAdData = std::move(interstitials);
        preferences->useTestAds = useTestAds;
        engine::GameObject* go = engine::GameObject::Create("AdsHandler");
        AdsHandler* handler = go->AddComponent<AdsHandler>();
        handler->adData = DataAssetRef<AdsPreferencesSO>(preferences);
        return handler;
    }

    void SetOnline(bool online) {
        engine::Application::SetInternetReachability(online ? engine::NetworkReachability::ViaLocalArea
                                                            : engine::NetworkReachability::NotReachable);
    }
    static PluginManager& Registry() { return *PluginManager::Instance(); }

    void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds * 60.0))); }
    // Steps until the condition holds; false when it did not within maxSeconds.
    template <typename F> bool StepUntil(F condition, double maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60.0) && !condition(); ++i)
            Step();
        return condition();
    }
    float Now() const { return engine::Time::time(); }

    std::shared_ptr<AdsPreferencesSO> preferences;
};

} // namespace wobo::test
