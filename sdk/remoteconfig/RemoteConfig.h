#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

// Where a value came from: nowhere (the client's built-in empty value), a registered default, or
// the activated remote document.
enum class ValueSource { StaticValue, DefaultValue, RemoteValue };
const char* ValueSourceName(ValueSource source);

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
// How an asynchronous call of the client ended.
enum class TaskStatus { Completed, Faulted, Canceled };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    // Of the last successful fetch; the epoch before any.
    engine::DateTime fetchTime = engine::DateTime::FromSeconds(0);
    engine::DateTime throttledEndTime = engine::DateTime::FromSeconds(0);
};

// One value, read as the type the caller wants. Remote and default values are held as text; a text
// that is not of the asked type is logged and the registered default is used in its place (or the
// type's empty value when there is none).
class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(std::string key, std::string text, ValueSource source, std::optional<std::string> fallback);

    std::string StringValue() const;
    bool BooleanValue() const;
    long LongValue() const;
    double DoubleValue() const;
    ValueSource Source() const { return source_; }

private:
    template <typename T> T Read(const char* typeName, bool (*parse)(const std::string&, T&)) const;

    std::string key_;
    std::string text_;
    ValueSource source_ = ValueSource::StaticValue;
    std::optional<std::string> fallback_;
};

// The remote-configuration client. Fetches GET <host><"remoteConfig.path", default
// "/remote-config.json"> through the engine's web requests; the document is one JSON object of
// key -> text, number or boolean. Every answer comes on the main thread in a later frame.
//
// Fetch outcomes: an answer with an object -> success; HTTP 429 -> throttled for
// "remoteConfig.throttleSeconds" (default 60), during which fetches fail at once; a host that is
// not http(s) -> invalid; no answer, another HTTP error or a malformed document -> error. A failed
// fetch keeps whatever was fetched before. Values that are neither text, number nor boolean are
// logged and left out.
class RemoteConfig {
public:
    static constexpr const char* kDefaultPath = "/remote-config.json";

    // The client of the current engine.
    static RemoteConfig& DefaultInstance();

    // Replaces the defaults; values that are not text, number or boolean are logged and left out.
    void SetDefaultsAsync(const engine::Json& defaults, std::function<void(TaskStatus)> done);
    // cacheExpirationSeconds 0 always asks the server; a fetch asked while one runs joins it.
    void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskStatus)> done);
    // Makes the last fetched values the ones read; answers true when they were not active yet.
    void ActivateAsync(std::function<void(TaskStatus, bool)> done);

    ConfigInfo Info() const { return info_; }
    ConfigValue GetValue(const std::string& key) const;
    // Keys with a remote or default value.
    std::vector<std::string> Keys() const;

private:
    void Finish(TaskStatus status);
    void Fail(FetchFailureReason reason, const std::string& why, engine::LogLevel level = engine::LogLevel::Warning);
    void OnAnswer(long status, bool ok, const std::string& body, const std::string& error);

    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
    bool hasFetched_ = false;
    bool fetchedActive_ = true;
    std::optional<double> lastSuccessRealTime_;
    std::optional<double> throttledUntilRealTime_;
    std::vector<std::function<void(TaskStatus)>> waiting_;
    ConfigInfo info_;
};

} // namespace sdk
