#include "engine/platform/Engine.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Statics.h"
#include "engine/data/JsonHelpers.h"
#include "engine/platform/EngineTypes.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

Engine* gCurrent = nullptr;

// Headless runs all start at the same moment, so a replay sees the same calendar.
constexpr DateTime kHeadlessStart{2026, 1, 1, 12, 0, 0};

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string Absolute(const std::string& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return (ec ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

std::string Engine::DefaultDataDir() {
    std::string xdg = Environment("XDG_DATA_HOME");
    // The XDG rules say a relative value is to be ignored.
    if (!xdg.empty() && xdg.front() == '/')
        return xdg + "/wobo";
    std::string home = Environment("HOME");
    if (!home.empty())
        return home + "/.local/share/wobo";
    Log::Warning("Neither XDG_DATA_HOME nor HOME is set; keeping the data in ./wobo-data");
    return Absolute("wobo-data");
}

std::string Engine::DefaultPicturesDir() {
    std::string named;
    // Without a shell: the program is looked up on PATH and given its one argument.
    if (FILE* pipe = popen("xdg-user-dir PICTURES 2>/dev/null", "r")) {
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            named.append(buffer, n);
        if (pclose(pipe) != 0)
            named.clear();
    }
    while (!named.empty() && (named.back() == '\n' || named.back() == '\r'))
        named.pop_back();
    const std::string home = Environment("HOME");
    // xdg-user-dir answers HOME itself when no pictures folder is set, which is no place for pictures.
    if (!named.empty() && named.front() == '/' && WithoutTrailingSlash(named) != WithoutTrailingSlash(home))
        return WithoutTrailingSlash(named);
    return home.empty() ? std::string() : home + "/Pictures";
}

std::string Engine::DefaultContentDir(const std::string& sourceContentDir) {
    std::string fromEnvironment = Environment("WOBO_CONTENT_DIR");
    if (!fromEnvironment.empty())
        return fromEnvironment;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path installed = exe.parent_path() / ".." / "share" / "wobo" / "content";
        if (std::filesystem::is_directory(installed, ec))
            return installed.lexically_normal().string();
    }
    return sourceContentDir;
}

EngineConfig Engine::Resolved(EngineConfig config) {
    if (config.dataDir.empty())
        config.dataDir = DefaultDataDir();
    if (config.contentDir.empty())
        config.contentDir = DefaultContentDir(config.sourceContentDir);
    if (std::string fromEnvironment = Environment("WOBO_GENERATED_DIR"); !fromEnvironment.empty())
        config.generatedDir = fromEnvironment;
    config.dataDir = WithoutTrailingSlash(Absolute(config.dataDir));
    if (config.picturesDir.empty())
        config.picturesDir = config.headless ? config.dataDir + "/Pictures" : DefaultPicturesDir();
    if (config.picturesDir.empty()) {
        Log::Warning("No pictures folder is known; pictures go to the data folder");
        config.picturesDir = config.dataDir + "/Pictures";
    }
    config.picturesDir = WithoutTrailingSlash(Absolute(config.picturesDir));
    config.contentDir = WithoutTrailingSlash(config.contentDir.empty() ? std::string() : Absolute(config.contentDir));
    if (!(config.frameTime > 0.0 && config.frameTime <= 1.0)) {
        Log::Warning("Frame time " + std::to_string(config.frameTime) + " s is not usable; stepping 1/60 s");
        config.frameTime = 1.0 / 60.0;
    }
    return config;
}

Engine::Engine(EngineConfig config)
    : config_(Resolved(std::move(config))), fileSystem_(config_.dataDir, config_.contentDir),
      settings_(fileSystem_, config_.dataDir + "/" + SettingsStore::kFileName), textResources_(fileSystem_),
      bundles_(fileSystem_), sprites_(bundles_, fileSystem_), scenes_(world_, bundles_, fileSystem_),
      application_(ApplicationConfig{config_.dataDir, config_.contentDir, config_.network, config_.headless,
                                     DeviceInfo::FromSystem(), config_.picturesDir}),
      previousFileSystem_(FileSystem::Current()), previous_(gCurrent) {
    gCurrent = this;
    FileSystem::SetCurrent(&fileSystem_);

    Time::clock().Reset();
    Random::Shared().Seed(config_.seed);
    web_.SetBlocking(config_.headless);
    if (config_.headless)
        Time::clock().SetNow(kHeadlessStart);
    RegisterAllEngineTypes();
    Screen::SetSize(config_.screenWidth, config_.screenHeight);

    fileSystem_.CreateDirectories(config_.dataDir);
    if (!config_.generatedDir.empty())
        bundles_.AddGeneratedRoot(config_.generatedDir);
    LoadBundles();
}

Engine::~Engine() {
    // Answers must not reach objects that are going away.
    web_.CancelAll();
    world_.Clear();
    routines_.Clear();
    Statics::RunResets();
    FileSystem::SetCurrent(previousFileSystem_);
    if (gCurrent == this)
        gCurrent = previous_;
}

Engine* Engine::Current() {
    return gCurrent;
}

// <content>/bundles/bundles.json: {"bundles": ["core", ...], "firstScene": "First"}, bundles in load order.
void Engine::LoadBundles() {
    if (config_.contentDir.empty() || !fileSystem_.DirectoryExists(config_.contentDir)) {
        Log::Error("No content folder at \"" + config_.contentDir + "\"; running without content");
        return;
    }
    std::string path = bundles_.rootPath() + "/bundles.json";
    if (!fileSystem_.Exists(path)) {
        Log::Warning("No bundle list " + path + "; loading every bundle folder by name");
        LoadEveryBundleFolder();
        return;
    }
    std::string error;
    std::optional<std::string> text = fileSystem_.ReadText(path, &error);
    std::optional<Json> root = text ? ParseJson(*text, &error) : std::nullopt;
    const Json* list = root ? FindMember(*root, "bundles") : nullptr;
    if (!list || !list->is_array()) {
        Log::Error("The bundle list " + path + " is unusable (" + (error.empty() ? "no \"bundles\" array" : error) +
                   "); loading every bundle folder by name");
        LoadEveryBundleFolder();
        return;
    }
    if (const Json* first = FindMember(*root, "firstScene")) {
        if (first->is_string() && !first->get<std::string>().empty())
            firstScene_ = first->get<std::string>();
        else
            Log::Warning("The bundle list " + path + " has a \"firstScene\" that is not a scene name; using \"" +
                         firstScene_ + "\"");
    }
    for (const Json& entry : *list) {
        if (!entry.is_string()) {
            Log::Warning("The bundle list " + path + ": skipping " + DumpJson(entry) + ", not a bundle name");
            continue;
        }
        bundles_.LoadBundle(entry.get<std::string>());
    }
}

void Engine::LoadEveryBundleFolder() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(bundles_.rootPath(), ec))
        if (entry.is_directory(ec))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        bundles_.LoadBundle(name);
}

