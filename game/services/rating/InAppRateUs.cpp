/*
 * Runs the store's review as two coroutines that share the instance: Prepare asks the SDK for a
 * review info and keeps it in reviewInfo, and Launch spends that info to show the review. Both
 * send a request with a callback, then wait frame by frame until the callback has filled a shared
 * state. When the store fails, control ends in DirectlyOpenURL; only the quiet preparation from
 * Start just logs.
 */
#include "game/services/rating/InAppRateUs.h"

#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventName.h"
#include "game/services/analytics/ParameterName.h"
#include "game/services/plugin/PluginManager.h"
#include "sdk/ServicesConfig.h"
#include "sdk/browser/UrlOpener.h"

namespace wobo {

namespace {

// Owned by the waiting coroutine; the SDK callback holds it weakly, so an answer that comes after
// the routine has gone finds nothing to write to.
struct RequestState {
    bool done = false;
    sdk::ReviewErrorCode error = sdk::ReviewErrorCode::NoError;
    std::shared_ptr<sdk::ReviewInfo> info;
};

} // namespace

void InAppRateUs::RegisterStatics() {
    engine::Statics::Register(&instance_, [] { instance_.Reset(); });
}

// The first instance takes the static slot. A later one still prepares and launches for itself,
// but Instance() does not return it.
void InAppRateUs::Awake() {
    if (!instance_) {
        instance_ = this;
        RegisterStatics();
    }
}

void InAppRateUs::Start() {
    prepareRoutine = StartRoutine(Prepare(false));
    if (launchOnStart)
        NativeRateUsAndReview();
}

void InAppRateUs::OnDestroy() {
    if (instance_.Get() == this)
        instance_.Reset();
}

// An answer without an error but with no info counts as a failure too. The force flag changes only
// what a failure does: true opens the store page, false leaves it at the warning.
engine::Routine InAppRateUs::Prepare(bool force) {
    if (!reviewManager)
        reviewManager = std::make_unique<sdk::ReviewManager>();
    auto state = std::make_shared<RequestState>();
    std::weak_ptr<RequestState> weak = state;
    reviewManager->RequestReviewFlow([weak](sdk::ReviewErrorCode error, std::shared_ptr<sdk::ReviewInfo> info) {
        if (std::shared_ptr<RequestState> s = weak.lock()) {
            s->done = true;
            s->error = error;
            s->info = std::move(info);
        }
    });
    while (!state->done)
        co_await engine::NextFrame{};
    if (state->error == sdk::ReviewErrorCode::NoError && state->info) {
        reviewInfo = state->info;
        co_return;
    }
    engine::Log::Warning(std::string("In-app review could not be prepared: ") + sdk::ReviewErrorName(state->error));
    if (force)
        DirectlyOpenURL();
}

void InAppRateUs::NativeRateUsAndReview() {
    StartRoutine(Launch());
}

engine::Routine InAppRateUs::Launch() {
    if (!reviewInfo) {
        // Drops the quiet preparation, which may still be waiting, so that the forced one alone
        // decides whether the store page opens.
        StopRoutine(prepareRoutine);
        prepareRoutine = {};
        co_await Prepare(true);
        if (!reviewInfo)
            co_return; // the forced preparation has opened the store page
    }
    auto state = std::make_shared<RequestState>();
    std::weak_ptr<RequestState> weak = state;
    reviewManager->LaunchReviewFlow(reviewInfo, [weak](sdk::ReviewErrorCode error) {
        if (std::shared_ptr<RequestState> s = weak.lock()) {
            s->done = true;
            s->error = error;
        }
    });
    while (!state->done)
        co_await engine::NextFrame{};
    // The info serves one launch. It is cleared before the error check, so after either outcome
    // the next launch has to prepare again.
    reviewInfo.reset();
    if (state->error != sdk::ReviewErrorCode::NoError) {
        engine::Log::Warning(std::string("In-app review could not be shown: ") + sdk::ReviewErrorName(state->error));
        DirectlyOpenURL();
        co_return;
    }
    AnalyticsManager::Builder(EventName::RateUs).Add(ParameterName::Category_01, "NativeRateUsCalled").Send();
    engine::Log::Info("Native Rate Us Called Successfully");
}

void InAppRateUs::DirectlyOpenURL() {
    AnalyticsManager::Builder(EventName::RateUs).Add(ParameterName::Category_01, "DirectURLOpened").Send();
    const std::string url = sdk::ServicesConfig::Get().String("store.appPageUrl");
    PluginManager* registry = PluginManager::Instance();
    if (!registry || !registry->UI) {
        engine::Log::Warning("InAppRateUs: no parental gate to ask; the store page stays closed");
        return;
    }
    // The address is captured by value because the gate may answer after this function has
    // returned.
    registry->UI->ShowParentalDialog(
        [url](bool granted) {
            if (granted)
                sdk::UrlOpener::Open(url);
        },
        false);
}

} // namespace wobo
