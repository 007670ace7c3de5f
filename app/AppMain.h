#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {
class Engine;
class SdlWindowBackend;
} // namespace engine

namespace wobo {

struct AppOptions {
    bool headless = false;
    std::string script;
    std::string dataDir;
    std::string contentDir;
    std::string scene; // start here instead of the content's first scene
    int width = 1280;
    int height = 720;
    // --seed. Without it a window session draws its seed from the system, so no two launches make the
    // same GUIDs; scripted and headless runs are replays and take 1.
    std::optional<uint64_t> seed;
    bool network = false;
    std::string record; // write the window session as a scenario script, a name inside the data folder
};

// What the program reads from its environment, passed in so tests choose it.
struct AppEnvironment {
    bool hasDisplay = false;       // DISPLAY or WAYLAND_DISPLAY is set
    const char* network = nullptr; // WOBO_NETWORK
    // A test's driver of the window: called with the frame's number before each frame's window
    // events are read, so it can put events into the window system's queue.
    std::function<void(int frame)> beforeWindowFrame;
    // A test's window steps its frames as fast as they come: the game's time is counted in frames,
    // so only the waits between them go.
    bool unpacedWindow = false;

    static AppEnvironment FromProcess();
};

// The wobo program: picks the backend, starts the engine on the first scene, then plays a scenario
// script or the packaged demo.
class AppMain {
public:
    static constexpr int kBadCommandLine = 2;
    static constexpr int kFramesWithoutScript = 180;

    // 0 on success, 1 when the run failed (bad script, failed expectation, no content, saves that
    // could not be written), 2 for a bad command line.
    static int Run(int argc, const char* const* argv, const AppEnvironment& environment, std::ostream& out,
                   std::ostream& err);
    static int Run(const AppOptions& options, const AppEnvironment& environment, std::ostream& out, std::ostream& err);

    // Nothing when the program should stop here; exitCode then says how (0 after --help).
    static std::optional<AppOptions> ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                                      std::ostream& err, int& exitCode);
    // The windowed game loop: events, a frame, drawing, until the window closes.
    static int PlayInWindow(engine::Engine& engine, engine::SdlWindowBackend& window, const AppEnvironment& environment);
    // The same, recorded into the data-folder file `record` (--record); 1 when it cannot be written.
    static int RecordInWindow(engine::Engine& engine, engine::SdlWindowBackend& window, const AppOptions& options,
                              const AppEnvironment& environment, std::ostream& out, std::ostream& err);
    // "1280x720"; both sides from 1 to 16384, and no more pixels than 7680x4320.
    static std::optional<std::pair<int, int>> ParseSize(std::string_view text);
};

} // namespace wobo
