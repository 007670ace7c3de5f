#pragma once

#include "sdk/ads/AdTypes.h"

#include <functional>
#include <map>
#include <string>

namespace sdk {

// How every ad request is tagged.
struct RequestConfiguration {
    bool tagForChildDirectedTreatment = false;
};

struct AdapterStatus {
    enum class State { NotReady, Ready };
    State initializationState = State::NotReady;
    std::string description;
};

// The start-up result: one status per mediation adapter, by adapter name.
struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapters;
};

// The simulated ad network's entry point. Its adapters come from the services setting
// "ads.adapters" ({name: ready}); start-up completes on the next frame.
class MobileAds {
public:
    static void SetRequestConfiguration(RequestConfiguration configuration);
    static RequestConfiguration GetRequestConfiguration();
    // Ad events always arrive on the main thread on this platform; the flag is kept for the log.
    static void RaiseAdEventsOnMainThread(bool value);
    static bool raisesAdEventsOnMainThread();
    static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    static bool IsInitialized();
    // The published test unit of a format ("ads.testUnits.<format>").
    static std::string TestUnit(AdFormat format);
};

} // namespace sdk
