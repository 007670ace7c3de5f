/*
 * Runs the review client inside a headless engine, where an answer comes by callback once a frame
 * has been stepped. Request and Launch each start a flow, step once and hand back what the
 * callback stored, so the tests read as plain calls. The info from a successful request is what a
 * launch consumes. ServicesConfig values steer the answers, and the static launch count shows
 * whether a review was really shown.
 */
#include "sdk/review/ReviewManager.h"

#include "sdk/ServicesConfig.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <optional>

namespace sdk {
namespace {

class ReviewManagerTest : public engine::test::HeadlessEngine {
protected:
    struct Prepared {
        ReviewErrorCode error;
        std::shared_ptr<ReviewInfo> info;
    };
    // The optional tells "not answered yet" from an answer that carries an error. If the step
    // brings no answer, the test fails and the caller still gets an error with a null info.
    Prepared Request() {
        std::optional<Prepared> answer;
        client.RequestReviewFlow([&](ReviewErrorCode e, std::shared_ptr<ReviewInfo> info) { answer = {e, info}; });
        EXPECT_FALSE(answer) << "the store answers in a later frame";
        Step();
        EXPECT_TRUE(answer);
        return answer.value_or(Prepared{ReviewErrorCode::ErrorRequestingFlow, nullptr});
    }
    // A callback that has not run by the end of the step reads as ErrorLaunchingFlow.
    ReviewErrorCode Launch(std::shared_ptr<ReviewInfo> info) {
        std::optional<ReviewErrorCode> answer;
        client.LaunchReviewFlow(std::move(info), [&](ReviewErrorCode e) { answer = e; });
        Step();
        return answer.value_or(ReviewErrorCode::ErrorLaunchingFlow);
    }
    ReviewManager client;
};

TEST_F(ReviewManagerTest, APreparedReviewIsShownOnceAndOnlyOnce) {
    Prepared prepared = Request();
    ASSERT_EQ(prepared.error, ReviewErrorCode::NoError);
    ASSERT_NE(prepared.info, nullptr);
    EXPECT_EQ(Launch(prepared.info), ReviewErrorCode::NoError);
    EXPECT_EQ(ReviewManager::LaunchedCount(), 1);
    EXPECT_EQ(Launch(prepared.info), ReviewErrorCode::ErrorLaunchingFlow) << "a prepared flow serves one review";
    EXPECT_EQ(Launch(nullptr), ReviewErrorCode::ErrorLaunchingFlow);
    EXPECT_EQ(ReviewManager::LaunchedCount(), 1);
}

TEST_F(ReviewManagerTest, TheSettingsChooseTheStoresAnswers) {
    ServicesConfig::Get().Set("review.requestResult", "PlayStoreNotFound");
    Prepared failed = Request();
    EXPECT_EQ(failed.error, ReviewErrorCode::PlayStoreNotFound);
    EXPECT_EQ(failed.info, nullptr);

    ServicesConfig::Get().Set("review.requestResult", "no such answer");
    EXPECT_EQ(Request().error, ReviewErrorCode::NoError);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is no review result"));

    // requestResult still holds the unknown text, so the request succeeds and this failure comes
    // from the launch alone.
    ServicesConfig::Get().Set("review.launchResult", "ErrorLaunchingFlow");
    EXPECT_EQ(Launch(Request().info), ReviewErrorCode::ErrorLaunchingFlow);
    EXPECT_EQ(ReviewManager::LaunchedCount(), 0);
}

} // namespace
} // namespace sdk
