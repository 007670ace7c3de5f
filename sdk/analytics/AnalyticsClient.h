#pragma once

#include <cstddef>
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

// The mobile analytics client. Events go to one JSON line each in "analytics.jsonl" at the top of the
// data folder, a fixed name beside the saves, never among them:
//   {"event": NAME, "params": {NAME: VALUE, ...}, "time": SECONDS}
// where a name given more than once holds the list of its values, in order. User properties go to
//   {"userProperty": NAME, "value": TEXT, "time": SECONDS}
// SECONDS is the engine's game time, so headless runs write the same file every time. A line that would
// take the file past kMaxFileBytes first moves it to "analytics.jsonl.1" (replacing the one before), so
// the log never holds more than twice that. Lines are written once a frame and at the engine's end.
class AnalyticsClient {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kOlderSuffix = ".1";
    static constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;

    // Answers in the next frame on the main thread with the status of "analytics.status" in the
    // services settings (default Available).
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    // The application instance; nullptr until a check has answered Available.
    static AnalyticsApp* DefaultInstance();

    // An event without a name is dropped (logged), as the real client rejects it.
    static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
    static void SetUserProperty(const std::string& name, const std::string& value);

    // Where the lines go, once those still waiting are written (so a reader finds them all); empty when
    // no engine runs.
    static std::string EventsFile();
};

} // namespace sdk
