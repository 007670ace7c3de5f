/*
 * Fetches a configuration document from a local server whose status and body the test picks, and
 * reads typed values from it. Fetched values wait until they are activated; a read then takes the
 * active remote value, else the default, else an empty static one. Fetching and activating answer
 * through callbacks, so the helpers step frames until the outcome is there. The count of requests
 * that reached the server tells a fetch that asked from one that was refused, joined or served
 * from the cache. ConfigValue's conversions are tested without a server.
 */
#include "sdk/remoteconfig/RemoteConfig.h"

#include "sdk/ServicesConfig.h"
#include "tests/engine/platform/HeadlessEngine.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>

namespace sdk {
namespace {

using engine::Json;
using engine::LogLevel;

// A server whose answer to the document the test picks.
class RemoteConfigTest : public engine::test::HeadlessEngine {
protected:
    void SetUp() override {
        config.network = engine::NetworkReachability::ViaLocalArea;
        HeadlessEngine::SetUp();
        // Runs on a server thread, hence the atomic counter and status. The body is a plain
        // string, so change it only while no request is under way.
        http.server().Get("/remote-config.json", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.status = status;
            res.set_content(body, "application/json");
        });
        http.Start();
        // The address is asked of the server once it runs.
        ServicesConfig::Get().Set("host", http.Url());
    }

    RemoteConfig& client() { return RemoteConfig::DefaultInstance(); }

    // Fetches with the given cache age and steps until the answer came; the task's outcome.
    std::optional<TaskStatus> Fetch(double cacheAge = 0.0) {
        std::optional<TaskStatus> result;
        client().FetchAsync(cacheAge, [&](TaskStatus s) { result = s; });
        // Gives up after five frames and returns an empty result, which equals no status and so
        // fails the caller's check.
        for (int i = 0; i < 5 && !result; ++i)
            Step();
        return result;
    }
    // True when the activation brought in newly fetched values, false when there was nothing new,
    // and empty if no answer came within the frame.
    std::optional<bool> Activate() {
        std::optional<bool> changed;
        client().ActivateAsync([&](TaskStatus, bool c) { changed = c; });
        Step();
        return changed;
    }
    void SetDefaults(const Json& defaults) {
        // No callback is needed; the frame that follows lets the defaults take effect.
        client().SetDefaultsAsync(defaults, nullptr);
        Step();
    }

