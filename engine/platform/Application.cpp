/*
 * Reads memory and system facts about the device, and tracks which application instance is current
 * along with its pause, focus and quit state. Each new instance takes over as current and
 * remembers the one before, which its destructor puts back, so instances must be destroyed newest
 * first. The state setters return whether anything changed, and pause and focus raise their event
 * only then.
 */
#include "engine/platform/Application.h"

#include "engine/base/Log.h"

#include <sys/utsname.h>

#include <charconv>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
Application* gCurrent = nullptr;

// Returns a view into the caller's text, so that text must outlive it.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}
} // namespace

// --- DeviceInfo ---------------------------------------------------------------------

std::optional<int> DeviceInfo::MemTotalMB(std::string_view meminfo) {
    constexpr std::string_view kKey = "MemTotal:";
    size_t start = 0;
    while (start < meminfo.size()) {
        size_t end = meminfo.find('\n', start);
        std::string_view line =
            meminfo.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Advanced before the key test, so skipping a line cannot stall the loop; a last line
        // without a newline ends it.
        start = end == std::string_view::npos ? meminfo.size() : end + 1;
        if (!line.starts_with(kKey))
            continue;
        std::string_view rest = Trimmed(line.substr(kKey.size()));
        long long kilobytes = 0;
        auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), kilobytes);
        // The number must be positive and followed by exactly kB; "2048000 kB" passes and becomes
        // 2000 MB.
        if (ec != std::errc() || kilobytes <= 0 ||
            Trimmed(std::string_view(ptr, rest.data() + rest.size() - ptr)) != "kB")
            return std::nullopt;
        long long megabytes = kilobytes / 1024;
        if (megabytes > 0x7fffffff)
            return std::nullopt;
        return static_cast<int>(megabytes);
    }
    return std::nullopt;
}

DeviceInfo DeviceInfo::FromSystem() {
    DeviceInfo info;
    std::ifstream in("/proc/meminfo");
    if (in) {
        std::ostringstream text;
        // Read through to the end, because files under /proc report a size of zero.
        text << in.rdbuf();
        if (std::optional<int> mb = MemTotalMB(text.str()))
            info.systemMemoryMB = *mb;
    }
    utsname names{};
    if (::uname(&names) == 0) {
        info.operatingSystem = std::string(names.sysname) + " " + names.release;
        info.processorType = names.machine;
    }
    return info;
}

// --- Application ----------------------------------------------------------------------

Application::Application(ApplicationConfig config) : config_(std::move(config)), previous_(gCurrent) {
    gCurrent = this;
}

Application::~Application() {
    // Destroying an instance that isn't current leaves the current one in place.
    if (gCurrent == this)
        gCurrent = previous_;
}

Application& Application::Current() {
    if (!gCurrent) {
        // Never made current, so a call without an engine cannot leak into the next engine.
        static Application fallback{ApplicationConfig{}, Unregistered{}};
        return fallback;
    }
    return *gCurrent;
}

void Application::OpenURL(const std::string& url) {
    Log::Info("OpenURL: " + url);
    // The URL is logged and recorded on the current instance, or on the fallback when there is
    // none.
    Current().openedUrls_.push_back(url);
}

NetworkReachability Application::ReachabilityFrom(bool networkOption, const char* environmentValue) {
    if (networkOption || (environmentValue && std::string_view(environmentValue) == "local"))
        return NetworkReachability::ViaLocalArea;
    return NetworkReachability::NotReachable;
}

bool Application::SetPaused(bool paused) {
    if (paused_ == paused)
        return false;
    // Stored before the event, so a listener setting the same value again gets false instead of
    // raising it endlessly.
    paused_ = paused;
    pauseChanged_.Raise(paused);
    return true;
}

bool Application::SetFocused(bool focused) {
    if (focused_ == focused)
        return false;
    focused_ = focused;
    focusChanged_.Raise(focused);
    return true;
}

bool Application::BeginQuitting() {
    if (quitting_)
        return false;
    // Nothing here resets this, so later calls return false; the pending request is cleared as
    // quitting takes over.
    quitting_ = true;
    quitRequested_ = false;
    return true;
}

} // namespace engine
