#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sdk {

// What the client's dependency check reports.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

const char* DependencyStatusName(DependencyStatus status);
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name);

struct AnalyticsParameter {
    using Value = std::variant<std::string, std::int64_t, double>;
    std::string name;
    Value value;
};

// The client's application instance, handed out once the dependencies are available.
struct AnalyticsApp {
    std::string name = "[DEFAULT]";
};

// The mobile analytics client. Events go to one JSON line each in a file of the data folder
// ("analytics.file", default "analytics.jsonl"):
//   {"event": NAME, "params": {NAME: VALUE, ...}, "time": SECONDS}
// where a name given more than once holds the list of its values, in order. User properties go to
//   {"userProperty": NAME, "value": TEXT, "time": SECONDS}
// SECONDS is the engine's game time, so headless runs write the same file every time.
class AnalyticsClient {
public:
    static constexpr const char* kDefaultFile = "analytics.jsonl";

    // Answers in the next frame on the main thread with the status of "analytics.status" in the
    // services settings (default Available).
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    // The application instance; nullptr until a check has answered Available.
    static AnalyticsApp* DefaultInstance();

    // An event without a name is dropped (logged), as the real client rejects it.
    static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
    static void SetUserProperty(const std::string& name, const std::string& value);

    // Where the lines go; empty when no engine runs or the configured name would leave the data folder.
    static std::string EventsFile();
};

} // namespace sdk
