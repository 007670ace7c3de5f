/*
 * Fetches one JSON object of settings over HTTP and serves its scalars as text that is parsed when
 * read. A value moves through three maps: a good answer replaces fetched_, ActivateAsync copies
 * that into active_, and GetValue looks in active_ before defaults_. So a fetch changes nothing a
 * reader sees until it is activated. Callers of FetchAsync queue in waiting_, which also marks a
 * fetch as running, and each outcome ends in Finish, which empties the queue and then answers it.
 */
#include "sdk/remoteconfig/RemoteConfig.h"
#include "engine/data/JsonHelpers.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/platform/Engine.h"
#include "sdk/MainThread.h"
#include "sdk/ServicesConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <memory>
#include <utility>

namespace sdk {

namespace {

// Owned here: built on the first DefaultInstance call and dropped by the function registered
// there.
std::unique_ptr<RemoteConfig> gClient;

// A value as the client keeps it, or nothing when it is no scalar.
std::optional<std::string> TextOf(const engine::Json& value) {
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_boolean())
        return value.get<bool>() ? "true" : "false";
    // A number keeps its JSON spelling, which decides how it can be read later: 5 is kept as "5",
    // but 5.0 as "5.0", which LongValue does not accept.
    if (value.is_number_integer() || value.is_number_unsigned() || value.is_number_float())
        return value.dump();
    return std::nullopt;
}

std::string Lower(std::string text) {
    // The parameter is unsigned char because tolower is undefined for a negative char, as a UTF-8
    // byte can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Compares the whole text without regard to case. Empty text counts as false rather than as an
// error, while " true" with its space is no boolean.
bool ParseBool(const std::string& text, bool& out) {
    const std::string t = Lower(text);
    for (const char* yes : {"1", "true", "t", "yes", "y", "on"})
        if (t == yes)
            return out = true, true;
    for (const char* no : {"0", "false", "f", "no", "n", "off", ""})
        if (t == no)
            return out = false, true;
    return false;
}

// The ptr == end test refuses a number with a tail, such as "12px" or "1.5". A value too large for
// long fails through ec. On a tail, out already holds the leading number, so it means nothing
// after a false result.
bool ParseLong(const std::string& text, long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && !text.empty();
}

// from_chars also reads "inf" and "nan"; the isfinite test turns those away.
bool ParseDouble(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && !text.empty() && std::isfinite(out);
}

// A document of many bad values would otherwise flood the log with one line each.
constexpr int kValueWarnings = 20;

template <typename Document> std::map<std::string, std::string> ScalarsOf(const Document& document, const char* what) {
    std::map<std::string, std::string> values;
    int leftOut = 0;
    for (const auto& [key, value] : document.items()) {
        if (auto text = TextOf(value))
            values[key] = *text;
        else if (++leftOut <= kValueWarnings)
            engine::Log::Warning(std::string("Remote config ") + what + " \"" + key +
                                 "\" is not a text, number or boolean and is left out");
    }
    // With 23 unusable values, 20 get a line of their own and this one reports "3 more".
    if (leftOut > kValueWarnings)
        engine::Log::Warning("Remote config: " + std::to_string(leftOut - kValueWarnings) + " more " + what +
                             "s left out");
    return values;
}

// Cache age and throttling are measured on this clock; the dates in info_ are set for callers and
// decide nothing here.
double RealNow() {
    return engine::Time::clock().realtimeSinceStartup();
}

} // namespace

const char* ValueSourceName(ValueSource source) {
    switch (source) {
    case ValueSource::StaticValue:
        return "StaticValue";
    case ValueSource::DefaultValue:
        return "DefaultValue";
    case ValueSource::RemoteValue:
        return "RemoteValue";
    }
    return "StaticValue";
}

ConfigValue::ConfigValue(std::string key, std::string text, ValueSource source, std::optional<std::string> fallback)
    : key_(std::move(key)), text_(std::move(text)), source_(source), fallback_(std::move(fallback)) {}

// Tries the text, then for a remote value its default, then the type's empty value.
template <typename T> T ConfigValue::Read(const char* typeName, bool (*parse)(const std::string&, T&)) const {
    T value{};
    // A static value returns before parsing, so reading an unknown key is quiet, even as a number,
    // for which "" would fail to parse.
    if (source_ == ValueSource::StaticValue || parse(text_, value))
        return value;
    std::string line = "Remote config value \"" + text_ + "\" of \"" + key_ + "\" is not a " + typeName;
    if (source_ == ValueSource::RemoteValue && fallback_ && parse(*fallback_, value)) {
        engine::Log::Warning(line + "; its default is used");
        return value;
    }
    engine::Log::Warning(line + "; the empty value is used");
    // Returns T{} and not value, since a failed parse may have left part of a number there: "12px"
    // leaves 12.
    return T{};
}

std::string ConfigValue::StringValue() const {
    return text_;
}
bool ConfigValue::BooleanValue() const {
    return Read<bool>("boolean", &ParseBool);
}
long ConfigValue::LongValue() const {
    return Read<long>("whole number", &ParseLong);
}
double ConfigValue::DoubleValue() const {
    return Read<double>("number", &ParseDouble);
}

RemoteConfig& RemoteConfig::DefaultInstance() {
    if (!gClient) {
        gClient = std::make_unique<RemoteConfig>();
        // After the registered function has dropped the client, the next call builds one with
        // empty maps and registers again.
        engine::Statics::Register(&gClient, [] { gClient.reset(); });
    }
    return *gClient;
}

void RemoteConfig::SetDefaultsAsync(const engine::Json& defaults, std::function<void(TaskStatus)> done) {
    if (defaults.is_object()) {
        // The map is replaced, not merged, so a key missing from the new defaults loses its old
        // one.
        defaults_ = ScalarsOf(defaults, "default");
    } else {
        engine::Log::Warning("Remote config defaults are not an object and are ignored");
    }
    MainThread::Post([done = std::move(done)] {
        if (done)
            done(TaskStatus::Completed);
    });
}

void RemoteConfig::FetchAsync(double cacheExpirationSeconds, std::function<void(TaskStatus)> done) {
    // Must be read before the push below. An empty callback is queued too, so a fetch without one
    // still counts as running.
    const bool running = !waiting_.empty();
    waiting_.push_back(std::move(done));
    if (running)
        return;

    // Throttling is tested before the cache, so during it even a fetch that fresh values could
    // have answered ends as Faulted.
    if (throttledUntilRealTime_ && RealNow() < *throttledUntilRealTime_) {
        MainThread::Post([this] { Fail(FetchFailureReason::Throttled, "still throttled"); });
        return;
    }
    // With an expiration of 3600, a last success at 100 s and a clock at 400 s, the age of 300 s
    // is fresh enough and no request is sent.
    if (cacheExpirationSeconds > 0.0 && lastSuccessRealTime_ &&
        RealNow() - *lastSuccessRealTime_ < cacheExpirationSeconds) {
        MainThread::Post([this] {
            // A failed fetch since that success may have left Failure here.
            info_.lastFetchStatus = LastFetchStatus::Success;
            Finish(TaskStatus::Completed);
        });
        return;
    }

    const ServicesConfig& settings = ServicesConfig::Get();
    const std::string url = settings.Url(settings.String("remoteConfig.path", kDefaultPath));
    engine::Engine* current = engine::Engine::Current();
    // rfind with position 0 can match only at the start, so this tests the prefix.
    if (!current || (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)) {
        MainThread::Post([this, url] { Fail(FetchFailureReason::Invalid, "no usable address (" + url + ")"); });
        return;
    }
    info_.lastFetchStatus = LastFetchStatus::Pending;
    const double timeout = settings.Number("remoteConfig.timeoutSeconds", engine::WebRequests::kDefaultTimeout);
    current->web().Get(
        url, [this](const engine::WebResponse& r) { OnAnswer(r.status, r.ok, r.body, r.error); }, timeout);
}

void RemoteConfig::OnAnswer(long status, bool ok, const std::string& body, const std::string& error) {
    // Tested before ok, or a 429 would end as a plain Error and set no waiting time.
    if (status == 429) {
        double seconds = ServicesConfig::Get().Number("remoteConfig.throttleSeconds", 60.0);
        // A setting of 0 passes and throttles nothing, as the end time is then already reached.
        if (!std::isfinite(seconds) || seconds < 0.0)
            seconds = 60.0;
        throttledUntilRealTime_ = RealNow() + seconds;
        info_.throttledEndTime = engine::Time::Now().AddSeconds(seconds);
        Fail(FetchFailureReason::Throttled, "the server throttles fetches");
        return;
    }
    if (!ok) {
        // No answer at all is an ordinary offline day; an answer that is an error is worth a warning.
        const bool answered = status != 0;
        Fail(FetchFailureReason::Error, answered ? "HTTP " + std::to_string(status) : error,
             answered ? engine::LogLevel::Warning : engine::LogLevel::Info);
        return;
    }
    // Values are kept by key, so the sorted reader serves, and stays fast on an answer of many keys.
    std::string why;
    const std::optional<nlohmann::json> document = engine::ParseJsonSorted(body, &why);
    if (!document || !document->is_object()) {
        // The parser's reason is used only when parsing failed; a valid document of another kind,
        // such as an array, is named by its type.
        Fail(FetchFailureReason::Error, "the answer is not a JSON object (" +
                                            (document ? "a JSON " + std::string(document->type_name()) : why) + ")");
        return;
    }
    fetched_ = ScalarsOf(engine::Json(*document), "value");
    hasFetched_ = true;
    // Set even when the new values equal the active ones, so the next activation still reports a
    // change.
    fetchedActive_ = false;
    lastSuccessRealTime_ = RealNow();
    info_.lastFetchStatus = LastFetchStatus::Success;
    info_.fetchTime = engine::Time::Now();
    Finish(TaskStatus::Completed);
}

void RemoteConfig::Fail(FetchFailureReason reason, const std::string& why, engine::LogLevel level) {
    engine::Log::Write(level, "Remote config fetch failed: " + why + "; the values in use are kept");
    // A later success does not clear the failure reason, so it has meaning only beside the status
    // Failure.
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = reason;
    Finish(TaskStatus::Faulted);
}

void RemoteConfig::Finish(TaskStatus status) {
    // A callback may start the next fetch; it must find no one waiting.
    std::vector<std::function<void(TaskStatus)>> waiting = std::move(waiting_);
    // A moved-from vector is only promised to be valid, and a leftover entry would make FetchAsync
    // join a fetch that has ended.
    waiting_.clear();
    for (auto& done : waiting)
        if (done)
            done(status);
}

void RemoteConfig::ActivateAsync(std::function<void(TaskStatus, bool)> done) {
    // The copy happens in the posted step, so GetValue keeps giving the old values until then.
    MainThread::Post([this, done = std::move(done)] {
        // After one fetch, the first activation answers true and a second one false.
        const bool changed = hasFetched_ && !fetchedActive_;
        if (changed) {
            active_ = fetched_;
            fetchedActive_ = true;
        }
        if (done)
            done(TaskStatus::Completed, changed);
    });
}

ConfigValue RemoteConfig::GetValue(const std::string& key) const {
    std::optional<std::string> fallback;
    if (auto d = defaults_.find(key); d != defaults_.end())
        fallback = d->second;
    // Only a remote value carries the default along, for Read to fall back on when the remote text
    // has the wrong type.
    if (auto a = active_.find(key); a != active_.end())
        return ConfigValue(key, a->second, ValueSource::RemoteValue, fallback);
    if (fallback)
        return ConfigValue(key, *fallback, ValueSource::DefaultValue, std::nullopt);
    return ConfigValue(key, "", ValueSource::StaticValue, std::nullopt);
}

std::vector<std::string> RemoteConfig::Keys() const {
    // The map serves as a sorted set: a key with both a default and a remote value is listed once.
    // Fetched keys that are not yet active are missing.
    std::map<std::string, bool> keys;
    for (const auto& [key, value] : defaults_)
        keys[key] = true;
    for (const auto& [key, value] : active_)
        keys[key] = true;
    std::vector<std::string> out;
    for (const auto& [key, value] : keys)
        out.push_back(key);
    return out;
}

} // namespace sdk