    testing_support::TestHttpServer http;
    std::atomic<int> hits = 0;
    std::atomic<int> status = 200;
    // One member of each kind that can be read: a boolean, a text, a whole number and a fraction.
    std::string body = R"({"flag": true, "name": "TutorialGarden", "count": 7, "ratio": 0.5})";
};

TEST_F(RemoteConfigTest, FetchedValuesAreReadOnlyOnceActivatedAndDefaultsFillTheRest) {
    // Two keys are also in the fetched document with other values, and one is not, so both the
    // override and the fallback can be seen.
    SetDefaults({{"flag", false}, {"name", "DefaultBuilding"}, {"only_default", "Tiles"}});
    EXPECT_EQ(client().GetValue("name").Source(), ValueSource::DefaultValue);

    ASSERT_EQ(Fetch(), TaskStatus::Completed);
    EXPECT_EQ(client().Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(client().GetValue("name").StringValue(), "DefaultBuilding") << "not active before activation";

    EXPECT_EQ(Activate(), true);
    // The first activation used up the fetched values, so a second one reports no change.
    EXPECT_EQ(Activate(), false) << "nothing new to activate";
    const ConfigValue name = client().GetValue("name");
    EXPECT_EQ(name.StringValue(), "TutorialGarden");
    EXPECT_EQ(name.Source(), ValueSource::RemoteValue);
    EXPECT_TRUE(client().GetValue("flag").BooleanValue());
    EXPECT_EQ(client().GetValue("count").LongValue(), 7);
    EXPECT_DOUBLE_EQ(client().GetValue("ratio").DoubleValue(), 0.5);
    EXPECT_EQ(client().GetValue("only_default").StringValue(), "Tiles");
    EXPECT_EQ(client().GetValue("only_default").Source(), ValueSource::DefaultValue);
    // Neither fetched nor given a default: the read still works and yields false or an empty text,
    // marked as static.
    const ConfigValue missing = client().GetValue("missing");
    EXPECT_EQ(missing.Source(), ValueSource::StaticValue);
    EXPECT_FALSE(missing.BooleanValue());
    EXPECT_EQ(missing.StringValue(), "");
}

// What the server answers in one case, and the reason and part of the warning the client must give
// for it.
struct FailureCase {
    const char* what;
    int status;
    const char* body;
    FetchFailureReason reason;
    const char* logged;
};

TEST_F(RemoteConfigTest, AFailedFetchReportsItsReasonAndKeepsTheActiveValues) {
    // The first case has a body that parses, so the status alone must fail it. The third parses
    // too, but an array is no configuration document.
    const FailureCase cases[] = {
        {"server error", 500, "{}", FetchFailureReason::Error, "HTTP 500"},
        {"not JSON", 200, "{\"flag\": tru", FetchFailureReason::Error, "not a JSON object"},
        {"not an object", 200, "[1, 2]", FetchFailureReason::Error, "not a JSON object"},
        {"throttled", 429, "", FetchFailureReason::Throttled, "throttles"},
    };
    for (const FailureCase& c : cases) {
        // A new engine clears what the last case left behind, the throttling included; the host
        // setting goes with it and is set again.
        RestartEngine();
        ServicesConfig::Get().Set("host", http.Url());
        status = 200;
        // A good fetch and its activation come first, so that there are active values for the
        // failing fetch to spare.
        ASSERT_EQ(Fetch(), TaskStatus::Completed) << c.what;
        Activate();
        status = c.status;
        body = c.body;
        log.Clear();

        EXPECT_EQ(Fetch(), TaskStatus::Faulted) << c.what;
        EXPECT_EQ(client().Info().lastFetchStatus, LastFetchStatus::Failure) << c.what;
        EXPECT_EQ(client().Info().lastFetchFailureReason, c.reason) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.logged)) << c.what;
        // The failed fetch leaves nothing to activate, so the values of the good one stay in
        // force.
        EXPECT_EQ(Activate(), false) << c.what;
        EXPECT_EQ(client().GetValue("name").StringValue(), "TutorialGarden") << c.what;
        // The next round starts with a fetch that must succeed; its status is reset at the top of
        // the loop.
        body = R"({"flag": true, "name": "TutorialGarden", "count": 7, "ratio": 0.5})";
    }
}

