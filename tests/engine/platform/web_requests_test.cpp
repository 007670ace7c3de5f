/*
 * Sends real HTTP requests to a small local server and checks that each one not cancelled gets an
 * answer through its callback, be it a page, an error status, a timeout or a refusal. Requests are
 * started between frames and the callbacks run inside Step; in a headless run one Step is enough
 * to get the answer. The fixture therefore wraps the pattern of request, one step and result in a
 * single helper.
 */
#include "engine/platform/Application.h"
#include "engine/platform/WebRequests.h"
#include "tests/engine/platform/HeadlessEngine.h"
#include "tests/support/TestHttpServer.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

namespace engine::test {
namespace {

class WebRequestsTest : public HeadlessEngine {
protected:
    void SetUp() override {
        // Set before the base SetUp starts the engine with this config; without a network,
        // requests would fail before they reach the server.
        config.network = NetworkReachability::ViaLocalArea;
        HeadlessEngine::SetUp();
        auto& s = http.server();
        s.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Three times as long as the 0.2 s timeout used on this path, so the timeout comes
            // first.
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            res.set_content("late", "text/plain");
        });
        s.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
        s.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            // Sends back the fields as the server decoded them, so a mistake in escaping shows in
            // the body.
            res.set_content(req.get_param_value("name") + "|" + req.get_param_value("note"), "text/plain");
        });
        http.Start();
    }

    // Returns an empty optional if no callback ran within the one step. The callback writes to a
    // local variable, so the answer has to come before this function returns.
    std::optional<WebResponse> GetAndStep(const std::string& url, double timeout = WebRequests::kDefaultTimeout) {
        std::optional<WebResponse> answer;
        engine().web().Get(url, [&](const WebResponse& r) { answer = r; }, timeout);
        Step();
        return answer;
    }

    testing_support::TestHttpServer http;
};

TEST_F(WebRequestsTest, AnswersArriveInTheNextFrameInHeadlessRuns) {
    struct Case {
        std::string path;
        bool ok;
        long status;
        std::string body;
    };
    // The redirect is followed: "/moved" has to report the status and body of "/text", not the 3xx
    // answer in between.
    for (const Case& c : {Case{"/text", true, 200, "hello"}, Case{"/missing", false, 404, ""},
                          Case{"/moved", true, 200, "hello"}}) {
        auto r = GetAndStep(http.Url(c.path));
        ASSERT_TRUE(r) << c.path;
        EXPECT_EQ(r->ok, c.ok) << c.path;
        EXPECT_EQ(r->status, c.status) << c.path;
        EXPECT_EQ(r->body, c.body) << c.path;
    }
    EXPECT_EQ(engine().web().pending(), 0u);
}

TEST_F(WebRequestsTest, SlowHostTimesOutAndUnreachableHostFails) {
    auto slow = GetAndStep(http.Url("/slow"), 0.2);
    ASSERT_TRUE(slow);
    EXPECT_FALSE(slow->ok);
    // No HTTP answer came in, so there is no status to report; the reason is in the error text.
    EXPECT_EQ(slow->status, 0);
    EXPECT_FALSE(slow->error.empty());

    // Timeouts come from settings files: nonsense ones fall back to sane values.
    for (double odd : {1e300, -1.0, std::nan("")}) {
        // The values are too large, negative, and not a number; the last fails every ordinary
        // comparison, so a plain range check can miss it.
        auto answered = GetAndStep(http.Url("/text"), odd);
        ASSERT_TRUE(answered) << odd;
        EXPECT_TRUE(answered->ok) << odd;
    }

    // The address is taken while the server still runs, so that after Stop the request goes to a
    // port where nobody listens.
    const std::string closed = http.Url("/text");
    http.Stop();
    auto refused = GetAndStep(closed, 2.0);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->ok);
}

TEST_F(WebRequestsTest, FormFieldsAreEscaped) {
    std::optional<WebResponse> answer;
    // Unescaped, "a&b=c" would be split into a field "name" with the value "a" and a second field
    // "b".
    engine().web().PostForm(http.Url("/form"), {{"name", "a&b=c"}, {"note", "two words"}},
                            [&](const WebResponse& r) { answer = r; });
    Step();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "a&b=c|two words");
}

TEST_F(WebRequestsTest, RefusesOtherSchemesAndFailsOffline) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x"}) {
        auto r = GetAndStep(url);
        // A refused request is still answered: the callback runs with ok false and an empty body,
        // so callers need no separate path for it.
        ASSERT_TRUE(r) << url;
        EXPECT_FALSE(r->ok) << url;
        EXPECT_TRUE(r->body.empty()) << url;
    }
    // The server is still up, so the failure has to come from the reported network state; the
    // fixed error text confirms it.
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    auto offline = GetAndStep(http.Url("/text"));
    ASSERT_TRUE(offline);
    EXPECT_FALSE(offline->ok);
    EXPECT_EQ(offline->error, "no network");
}

TEST_F(WebRequestsTest, CancelledRequestNeverAnswersAndCallbacksMayStartMore) {
    bool cancelledRan = false;
    const auto id = engine().web().Get(http.Url("/text"), [&](const WebResponse&) { cancelledRan = true; });
    // Cancelled before any frame has run, so its callback must stay silent even if the server has
    // answered.
    engine().web().Cancel(id);

    std::optional<WebResponse> second;
    engine().web().Get(http.Url("/text"), [&](const WebResponse&) {
        engine().web().Get(http.Url("/missing"), [&](const WebResponse& r) { second = r; });
    });
    Step();
    // The inner request was started while answers were being handed out, so it waits for the next
    // frame.
    EXPECT_FALSE(second);
    Step();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->status, 404);
    // Checked after both frames, so a late answer to the cancelled request would be noticed too.
    EXPECT_FALSE(cancelledRan);
}

} // namespace
} // namespace engine::test
