#include "sdk/analytics/AnalyticsClient.h"

#include "engine/base/Clock.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/data/FileSystem.h"
#include "sdk/MainThread.h"
#include "sdk/ServicesConfig.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <utility>

namespace sdk {

namespace {

constexpr std::array<std::pair<DependencyStatus, const char*>, 8> kStatusNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};

std::unique_ptr<AnalyticsApp> gApp;

DependencyStatus ConfiguredStatus() {
    const engine::Json& value = ServicesConfig::Get().Value("analytics.status");
    if (value.is_null())
        return DependencyStatus::Available;
    if (value.is_string())
        if (auto status = ParseDependencyStatus(value.get<std::string>()))
            return *status;
    engine::Log::Warning("Services setting analytics.status is not a dependency status (" + value.dump() +
                         "); Available is used");
    return DependencyStatus::Available;
}

engine::Json ValueJson(const AnalyticsParameter::Value& value) {
    if (const auto* s = std::get_if<std::string>(&value))
        return *s;
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return *i;
    return std::get<double>(value);
}

// Anything in the place of the log that is not a plain file (a folder, a link into the saves) is left alone.
bool IsNoPlainFile(const std::string& path) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, ec);
    return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

bool WriteAll(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void AppendLine(const engine::Json& line) {
    const std::string path = AnalyticsClient::EventsFile();
    if (path.empty())
        return;
    // Invalid UTF-8 in a name or value is replaced rather than thrown over.
    const std::string text = line.dump(-1, ' ', false, engine::Json::error_handler_t::replace) + "\n";
    if (text.size() > AnalyticsClient::kMaxFileBytes) {
        engine::Log::Warning("Analytics line of " + std::to_string(text.size()) + " bytes dropped; the log holds " +
                             std::to_string(AnalyticsClient::kMaxFileBytes) + " at most");
        return;
    }
    if (IsNoPlainFile(path)) {
        engine::Log::Warning("Analytics file " + path + " is not a plain file; the event is dropped");
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // Full: the older half goes, the current one takes its place, so the two stay within twice the bound.
    // (A link in the older one's place is itself replaced, never what it points to.)
    const std::string older = path + AnalyticsClient::kOlderSuffix;
    if (const auto size = std::filesystem::file_size(path, ec);
        !ec && size + text.size() > AnalyticsClient::kMaxFileBytes) {
        std::filesystem::rename(path, older, ec);
        if (ec) {
            engine::Log::Warning("Analytics file " + path + " is full and could not be moved to " + older + " (" +
                                 ec.message() + "); the event is dropped");
            return;
        }
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    const bool written = fd >= 0 && WriteAll(fd, text);
    if (fd >= 0)
        ::close(fd);
    if (!written)
        engine::Log::Warning("Analytics file could not be written: " + path);
}

} // namespace

const char* DependencyStatusName(DependencyStatus status) {
    for (const auto& [value, name] : kStatusNames)
        if (value == status)
            return name;
    return "UnavailableOther";
}

std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name) {
    for (const auto& [value, text] : kStatusNames)
        if (name == text)
            return value;
    return std::nullopt;
}

void AnalyticsClient::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    const DependencyStatus status = ConfiguredStatus();
    MainThread::Post([status, done = std::move(done)] {
        if (status == DependencyStatus::Available && !gApp) {
            gApp = std::make_unique<AnalyticsApp>();
            engine::Statics::Register(&gApp, [] { gApp.reset(); });
        }
        if (done)
            done(status);
    });
}

AnalyticsApp* AnalyticsClient::DefaultInstance() {
    return gApp.get();
}

std::string AnalyticsClient::EventsFile() {
    const engine::FileSystem* fs = engine::FileSystem::Current();
    return fs ? fs->persistentDataPath() + "/" + kFileName : "";
}

void AnalyticsClient::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    if (name.empty()) {
        engine::Log::Warning("Analytics event without a name dropped");
        return;
    }
    engine::Json params = engine::Json::object();
    for (const AnalyticsParameter& p : parameters) {
        engine::Json value = ValueJson(p.value);
        auto it = params.find(p.name);
        if (it == params.end()) {
            params[p.name] = std::move(value);
            continue;
        }
        // Values are scalars, so a list can only mean a repeated name: every value is kept, in order.
        if (!it->is_array())
            *it = engine::Json::array({*it});
        it->push_back(std::move(value));
    }
    AppendLine({{"event", name}, {"params", params}, {"time", engine::Time::clock().timeAsDouble()}});
}

void AnalyticsClient::SetUserProperty(const std::string& name, const std::string& value) {
    AppendLine({{"userProperty", name}, {"value", value}, {"time", engine::Time::clock().timeAsDouble()}});
}

} // namespace sdk