TEST_F(RemoteConfigTest, AThrottledClientAsksNoMoreUntilTheThrottleEnds) {
    ServicesConfig::Get().Set("remoteConfig.throttleSeconds", 2);
    status = 429;
    ASSERT_EQ(Fetch(), TaskStatus::Faulted);
    EXPECT_GT(client().Info().throttledEndTime, engine::Time::Now());
    // The server would answer now, but the client refuses by itself while the throttle lasts, so
    // hits stays at 1.
    status = 200;
    EXPECT_EQ(Fetch(), TaskStatus::Faulted);
    EXPECT_EQ(client().Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(hits, 1);
    // These 150 frames must span more than the 2 seconds of the throttle, which takes over 13.3 ms
    // a frame.
    Step(150);
    EXPECT_EQ(Fetch(), TaskStatus::Completed);
    EXPECT_EQ(hits, 2);
}

TEST_F(RemoteConfigTest, OfflineOrWithoutAnHttpHostTheFetchFailsWithoutAsking) {
    // An address that is not HTTP is reported as Invalid, whereas being offline with a good
    // address, as below, is an Error.
    ServicesConfig::Get().Set("host", "ftp://127.0.0.1");
    EXPECT_EQ(Fetch(), TaskStatus::Faulted);
    EXPECT_EQ(client().Info().lastFetchFailureReason, FetchFailureReason::Invalid);

    ServicesConfig::Get().Set("host", http.Url());
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_EQ(Fetch(), TaskStatus::Faulted);
    EXPECT_EQ(client().Info().lastFetchFailureReason, FetchFailureReason::Error);
    // Covers both attempts: neither reached the server.
    EXPECT_EQ(hits, 0);
}

TEST_F(RemoteConfigTest, AFetchAskedWhileOneRunsJoinsItAndACacheAgeSparesTheServer) {
    int answers = 0;
    client().FetchAsync(0.0, [&](TaskStatus) { ++answers; });
    // The status turns to Pending inside the call, before any frame has run. The second call finds
    // that fetch running and waits for its result, which gives two callbacks for one request.
    EXPECT_EQ(client().Info().lastFetchStatus, LastFetchStatus::Pending);
    client().FetchAsync(0.0, [&](TaskStatus) { ++answers; });
    Step(3);
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(hits, 1);

    // The last fetch is younger than 3600 seconds, so this one completes without a request. An age
    // of 0 accepts no cached result and asks again, which brings hits to 2.
    EXPECT_EQ(Fetch(3600.0), TaskStatus::Completed);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(Fetch(0.0), TaskStatus::Completed);
    EXPECT_EQ(hits, 2);
}

TEST_F(RemoteConfigTest, ValuesThatAreNoScalarsAreLeftOutAndTheirDefaultsStay) {
    // An object, an array and a null beside one good boolean: the fetch as a whole succeeds, and
    // the unusable members are treated as if they had not been sent.
    body = R"({"name": {"nested": 1}, "list": [1], "none": null, "flag": false})";
    SetDefaults({{"name", "DefaultBuilding"}, {"bad_default", Json::array()}});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"bad_default\" is not a text, number or boolean"));
    ASSERT_EQ(Fetch(), TaskStatus::Completed);
    Activate();
    EXPECT_EQ(client().GetValue("name").StringValue(), "DefaultBuilding");
    EXPECT_EQ(client().GetValue("name").Source(), ValueSource::DefaultValue);
    // These two have no default to fall back on, so they end at the static value, unlike "name".
    EXPECT_EQ(client().GetValue("list").Source(), ValueSource::StaticValue);
    EXPECT_EQ(client().GetValue("none").Source(), ValueSource::StaticValue);
    EXPECT_EQ(client().GetValue("flag").Source(), ValueSource::RemoteValue);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"name\" is not a text, number or boolean"));
}

// A remote text, an optional default text, and what each typed read of the pair must give.
struct TypedCase {
    const char* remote;
    std::optional<const char*> fallback;
    bool asBool;
    long asLong;
    double asDouble;
};

TEST_F(RemoteConfigTest, TypedReadsOfMalformedTextsFallBackToTheDefaultOrTheEmptyValue) {
    // Each read tries the remote text, then the default, then the empty value. "2.5" with the
    // default "7" gives 2.5 as a double, 7 as a long because 2.5 is not whole, and false as a
    // boolean because neither text is one. "12abc" is not read as 12 but falls back to 3, and
    // "nan" does not count as a number.
    const TypedCase cases[] = {
        {"TRUE", std::nullopt, true, 0, 0.0},
        {"off", std::nullopt, false, 0, 0.0},
        {"12", std::nullopt, false, 12, 12.0},
        {"1", std::nullopt, true, 1, 1.0},
        {"2.5", "7", false, 7, 2.5},
        {"maybe", "true", true, 0, 0.0},
        {"maybe", std::nullopt, false, 0, 0.0},
        {"12abc", "3", false, 3, 3.0},
        {"nan", std::nullopt, false, 0, 0.0},
    };
    for (const TypedCase& c : cases) {
        // Built directly, since the conversion depends on nothing but the two texts.
        const ConfigValue value("key", c.remote, ValueSource::RemoteValue,
                                c.fallback ? std::optional<std::string>(*c.fallback) : std::nullopt);
        EXPECT_EQ(value.BooleanValue(), c.asBool) << c.remote;
        EXPECT_EQ(value.LongValue(), c.asLong) << c.remote;
        EXPECT_DOUBLE_EQ(value.DoubleValue(), c.asDouble) << c.remote;
        // The text itself is handed out unchanged, however badly it converts.
        EXPECT_EQ(value.StringValue(), c.remote);
    }
    // The loop has read malformed texts as well, so the log is emptied before the warning is
    // checked.
    log.Clear();
    EXPECT_FALSE(ConfigValue("k", "maybe", ValueSource::RemoteValue, std::nullopt).BooleanValue());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Remote config value \"maybe\" of \"k\" is not a boolean"));
}

} // namespace
} // namespace sdk
