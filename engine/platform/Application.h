#pragma once

#include "engine/object/Event.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

// What the game may ask about the machine. Plain fields: the engine fills them once at start-up and
// tests overwrite them freely.
struct DeviceInfo {
    std::string model = "Linux";
    std::string operatingSystem = "Linux";
    std::string graphicsDeviceName = "software";
    std::string processorType = "unknown";
    // The platform's kind of device: Handheld, Console, Desktop or Unknown.
    std::string deviceType = "Desktop";
    int systemMemoryMB = 4096;
    int graphicsMemoryMB = 512;

    // The model and memory from this machine: /proc/meminfo for the memory, the kernel for the system name.
    // Anything unreadable keeps its default.
    static DeviceInfo FromSystem();
    // MemTotal of a /proc/meminfo text in megabytes; nothing when the line is missing or malformed.
    static std::optional<int> MemTotalMB(std::string_view meminfo);
};

struct ApplicationConfig {
    std::string persistentDataPath;
    std::string packagedDataPath;
    NetworkReachability reachability = NetworkReachability::NotReachable;
    bool headless = true;
    DeviceInfo device;
    // Where pictures for the player go (photos of rooms).
    std::string picturesPath;
};

// The application facts and requests. Game code calls the static functions, which act on the engine's
// instance (or on a default one when no engine is running, so nothing ever dereferences null).
class Application {
public:
    static constexpr float kNeverSleep = -1.0f;
    static constexpr float kSystemSetting = -2.0f;

    explicit Application(ApplicationConfig config);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& Current();

    // --- for game code -----------------------------------------------------------
    // -1 means the platform's default (60 on this one).
    static int targetFrameRate() { return Current().targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { Current().targetFrameRate_ = fps; }
    // Seconds of no input before the screen may dim; kNeverSleep or kSystemSetting.
    static float sleepTimeout() { return Current().sleepTimeout_; }
    static void SetSleepTimeout(float seconds) { Current().sleepTimeout_ = seconds; }

    static const std::string& persistentDataPath() { return Current().config_.persistentDataPath; }
    static const std::string& packagedDataPath() { return Current().config_.packagedDataPath; }
    static const std::string& picturesPath() { return Current().config_.picturesPath; }
    static NetworkReachability internetReachability() { return Current().config_.reachability; }
    static void SetInternetReachability(NetworkReachability r) { Current().config_.reachability = r; }
    static const char* platform() { return "Linux"; }
    static bool isHeadless() { return Current().config_.headless; }
    static DeviceInfo& device() { return Current().config_.device; }

    // Takes effect at the end of the current frame, after the deferred destroys.
    static void Quit() { Current().quitRequested_ = true; }
    static bool isQuitRequested() { return Current().quitRequested_; }
    static bool isQuitting() { return Current().quitting_; }
    static bool isPaused() { return Current().paused_; }
    static bool isFocused() { return Current().focused_; }

    // Headless runs open nothing: the request is logged and kept for tests.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& openedUrls() { return Current().openedUrls_; }

    static Event<bool>& focusChanged() { return Current().focusChanged_; }
    static Event<bool>& pauseChanged() { return Current().pauseChanged_; }
    static Event<>& quitting() { return Current().quittingEvent_; }

    // "local" turns the network on; anything else, or nothing, leaves it off.
    static NetworkReachability ReachabilityFrom(bool networkOption, const char* environmentValue);

    // --- for the engine ----------------------------------------------------------
    // Each returns whether the state changed, and raises its event when it did.
    bool SetPaused(bool paused);
    bool SetFocused(bool focused);
    // Marks the application as quitting; false when it already was. The engine raises quitting() itself,
    // after the components have had OnApplicationQuit.
    bool BeginQuitting();

private:
    friend class Engine; // reads its own instance, not whichever is current
    struct Unregistered {};
    Application(ApplicationConfig config, Unregistered) : config_(std::move(config)) {}

    ApplicationConfig config_;
    int targetFrameRate_ = -1;
    float sleepTimeout_ = kSystemSetting;
    bool quitRequested_ = false;
    bool quitting_ = false;
    bool paused_ = false;
    bool focused_ = true;
    std::vector<std::string> openedUrls_;
    Event<bool> focusChanged_;
    Event<bool> pauseChanged_;
    Event<> quittingEvent_;
    Application* previous_ = nullptr;
};

} // namespace engine