// The frame, in this order:
//   1. the clock advances (time, deltaTime, frameCount are this frame's from here on)
//   2. input queued since the last frame becomes this frame's and goes to the receiver
//   3. scene loads and unloads asked for earlier are carried out; finished web requests answer
//   4. the fixed physics steps due for this frame's time
//   5. Start for new components, then Update
//   6. tweens advance
//   7. routines whose wait ended resume (NextFrame, seconds, conditions), then timers
//   8. LateUpdate
//   9. the render hook draws the frame
//  10. routines waiting for the end of the frame resume
//  11. deferred destroys are carried out, unloaded scenes removed
//  12. this frame's input is forgotten
//  13. a quit asked for during the frame happens now
namespace {
// The UI draws over every camera.
constexpr int kCanvasPassOrder = 100;
} // namespace

Renderer* Engine::renderer() {
    if (windowRenderer_)
        return windowRenderer_;
    if (!headlessRenderer_) {
        headlessRenderer_ = Renderer::CreateHeadless(config_.screenWidth, config_.screenHeight);
        if (headlessRenderer_)
            headlessRenderer_->AddOverlayPass(&Canvas::DrawAll, kCanvasPassOrder);
    }
    return headlessRenderer_.get();
}

void Engine::UseRenderer(Renderer* windowRenderer) {
    windowRenderer_ = windowRenderer;
    if (windowRenderer_)
        windowRenderer_->AddOverlayPass(&Canvas::DrawAll, kCanvasPassOrder);
}

bool Engine::Step() {
    return Step(config_.frameTime, config_.frameTime);
}

bool Engine::Step(double dt, double realDt) {
    if (quit_)
        return false;
    Time::clock().BeginFrame(dt, realDt);
    input_.BeginFrame();
    if (observer_)
        observer_->FrameInput(input_.frameEvents(), input_.backKeyDown());
    scenes_.Poll();
    web_.Poll();
    physics_.Advance(Time::deltaTime());
    world_.UpdatePhase();
    tweens_.Step();
    routines_.StepFrame();
    world_.LateUpdatePhase();
    if (renderHook_)
        renderHook_();
    routines_.StepEndOfFrame();
    world_.EndOfFramePhase();
    input_.EndFrame();
    if (application_.quitRequested_)
        Quit();
    return !quit_;
}

void Engine::Pause() {
    if (quit_ || !application_.SetPaused(true))
        return;
    if (observer_)
        observer_->Paused(true);
    world_.SendApplicationPause(true);
    settings_.Save();
}

void Engine::Resume() {
    if (quit_ || !application_.SetPaused(false))
        return;
    if (observer_)
        observer_->Paused(false);
    world_.SendApplicationPause(false);
    settings_.Save();
}

void Engine::SetFocus(bool focused) {
    if (!quit_)
        application_.SetFocused(focused);
}

void Engine::Quit() {
    if (quit_ || !application_.BeginQuitting())
        return;
    quit_ = true;
    if (observer_)
        observer_->Quitting();
    world_.SendApplicationQuit();
    application_.quittingEvent_.Raise();
    settings_.Save();
}

} // namespace engine
