/*
 * Holds the network's start-up flag and request options in one resettable state, and turns the
 * services settings into adapter statuses and test unit ids. The accessors all go through
 * Current(), so they share that state. Initialize has to complete before ads can load:
 * IsInitialized stays false until its posted task runs, and SimulatedNetwork::DecideFill refuses a
 * load until then.
 */
#include "sdk/ads/MobileAds.h"

#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "sdk/MainThread.h"
#include "sdk/ServicesConfig.h"

namespace sdk {

namespace {

struct State {
    RequestConfiguration configuration;
    bool mainThreadEvents = false;
    bool initialized = false;
};

// Registers the reset on each call, because the engine's end forgets a registration once it has
// run it. The next access signs the state up again, so a later engine also starts uninitialized
// and with default options.
State& Current() {
    static State state;
    engine::Statics::Register(&state, [] { state = State{}; });
    return state;
}

InitializationStatus ReadAdapters() {
    InitializationStatus status;
    const engine::Json& adapters = ServicesConfig::Get().Value("ads.adapters");
    if (adapters.is_null()) {
        status.adapters["SimulatedNetwork"] = {AdapterStatus::State::Ready, "Ready"};
        return status;
    }
    if (!adapters.is_object()) {
        engine::Log::Warning(
            "Services setting \"ads.adapters\" is not an object of {name: ready}; one ready adapter is used");
        status.adapters["SimulatedNetwork"] = {AdapterStatus::State::Ready, "Ready"};
        return status;
    }
    // Readiness takes a literal true: {"A": true, "B": 1} gives A Ready and B NotReady, with a
    // warning for B. An empty object gives an empty status map, not the default adapter.
    for (const auto& [name, ready] : adapters.items()) {
        if (!ready.is_boolean())
            engine::Log::Warning("Services setting \"ads.adapters." + name +
                                 "\" is not true or false; taken as not ready");
        const bool isReady = ready.is_boolean() && ready.get<bool>();
        status.adapters[name] = {isReady ? AdapterStatus::State::Ready : AdapterStatus::State::NotReady,
                                 isReady ? "Ready" : "Timeout"};
    }
    return status;
}

} // namespace

void MobileAds::SetRequestConfiguration(RequestConfiguration configuration) {
    Current().configuration = configuration;
}

RequestConfiguration MobileAds::GetRequestConfiguration() {
    return Current().configuration;
}

void MobileAds::RaiseAdEventsOnMainThread(bool value) {
    Current().mainThreadEvents = value;
}

bool MobileAds::raisesAdEventsOnMainThread() {
    return Current().mainThreadEvents;
}

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    Current();
    MainThread::Post([onComplete = std::move(onComplete)] {
        // Set before the callback, so a handler that loads an ad straight away passes the started
        // check.
        Current().initialized = true;
        if (onComplete)
            onComplete(ReadAdapters());
    });
}

bool MobileAds::IsInitialized() {
    return Current().initialized;
}

std::string MobileAds::TestUnit(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return ServicesConfig::Get().String("ads.testUnits.banner", "sim-test-banner");
    case AdFormat::Interstitial:
        return ServicesConfig::Get().String("ads.testUnits.interstitial", "sim-test-interstitial");
    case AdFormat::Rewarded:
        return ServicesConfig::Get().String("ads.testUnits.rewarded", "sim-test-rewarded");
    }
    return {};
}

} // namespace sdk
