/*
 * Turns a command line and an environment into one finished run of the game and its exit code. The
 * words are parsed into options; from these and the presence of a display, Run picks a window
 * session, a scenario script, the packaged demo or a plain stretch of frames. It then fills the
 * engine's configuration, builds the engine, registers the component types and loads the first
 * scene, in that order, before the chosen path takes over. Each path quits the game itself, and
 * its result passes through one check for saves that missed the disk, which turns even a good run
 * into exit code 1.
 */
#include "app/AppMain.h"

#include "app/RegisterAllTypes.h"
#include "app/ScenarioScript.h"
#include "app/SessionRecorder.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/data/OutputPath.h"
#include "engine/platform/Engine.h"
#include "engine/platform/sdl/SdlWindowBackend.h"
#include "engine/render/Screen.h"
#include "game/core/storage/StorageManager.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <random>

#ifndef WOBO_SOURCE_CONTENT_DIR
#define WOBO_SOURCE_CONTENT_DIR ""
#endif
#ifndef WOBO_GENERATED_DIR
#define WOBO_GENERATED_DIR ""
#endif

namespace wobo {

namespace {

constexpr int kMaxSide = 16384;
// 8K: a frame of it is some 130 MB, and a screenshot holds a few such copies at once.
constexpr long long kMaxPixels = 7680LL * 4320LL;

// The seed of scripted and headless runs when none is given.
constexpr uint64_t kReplaySeed = 1;

uint64_t SystemSeed() {
    try {
        std::random_device device;
        // Each draw gives 32 bits, so two of them fill the upper and lower halves of the 64-bit
        // seed.
        return (static_cast<uint64_t>(device()) << 32) ^ device();
    } catch (const std::exception& e) {
        // No entropy source: the time still differs from one launch to the next.
        engine::Log::Warning(std::string("No system random source (") + e.what() + "); seeding from the time");
        return static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    }
}

// Sides from 1 to kMaxSide, without the bound on the whole screen.
std::optional<std::pair<int, int>> ParseSides(std::string_view text) {
    // Splits at the first lower-case x. "1280x720x2" leaves "720x2" for the height, where the
    // number stops before the end of the text, so the whole size is refused.
    size_t x = text.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    auto side = [](std::string_view s) -> std::optional<int> {
        int value = 0;
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        // The pointer test makes the number cover the whole side: "720p" and "720 " are refused,
        // as are an empty side, 0 and 16385.
        if (s.empty() || ec != std::errc() || ptr != s.data() + s.size() || value < 1 || value > kMaxSide)
            return std::nullopt;
        return value;
    };
    std::optional<int> width = side(text.substr(0, x));
    std::optional<int> height = side(text.substr(x + 1));
    if (!width || !height)
        return std::nullopt;
    return std::pair{*width, *height};
}

// What of the run's saves did not reach the disk; empty when they all did. Read before the engine
// goes, with the game quit (the quit is the last save).
std::string FailedSaves(engine::Engine& engine) {
    std::string what;
    if (int files = StorageManager::FailedWriteCount(); files > 0)
        what = std::to_string(files) + (files == 1 ? " save file was" : " save files were") + " not written";
    // Settings still dirty after the quit were not stored. With two failed files as well, the text
    // reads "2 save files were not written, and the settings (...) were not written".
    if (engine.settings().dirty())
        what += (what.empty() ? "" : ", and ") + std::string("the settings (") + engine::SettingsStore::kFileName +
                ") were not written";
    return what;
}

// 1 when saves failed, else the run's own result; says so on err.
int WithSavesChecked(engine::Engine& engine, int result, std::ostream& err) {
    // Callers pass the run itself as the result argument, so it has finished, its quit included,
    // before the saves are looked at here. A failed save replaces the run's own code with 1.
    const std::string failed = FailedSaves(engine);
    if (failed.empty())
        return result;
    err << "wobo: saves failed: " << failed << " (is the data folder " << engine.config().dataDir
        << " full or read-only?)\n";
    return 1;
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as not set.
    return value && *value;
}

// Counts the object itself and everything below it, inactive ones included as far as children()
// lists them: a root with two childless children gives 3.
int CountObjects(const engine::Transform& t) {
    int n = 1;
    for (const engine::Transform* child : t.children())
        n += CountObjects(*child);
    return n;
}

// The demo keeps the info lines quiet; a test calling us in-process gets its level back.
class QuietLog {
public:
    QuietLog() { engine::Log::SetMinimumLevel(engine::LogLevel::Warning); }
    ~QuietLog() { engine::Log::SetMinimumLevel(engine::LogLevel::Info); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

int StepWithoutScript(engine::Engine& engine, std::ostream& out) {
    int frames = 0;
    // Ends early when Step reports that the game has quit, so the count printed below may be less
    // than kFramesWithoutScript.
    while (frames < AppMain::kFramesWithoutScript && engine.Step())
        ++frames;
    // The scene is described before Quit, while its objects are still there to be counted; there
    // may be no active scene, and then the line about it is left out.
    engine::Scene* scene = engine.scenes().GetActiveScene();
    out << "wobo: stepped " << frames << " frames (" << frames * engine.config().frameTime << " s)\n";
    if (scene) {
        int objects = 0;
        std::string roots;
        for (engine::GameObject* root : scene->rootObjects()) {
            objects += CountObjects(*root->transform());
            roots += (roots.empty() ? "" : ", ") + root->name();
        }
        out << "wobo: the scene \"" << scene->name() << "\" holds " << objects << " objects: " << roots << "\n";
    }
    engine.Quit();
    out << "wobo: data folder " << engine.config().dataDir << "\n";
    return 0;
}

} // namespace

AppEnvironment AppEnvironment::FromProcess() {
    AppEnvironment environment;
    environment.hasDisplay = IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
    // Null when the variable is unset. The pointer leads into the process's own environment, so it
    // holds only until that variable is changed.
    environment.network = std::getenv("WOBO_NETWORK");
    return environment;
}

std::optional<std::pair<int, int>> AppMain::ParseSize(std::string_view text) {
    std::optional<std::pair<int, int>> size = ParseSides(text);
    // Two sides can pass alone and fail together: 16384x16384 is 268,435,456 pixels, against a
    // limit of 33,177,600.
    if (!size || static_cast<long long>(size->first) * size->second > kMaxPixels)
        return std::nullopt;
    return size;
}

std::optional<AppOptions> AppMain::ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                                    std::ostream& err, int& exitCode) {
    AppOptions options;
    std::string size;
    CLI::App app{"Wobo: a pretend-play town to explore", "wobo"};
    app.add_flag("--headless", options.headless, "Run without a window (also when there is no display)");
    app.add_option("--script", options.script, "Play this scenario script, then quit");
    app.add_option("--data-dir", options.dataDir, "The data folder (default $XDG_DATA_HOME/wobo)");
    // The validator answers with an empty string for a good size, otherwise with the reason. It
    // tells a screen with too many pixels (16384x16384) from text that is no size or has a side
    // out of range (20000x1), which gets the general hint.
    app.add_option("--size", size, "The screen size in pixels, WxH (default 1280x720)")
        ->check(CLI::Validator(
            [](std::string& text) {
                if (ParseSize(text))
                    return std::string();
                if (ParseSides(text))
                    return "at most " + std::to_string(kMaxPixels) + " pixels (7680x4320), got " + text;
                return std::string("expected WxH, like 1280x720");
            },
            "WxH"));
    app.add_option("--seed", options.seed,
                   "Seed of the random source (default 1; a session in the window draws its own)");
    app.add_option("--content", options.contentDir, "The packaged content folder");
    app.add_option("--scene", options.scene, "Start on this scene instead of the content's first scene");
    app.add_flag("--network", options.network, "Let the game reach the local network");
    app.add_option("--record", options.record,
                   "Record the window session as a scenario script FILE in the data folder, to replay with "
                   "--headless --script");
    try {
        // --help also arrives as a ParseError, with exit code 0. The library's various other codes
        // are folded into kBadCommandLine, so callers see just the codes promised in the header.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e, out, err);
        exitCode = code == 0 ? 0 : kBadCommandLine;
        return std::nullopt;
    }
    // An empty size means --size was not given, and the defaults in AppOptions stand. Text that
    // got this far has passed the validator, so it parses.
    if (std::optional<std::pair<int, int>> parsed = size.empty() ? std::nullopt : ParseSize(size)) {
        options.width = parsed->first;
        options.height = parsed->second;
    }
    // Whether there is a display isn't known here; Run checks that part of --record later.
    if (!options.record.empty() && (options.headless || !options.script.empty())) {
        err << "wobo: --record records a session played in the window; it goes with neither --headless nor "
               "--script\n";
        exitCode = kBadCommandLine;
        return std::nullopt;
    }
    exitCode = 0;
    return options;
}

int AppMain::PlayInWindow(engine::Engine& engine, engine::SdlWindowBackend& window,
                          const AppEnvironment& environment) {
    const std::function<void(int frame)>& beforeFrame = environment.beforeWindowFrame;
    engine.UseRenderer(window.renderer());
    engine::Audio::UseSdlBackend();
    engine.SetRenderHook([&window] { window.renderer()->RenderFrame(); });
    // One turn reads the window's events, steps the game, then presents. A closed window or a game
    // that quit leaves the loop before Present, so the final step isn't shown.
    for (int frame = 0;; ++frame) {
        if (beforeFrame)
            beforeFrame(frame);
        if (!window.PumpEvents(engine) || !engine.Step())
            break;
        int fps = engine.application().targetFrameRate();
        // Zero means no wait between frames. Otherwise the game's own target rate sets the pace,
        // and a target of zero or less falls back to 60.
        window.Present(environment.unpacedWindow ? 0 : fps > 0 ? fps : 60);
    }
    // The game quits while the window's renderer is still in use. The engine must then let go of
    // that renderer, because Run destroys the window before the engine.
    engine.Quit();
    engine.UseRenderer(nullptr);
    return 0;
}

int AppMain::RecordInWindow(engine::Engine& engine, engine::SdlWindowBackend& window, const AppOptions& options,
                            const AppEnvironment& environment, std::ostream& out, std::ostream& err) {
    // The session runs on the virtual calendar from the moment it starts, and web requests take one
    // frame each, as in a headless run: what the game sees is then a matter of frames only.
    const engine::DateTime start = engine.clock().Now();
    engine.clock().SetNow(start);
    engine.web().SetBlocking(true);
    // Collects the options a replay must repeat, leaving out those that match a headless run's
    // defaults. Seed 42 in an 800x600 window gives " --seed 42 --size 800x600"; seed 1 at 1280x720
    // adds nothing.
    std::string replay;
    if (!options.scene.empty())
        replay += " --scene " + options.scene;
    // The seed the session drew, so the replay makes the same random choices.
    if (engine.config().seed != kReplaySeed)
        replay += " --seed " + std::to_string(engine.config().seed);
    if (options.network)
        replay += " --network"; // and the same answers from the host
    // The size comes from the engine's screen, not from the options, so it is the one in force as
    // the recording begins.
    if (engine::Screen::width() != 1280 || engine::Screen::height() != 720)
        replay += " --size " + std::to_string(engine::Screen::width()) + "x" + std::to_string(engine::Screen::height());
    SessionRecorder recorder(engine, start, replay);
    // The recorder lives on this stack frame. It stays registered through PlayInWindow, whose last
    // act is the quit, and must be unregistered before it goes out of scope.
    engine.SetFrameObserver(&recorder);
    const int played = PlayInWindow(engine, window, environment);
    engine.SetFrameObserver(nullptr);

    std::string why;
    // Run tried the same name before the session; the path is resolved again here to get its full
    // form. A null path explains itself through why, a failed write through error.
    std::optional<std::string> path = engine::OutputPath::Resolve(engine.config().dataDir, options.record, &why);
    std::string error;
    if (!path || !engine.fileSystem().WriteText(*path, recorder.Text(), &error)) {
        err << "wobo: --record: cannot write " << (path ? *path : options.record) << ": " << (path ? error : why)
            << "\n";
        return 1;
    }
    out << "wobo: recorded " << recorder.frames() << " frames into " << *path << "\n";
    if (recorder.resized())
        err << "wobo: the window changed size during the recording; a replay steps at one size and may differ\n";
    // A change of size only earns the warning above; the session's own result is still returned.
    return played;
}

int AppMain::Run(int argc, const char* const* argv, const AppEnvironment& environment, std::ostream& out,
                 std::ostream& err) {
    int exitCode = 0;
    std::optional<AppOptions> options = ParseCommandLine(argc, argv, out, err, exitCode);
    // No options means the program ends here, which after --help is a success with code 0.
    if (!options)
        return exitCode;
    return Run(*options, environment, out, err);
}

// Order matters throughout: the script is checked before an engine exists, the configuration is
// complete before the engine is built from it, and types are registered before a scene is loaded.
int AppMain::Run(const AppOptions& options, const AppEnvironment& environment, std::ostream& out, std::ostream& err) {
    if (!options.headless && !environment.hasDisplay)
        out << "wobo: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); running headless\n";
    // Scenario scripts are replays: they always run headless.
    const bool windowed = !options.headless && environment.hasDisplay && options.script.empty();

    // The whole script is checked before anything runs.
    std::optional<ScenarioScript> script;
    if (!options.script.empty()) {
        script = ScenarioScript::Load(options.script);
        if (!script->ok()) {
            for (const std::string& e : script->errors())
                err << e << "\n";
            return 1;
        }
    }

    engine::EngineConfig config;
    config.dataDir = options.dataDir;
    config.contentDir = options.contentDir;
    // The demo builds, moves and saves things like a child would: it plays in a folder of its own,
    // fresh each time, so it never changes the player's rooms and always finds the road as it expects.
    const std::string contentDir =
        options.contentDir.empty() ? engine::Engine::DefaultContentDir(WOBO_SOURCE_CONTENT_DIR) : options.contentDir;
    std::error_code ec;
    // The demo needs both no script and no window. The overload with an error code gives false for
    // a missing or unreadable path instead of throwing.
    const bool demo = !script && !windowed && std::filesystem::is_regular_file(contentDir + "/scenarios/demo.txt", ec);
    if (demo) {
        // The "/demo" suffix is what keeps the remove_all below away from the player's own data
        // folder. Failing to clear the folder is reported, but the run goes on.
        config.dataDir = (options.dataDir.empty() ? engine::Engine::DefaultDataDir() : options.dataDir) + "/demo";
        std::filesystem::remove_all(config.dataDir, ec);
        if (ec)
            err << "wobo: cannot clear the demo's folder " << config.dataDir << ": " << ec.message() << "\n";
    }
    config.sourceContentDir = WOBO_SOURCE_CONTENT_DIR;
    config.generatedDir = WOBO_GENERATED_DIR;
    config.screenWidth = options.width;
    config.screenHeight = options.height;
    // A seed given on the command line wins; without one, a window session draws from the system
    // and a headless run takes kReplaySeed.
    config.seed = options.seed.value_or(windowed ? SystemSeed() : kReplaySeed);
    config.headless = !windowed;
    config.network = engine::Application::ReachabilityFrom(options.network, environment.network);

    // Declared before the engine, so it is destroyed after it and the engine's shutdown is quiet
    // too. Script runs keep their info lines.
    std::optional<QuietLog> quiet;
    if (!script)
        quiet.emplace();
    engine::Engine engine(config);
    RegisterAllTypes();

    const std::string first = options.scene.empty() ? engine.firstSceneName() : options.scene;
    if (!engine.scenes().LoadScene(first)) {
        err << "wobo: cannot start: the content at " << engine.config().contentDir << " has no usable scene \"" << first
            << "\"\n";
        return 1;
    }

    if (!options.record.empty()) {
        // Checked before the session starts, so a child's play is not lost to a bad name.
        std::string why;
        if (!engine::OutputPath::Resolve(engine.config().dataDir, options.record, &why)) {
            err << "wobo: --record: cannot write " << Quoted(options.record) << ": " << why << "\n";
            return kBadCommandLine;
        }
        // ParseCommandLine has already refused --record with --headless or --script, so from the
        // command line a missing display is what leads here.
        if (!windowed) {
            err << "wobo: --record needs a window, and there is no display\n";
            return 1;
        }
    }

    if (windowed) {
        engine::SdlWindowBackend window;
        if (window.Open(options.width, options.height, "Wobo"))
            return WithSavesChecked(engine,
                                    options.record.empty()
                                        ? PlayInWindow(engine, window, environment)
                                        : RecordInWindow(engine, window, options, environment, out, err),
                                    err);
        // A recording has no headless substitute, so it stops here. Other sessions fall through;
        // as the run was planned for a window, script and demo are both unset, and it ends in
        // StepWithoutScript.
        if (!options.record.empty()) {
            err << "wobo: --record: cannot open a window\n";
            return 1;
        }
        out << "wobo: cannot open a window; running headless\n";
    }

    if (script) {
        // The script's Run quits the game before it returns, which FailedSaves relies on. The
        // closing line appears only for a run that passed, saves included.
        int result = WithSavesChecked(engine, script->Run(engine, out, err), err);
        if (result == 0)
            out << "wobo: played " << script->fileName() << " (" << engine.clock().frameCount()
                << " frames); data folder " << engine.config().dataDir << "\n";
        return result;
    }

    if (demo) {
        const std::string path = contentDir + "/scenarios/demo.txt";
        out << "wobo: playing the demo " << path << " in a data folder of its own, " << engine.config().dataDir
            << " (the game's saves are left alone); its screenshots go there\n";
        // Loaded after the engine is up, unlike a script from the command line; its errors
        // likewise end the run with 1.
        ScenarioScript played = ScenarioScript::Load(path);
        if (!played.ok()) {
            for (const std::string& e : played.errors())
                err << e << "\n";
            return 1;
        }
        int result = WithSavesChecked(engine, played.Run(engine, out, err), err);
        // Printed whether the demo passed or not, since its dumps and screenshots are there to be
        // looked at in both cases.
        out << "wobo: data folder " << engine.config().dataDir << "\n";
        return result;
    }
    out << "wobo: loaded the scene \"" << first << "\"\n";
    return WithSavesChecked(engine, StepWithoutScript(engine, out), err);
}

} // namespace wobo
