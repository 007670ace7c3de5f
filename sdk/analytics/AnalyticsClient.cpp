#include "sdk/analytics/AnalyticsClient.h"

#include "engine/base/Clock.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/data/FileSystem.h"
#include "sdk/MainThread.h"
#include "sdk/ServicesConfig.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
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

void AppendLine(const engine::Json& line) {
    const std::string path = AnalyticsClient::EventsFile();
    if (path.empty())
        return;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    // Invalid UTF-8 in a name or value is replaced rather than thrown over.
    if (out)
        out << line.dump(-1, ' ', false, engine::Json::error_handler_t::replace) << '\n';
    if (!out)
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
    if (!fs)
        return "";
    const std::string name = ServicesConfig::Get().String("analytics.file", kDefaultFile);
    auto path = engine::FileSystem::ResolveInside(fs->persistentDataPath(), name);
    if (!path) {
        engine::Log::Warning("Services setting analytics.file leaves the data folder (" + name + "); " + kDefaultFile +
                             " is used");
        path = fs->persistentDataPath() + "/" + kDefaultFile;
    }
    return *path;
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
