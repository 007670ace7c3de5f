#include "app/AppMain.h"

#include "app/RegisterAllTypes.h"
#include "app/ScenarioScript.h"
#include "engine/base/Log.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Engine.h"
#include "engine/platform/sdl/SdlWindowBackend.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdlib>
#include <ostream>

#ifndef WOBO_SOURCE_CONTENT_DIR
#define WOBO_SOURCE_CONTENT_DIR ""
#endif
#ifndef WOBO_GENERATED_DIR
#define WOBO_GENERATED_DIR ""
#endif

namespace wobo {

namespace {

constexpr int kMaxSide = 16384;

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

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
    while (frames < AppMain::kFramesWithoutScript && engine.Step())
        ++frames;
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
    environment.network = std::getenv("WOBO_NETWORK");
    return environment;
}

std::optional<std::pair<int, int>> AppMain::ParseSize(std::string_view text) {
    size_t x = text.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    auto side = [](std::string_view s) -> std::optional<int> {
        int value = 0;
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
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

std::optional<AppOptions> AppMain::ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                                    std::ostream& err, int& exitCode) {
    AppOptions options;
    std::string size;
    CLI::App app{"Wobo: a pretend-play town to explore", "wobo"};
    app.add_flag("--headless", options.headless, "Run without a window (also when there is no display)");
    app.add_option("--script", options.script, "Play this scenario script, then quit");
    app.add_option("--data-dir", options.dataDir, "The data folder (default $XDG_DATA_HOME/wobo)");
    app.add_option("--size", size, "The screen size in pixels, WxH (default 1280x720)")
        ->check(CLI::Validator(
            [](std::string& text) { return ParseSize(text) ? std::string() : "expected WxH, like 1280x720"; }, "WxH"));
    app.add_option("--seed", options.seed, "Seed of the random source (default 1)");
    app.add_option("--content", options.contentDir, "The packaged content folder");
    app.add_option("--scene", options.scene, "Start on this scene instead of the content's first scene");
    app.add_flag("--network", options.network, "Let the game reach the local network");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e, out, err);
        exitCode = code == 0 ? 0 : kBadCommandLine;
        return std::nullopt;
    }
    if (std::optional<std::pair<int, int>> parsed = size.empty() ? std::nullopt : ParseSize(size)) {
        options.width = parsed->first;
        options.height = parsed->second;
    }
    exitCode = 0;
    return options;
}

int AppMain::PlayInWindow(engine::Engine& engine, engine::SdlWindowBackend& window) {
    engine.UseRenderer(window.renderer());
    engine::Audio::UseSdlBackend();
    engine.SetRenderHook([&window] { window.renderer()->RenderFrame(); });
    while (window.PumpEvents(engine) && engine.Step()) {
        int fps = engine.application().targetFrameRate();
        window.Present(fps > 0 ? fps : 60);
    }
    engine.Quit();
    engine.UseRenderer(nullptr);
    return 0;
}

int AppMain::Run(int argc, const char* const* argv, const AppEnvironment& environment, std::ostream& out,
                 std::ostream& err) {
    int exitCode = 0;
    std::optional<AppOptions> options = ParseCommandLine(argc, argv, out, err, exitCode);
    if (!options)
        return exitCode;
    return Run(*options, environment, out, err);
}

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
    config.sourceContentDir = WOBO_SOURCE_CONTENT_DIR;
    config.generatedDir = WOBO_GENERATED_DIR;
    config.screenWidth = options.width;
    config.screenHeight = options.height;
    config.seed = options.seed;
    config.headless = !windowed;
    config.network = engine::Application::ReachabilityFrom(options.network, environment.network);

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

    if (windowed) {
        engine::SdlWindowBackend window;
        if (window.Open(options.width, options.height, "Wobo"))
            return PlayInWindow(engine, window);
        out << "wobo: cannot open a window; running headless\n";
    }

    if (script) {
        int result = script->Run(engine, out, err);
        if (result == 0)
            out << "wobo: played " << script->fileName() << " (" << engine.clock().frameCount()
                << " frames); data folder " << engine.config().dataDir << "\n";
        return result;
    }

    std::string demo = engine.config().contentDir + "/scenarios/demo.txt";
    if (engine.fileSystem().Exists(demo)) {
        out << "wobo: playing the demo " << demo << "\n";
        ScenarioScript played = ScenarioScript::Load(demo);
        int result = played.Run(engine, out, err);
        out << "wobo: data folder " << engine.config().dataDir << "\n";
        return result;
    }
    out << "wobo: loaded the scene \"" << first << "\"\n";
    return StepWithoutScript(engine, out);
}

} // namespace wobo
