// What the services host answers can be anything; an answer nested far past any stack must fail its
// request with the reason logged, never crash the game on every online start.
#include "sdk/ServicesConfig.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/consent/ConsentInformation.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "tests/engine/platform/HeadlessEngine.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace sdk {
namespace {

using engine::test::NestedText;

using engine::LogLevel;

// One local server gives the same text on all the paths used here, and the test's thread swaps
// that text between requests.
class HostAnswersTest : public engine::test::HeadlessEngine {
protected:
    void SetUp() override {
        config.network = engine::NetworkReachability::ViaLocalArea;
        HeadlessEngine::SetUp();
        for (const char* path : {"/remote-config.json", "/consent/info", "/ads/fill"})
            http.server().Get(path, [this](const httplib::Request&, httplib::Response& res) {
                // Handlers run on the server's own threads, so body is read under the lock that
                // Answer takes to write it.
                std::lock_guard<std::mutex> lock(mutex);
                res.set_content(body, "application/json");
            });
        // One request per connection, so no connection is carried over from one engine to the
        // next.
        http.server().set_keep_alive_max_count(1);
        http.Start();
    }

    void Answer(std::string text) {
        std::lock_guard<std::mutex> lock(mutex);
        body = std::move(text);
    }
    // Steps until done() holds, a few frames at most.
    void StepUntil(const std::function<bool()>& done) {
        // The condition is tested before each frame, so nothing is stepped once it holds. After
        // ten frames it simply returns, and the caller's own checks have to notice that no answer
        // came.
        for (int i = 0; i < 10 && !done(); ++i)
            Step();
    }

    testing_support::TestHttpServer http;
    std::mutex mutex;
    std::string body;
};

struct Reader {
    const char* name;
    // Runs one request against the host; true when it failed as a request does on a bad answer.
    std::function<bool()> fails;
    // Text the warning must contain, with the nesting limit in it, so that a failure for another
    // reason does not pass.
    const char* logged;
};

TEST_F(HostAnswersTest, AnAnswerNestedTooDeepFailsItsRequestWithTheReasonLogged) {
    const Reader readers[] = {
        {"remote configuration",
         [this] {
             // Stays empty if no answer comes, and an empty status is not equal to Faulted, so a
             // request that hangs counts as not failed.
             std::optional<TaskStatus> status;
             RemoteConfig::DefaultInstance().FetchAsync(0.0, [&](TaskStatus s) { status = s; });
             StepUntil([&] { return status.has_value(); });
             return status == TaskStatus::Faulted &&
                    RemoteConfig::DefaultInstance().Info().lastFetchStatus == LastFetchStatus::Failure;
         },
         "Remote config fetch failed: the answer is not a JSON object (nested deeper than 256 levels)"},
        {"consent information",
         [this] {
             // Set inside the reader because the loop restarts the engine before each call, which
             // drops earlier settings.
             ServicesConfig::Get().Set("consent.source", "host");
             bool answered = false;
             std::optional<FormError> error;
             // The error is empty on success as well, so a separate flag tells that the answer has
             // arrived.
             ConsentInformation::Update({}, [&](std::optional<FormError> e) {
                 answered = true;
                 error = e;
             });
             StepUntil([&] { return answered; });
             return error && error->errorCode == FormErrorCode::kInternal &&
                    ConsentInformation::GetConsentStatus() == ConsentStatus::Unknown;
         },
         "Consent information from the host is not JSON (nested deeper than 256 levels)"},
        {"ad fill",
         [this] {
             // The ads are initialized and given a frame before the first load, and the load is
             // then told to ask the host.
             MobileAds::Initialize(nullptr);
             Step();
             ServicesConfig::Get().Set("ads.fillFromHost", true);
             bool answered = false;
             std::optional<LoadAdError> error;
             InterstitialAd::Load("unit", AdRequest{},
                                  [&](std::shared_ptr<InterstitialAd>, std::optional<LoadAdError> e) {
                                      answered = true;
                                      error = e;
                                  });
             StepUntil([&] { return answered; });
             return error && error->code == AdErrorCode::kInternal;
         },
         "Ad fill answer is not {\"fill\": true|false} (nested deeper than 256 levels)"},
    };
    // All three go far beyond the limit of 256 levels. The last also carries members that the
    // readers look for, at the top level and well formed, so a reader that took those and passed
    // over the deep part would wrongly succeed.
    const std::pair<const char*, std::string> answers[] = {
        {"objects 100,000 deep", NestedText(100000, "{\"status\": ", "true", "}")},
        {"arrays 100,000 deep", NestedText(100000, "[", "", "]")},
        {"deep beside good members", "{\"fill\": true, \"status\": \"obtained\", \"flag\": true, \"x\": " +
                                         NestedText(100000, "[{\"a\":", "1", "}]") + "}"},
    };
    for (const Reader& reader : readers) {
        for (const auto& [what, answer] : answers) {
            SCOPED_TRACE(std::string(reader.name) + ", " + what);
            // Three readers with three answers make nine rounds, each on a fresh engine, so no
            // state of an earlier failure decides the next. The host is set after the restart for
            // the same reason.
            RestartEngine();
            ServicesConfig::Get().Set("host", http.Url());
            Answer(answer);
            EXPECT_TRUE(reader.fails());
            EXPECT_TRUE(log.Contains(LogLevel::Warning, reader.logged));
        }
    }
}

} // namespace
} // namespace sdk
