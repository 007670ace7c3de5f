#pragma once

#include <functional>
#include <memory>
#include <string>

namespace sdk {

// How a call of the store's review client ended.
enum class ReviewErrorCode { NoError, PlayStoreNotFound, ErrorRequestingFlow, ErrorLaunchingFlow };
const char* ReviewErrorName(ReviewErrorCode code);
// A text of the settings ("NoError", "PlayStoreNotFound", ...); anything else is NoError, logged.
ReviewErrorCode ReviewErrorFrom(const std::string& text);

// A review flow the store has prepared; launched at most once.
struct ReviewInfo {
    int id = 0;
};

// The store's in-app review client. The answers are settings: "review.requestResult" and
// "review.launchResult" (default "NoError"). A launched review shows nothing on this machine: it is
// logged and counted. Answers come on the main thread in a later frame.
class ReviewManager {
public:
    using RequestDone = std::function<void(ReviewErrorCode, std::shared_ptr<ReviewInfo>)>;
    using LaunchDone = std::function<void(ReviewErrorCode)>;

    void RequestReviewFlow(RequestDone done);
    // A review that was launched before, or none, ends in ErrorLaunchingFlow.
    void LaunchReviewFlow(std::shared_ptr<ReviewInfo> info, LaunchDone done);

    // Reviews shown in this run (all clients).
    static int LaunchedCount();
};

} // namespace sdk
