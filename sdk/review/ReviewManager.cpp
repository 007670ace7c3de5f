/*
 * Simulates a store's review prompt in two steps whose results come from the settings.
 * RequestReviewFlow hands out a ReviewInfo with a positive id, and LaunchReviewFlow uses it up by
 * turning the id negative. Both decide at once and post the answer, so ids and counts have changed
 * before the callback runs.
 */
#include "sdk/review/ReviewManager.h"

#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "sdk/MainThread.h"
#include "sdk/ServicesConfig.h"

namespace sdk {

namespace {

struct Counters {
    int prepared = 0;
    int launched = 0;
};

Counters& TheCounters() {
    static Counters counters;
    // The registered function zeroes both counts, after which ids start from 1 again.
    engine::Statics::Register(&counters, [] { TheCounters() = Counters{}; });
    return counters;
}

} // namespace

const char* ReviewErrorName(ReviewErrorCode code) {
    switch (code) {
    case ReviewErrorCode::NoError:
        return "NoError";
    case ReviewErrorCode::PlayStoreNotFound:
        return "PlayStoreNotFound";
    case ReviewErrorCode::ErrorRequestingFlow:
        return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow:
        return "ErrorLaunchingFlow";
    }
    return "NoError";
}

ReviewErrorCode ReviewErrorFrom(const std::string& text) {
    // A new code has to be added to this list as well, or its name is read as NoError.
    for (ReviewErrorCode code : {ReviewErrorCode::NoError, ReviewErrorCode::PlayStoreNotFound,
                                 ReviewErrorCode::ErrorRequestingFlow, ReviewErrorCode::ErrorLaunchingFlow})
        if (text == ReviewErrorName(code))
            return code;
    engine::Log::Warning("Review: \"" + text + "\" is no review result; NoError is used");
    return ReviewErrorCode::NoError;
}

void ReviewManager::RequestReviewFlow(RequestDone done) {
    const ReviewErrorCode result = ReviewErrorFrom(ServicesConfig::Get().String("review.requestResult", "NoError"));
    std::shared_ptr<ReviewInfo> info;
    // Incremented first, so ids start at 1 and the default id 0 never passes for a prepared flow.
    if (result == ReviewErrorCode::NoError)
        info = std::make_shared<ReviewInfo>(ReviewInfo{++TheCounters().prepared});
    MainThread::Post([done = std::move(done), result, info] {
        if (done)
            done(result, info);
    });
}

void ReviewManager::LaunchReviewFlow(std::shared_ptr<ReviewInfo> info, LaunchDone done) {
    ReviewErrorCode result = ReviewErrorFrom(ServicesConfig::Get().String("review.launchResult", "NoError"));
    // One prepared flow serves one review, as the store's does: a launched one is marked by its sign.
    if (!info || info->id <= 0)
        result = ReviewErrorCode::ErrorLaunchingFlow;
    if (result == ReviewErrorCode::NoError) {
        // Id 3 becomes -3 in the shared object, so every holder sees it as used. A launch that
        // fails leaves the sign alone, and the flow can be tried again.
        info->id = -info->id;
        ++TheCounters().launched;
        engine::Log::Info("Review: the store's review sheet is shown");
    }
    MainThread::Post([done = std::move(done), result] {
        if (done)
            done(result);
    });
}

int ReviewManager::LaunchedCount() {
    return TheCounters().launched;
}

} // namespace sdk
