#include "sdk/analytics/AnalyticsClient.h"

#include "engine/base/Clock.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/data/FileSystem.h"
#include "engine/platform/Engine.h"
#include "sdk/MainThread.h"
#include "sdk/ServicesConfig.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>
#include <sys/stat.h>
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

std::string LogPath() {
    const engine::FileSystem* fs = engine::FileSystem::Current();
    return fs ? fs->persistentDataPath() + "/" + AnalyticsClient::kFileName : "";
}

bool WriteAll(int fd, std::string_view text) {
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

// The log's writer. A press can log several events, so lines wait in memory and go to the file once a
// frame, through a descriptor kept open; the file is looked at once per write, so one replaced or moved
// by someone else (or the older half's rotation) is opened again rather than written past.
class EventLog {
public:
    ~EventLog() { Close(); }

    void Add(std::string line) {
        const std::lock_guard lock(mutex_);
        const bool first = pending_.empty();
        pending_.push_back(std::move(line));
        if (!first)
            return;
        // The engine's end writes what waits and lets the file go (and forgets this, so once a frame).
        engine::Statics::Register(this, [this] { Close(); });
        if (engine::Engine::Current())
            MainThread::Post([this] { Flush(); });
        else
            FlushLocked();
    }

    void Flush() {
        const std::lock_guard lock(mutex_);
        FlushLocked();
    }

    // At the engine's end: what waits is written and the file let go, so a next engine starts afresh.
    void Close() {
        const std::lock_guard lock(mutex_);
        FlushLocked();
        CloseFile();
    }

private:
    void FlushLocked() {
        if (pending_.empty())
            return;
        std::vector<std::string> lines;
        lines.swap(pending_);
        const std::string path = LogPath();
        if (path.empty())
            return;
        for (std::size_t i = 0; i < lines.size();) {
            std::size_t size = 0;
            if (!Open(path, size))
                return;
            // Full: the older half goes, the current one takes its place, so the two stay within twice
            // the bound. (A link in the older one's place is itself replaced, never what it points to.)
            if (size > 0 && size + lines[i].size() > AnalyticsClient::kMaxFileBytes) {
                const std::string older = path + AnalyticsClient::kOlderSuffix;
                std::error_code ec;
                std::filesystem::rename(path, older, ec);
                CloseFile();
                if (ec) {
                    engine::Log::Warning("Analytics file " + path + " is full and could not be moved to " + older +
                                         " (" + ec.message() + "); the event is dropped");
                    ++i;
                }
                continue;
            }
            // As many lines as fit go in one write.
            std::string chunk;
            for (; i < lines.size() && size + chunk.size() + lines[i].size() <= AnalyticsClient::kMaxFileBytes; ++i)
                chunk += lines[i];
            if (!WriteAll(fd_, chunk)) {
                engine::Log::Warning("Analytics file could not be written: " + path);
                CloseFile();
                return;
            }
        }
    }

    // Opens the log (again, when what lies at the path is no longer the file held) and tells its size.
    // Anything in its place that is not a plain file (a folder, a link into the saves) is left alone.
    bool Open(const std::string& path, std::size_t& size) {
        struct stat at {};
        const bool exists = ::lstat(path.c_str(), &at) == 0;
        if (exists && !S_ISREG(at.st_mode)) {
            engine::Log::Warning("Analytics file " + path + " is not a plain file; the event is dropped");
            CloseFile();
            return false;
        }
        if (fd_ >= 0 && (!exists || path != path_ || at.st_ino != inode_ || at.st_dev != device_))
            CloseFile();
        if (fd_ < 0) {
            std::error_code ec;
            std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
            fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (fd_ < 0 || ::fstat(fd_, &at) != 0) {
                engine::Log::Warning("Analytics file could not be written: " + path);
                CloseFile();
                return false;
            }
            path_ = path;
            inode_ = at.st_ino;
            device_ = at.st_dev;
        }
        size = static_cast<std::size_t>(at.st_size);
        return true;
    }

    void CloseFile() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

    std::mutex mutex_;
    std::vector<std::string> pending_;
    std::string path_;
    int fd_ = -1;
    ino_t inode_ = 0;
    dev_t device_ = 0;
};

EventLog& Log() {
    static EventLog log;
    return log;
}

void AppendLine(const engine::Json& line) {
    // Invalid UTF-8 in a name or value is replaced rather than thrown over.
    std::string text = line.dump(-1, ' ', false, engine::Json::error_handler_t::replace) + "\n";
    if (text.size() > AnalyticsClient::kMaxFileBytes) {
        engine::Log::Warning("Analytics line of " + std::to_string(text.size()) + " bytes dropped; the log holds " +
                             std::to_string(AnalyticsClient::kMaxFileBytes) + " at most");
        return;
    }
    Log().Add(std::move(text));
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
    Log().Flush();
    return LogPath();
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
