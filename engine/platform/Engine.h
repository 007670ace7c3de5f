#pragma once

#include "engine/anim/TweenManager.h"
#include "engine/base/Clock.h"
#include "engine/data/AssetBundles.h"
#include "engine/data/FileSystem.h"
#include "engine/data/SettingsStore.h"
#include "engine/data/TextResources.h"
#include "engine/object/ObjectWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/FrameObserver.h"
#include "engine/platform/Input.h"
#include "engine/platform/WebRequests.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct EngineConfig {
    std::string dataDir;          // empty: DefaultDataDir()
    std::string contentDir;       // empty: DefaultContentDir(sourceContentDir)
    std::string sourceContentDir; // the source tree's content/, the last place to look for content
    std::string generatedDir;     // pictures and sounds made at build time; empty: $WOBO_GENERATED_DIR
    std::string picturesDir;      // the player's pictures; empty: <dataDir>/Pictures headless, else DefaultPicturesDir()
    int screenWidth = 1280;
    int screenHeight = 720;
    uint64_t seed = 1;
    bool headless = true;
    double frameTime = 1.0 / 60.0;
    NetworkReachability network = NetworkReachability::NotReachable;
};

// Everything one run of the game needs, built in dependency order and torn down so that nothing of it
// outlives the run: the next engine (the next test) starts from scratch. The last one made is Current().
class Engine {
public:
    static constexpr const char* kFirstSceneDefault = "First";

    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // nullptr when no engine exists.
    static Engine* Current();

    const EngineConfig& config() const { return config_; }
    FileSystem& fileSystem() { return fileSystem_; }
    SettingsStore& settings() { return settings_; }
    TextResources& textResources() { return textResources_; }
    AssetBundles& bundles() { return bundles_; }
    SpriteLibrary& sprites() { return sprites_; }
    // The window's renderer when a window backend gave one, else a headless renderer of the
    // virtual screen made on first use (headless runs draw only when something asks).
    Renderer* renderer();
    void UseRenderer(Renderer* windowRenderer);
    ObjectWorld& world() { return world_; }
    RoutineRunner& routines() { return routines_; }
    PhysicsWorld& physics() { return physics_; }
    TweenManager& tweens() { return tweens_; }
    SceneManager& scenes() { return scenes_; }
    Application& application() { return application_; }
    Input& input() { return input_; }
    EventSystem& eventSystem() { return eventSystem_; }
    WebRequests& web() { return web_; }
    Clock& clock() { return Time::clock(); }

    // The scene the game starts with: "firstScene" of bundles.json.
    const std::string& firstSceneName() const { return firstScene_; }

    // One frame of config().frameTime; false once the application has quit (and then it does nothing).
    bool Step();
    bool Step(double dt, double realDt);
    bool hasQuit() const { return quit_; }

    // Called once a frame after the late updates, to draw it.
    void SetRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }
    // One observer (a recorder); nullptr removes it. The caller keeps it alive while it is set.
    void SetFrameObserver(FrameObserver* observer) { observer_ = observer; }

    // Sent by the backend when the application goes to or comes back from the background. Both save
    // the settings store, as a paused application may be killed without another word.
    void Pause();
    void Resume();
    void SetFocus(bool focused);
    // OnApplicationQuit to every awake component, then the quit event, then the settings are saved.
    // Once only; Application::Quit() from game code ends up here at the end of its frame.
    void Quit();

    // $XDG_DATA_HOME/wobo, else ~/.local/share/wobo.
    static std::string DefaultDataDir();
    // The desktop's pictures folder as `xdg-user-dir PICTURES` names it, else ~/Pictures; empty without HOME.
    static std::string DefaultPicturesDir();
    // $WOBO_CONTENT_DIR, else <executable folder>/../share/wobo/content when it exists, else sourceContentDir.
    static std::string DefaultContentDir(const std::string& sourceContentDir);

private:
    static EngineConfig Resolved(EngineConfig config);
    void LoadBundles();
    void LoadEveryBundleFolder();

    EngineConfig config_;
    FileSystem fileSystem_;
    SettingsStore settings_;
    TextResources textResources_;
    AssetBundles bundles_;
    SpriteLibrary sprites_;
    ObjectWorld world_;
    RoutineRunner routines_;
    PhysicsWorld physics_;
    TweenManager tweens_;
    SceneManager scenes_;
    Application application_;
    Input input_;
    EventSystem eventSystem_;
    WebRequests web_;

    std::string firstScene_ = kFirstSceneDefault;
    std::function<void()> renderHook_;
    FrameObserver* observer_ = nullptr;
    std::unique_ptr<Renderer> headlessRenderer_;
    Renderer* windowRenderer_ = nullptr;
    bool quit_ = false;
    FileSystem* previousFileSystem_ = nullptr;
    Engine* previous_ = nullptr;
};

} // namespace engine
