#pragma once

#include "engine/base/Json.h"
#include "engine/object/Event.h"
#include "engine/object/ObjectWorld.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class AssetBundles;
class FileSystem;

enum class LoadSceneMode { Single, Additive };

// A scene load or unload in progress. Routines wait for it with `co_await *op` or
// `co_await Wait(op)`; one that is already done costs no frame.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    // The scene a load made; nullptr for unloads, failed loads and once that scene is gone.
    Scene* scene() const;

    // Raised once, when the operation is done.
    Event<> completed;

    // A separate awaiter: GCC 12 copies an awaiter reached through `*op` into the routine's
    // frame, and a copy of the operation would never see itself complete.
    WaitUntil operator co_await() const;

private:
    friend class SceneManager;
    void Complete(Scene* scene);

    bool done_ = false;
    int sceneHandle_ = 0;
};

// Waits for op; a null op (a load that was refused) does not wait at all.
WaitUntil Wait(std::shared_ptr<AsyncOperation> op);

// Scenes by name from the loaded asset bundles: a scene is named after its file without
// ".scene.json". One per engine; the last one made is Current().
class SceneManager {
public:
    SceneManager(ObjectWorld& world, AssetBundles& bundles, FileSystem& fileSystem);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // nullptr when no scene manager exists.
    static SceneManager* Current();

    ObjectWorld& world() const { return world_; }

    // A name a bundle gives as an alias of a scene counts as that scene: loading it loads the scene
    // under the scene's own name.
    bool HasScene(std::string_view name) const;
    // In bundle load order; a name found twice counts once (the first file wins).
    std::vector<std::string> SceneNames() const;

    // Reads and builds the scene now. Single unloads every other scene but the persistent
    // one and makes the new scene active. nullptr (logged) for an unknown or unreadable
    // scene; the scenes already loaded are then left as they were. An object that throws while
    // it is built (in its Awake, say) is logged too, and the half-built scene unloaded.
    Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // The same, done in a later Poll. nullptr (logged) for an unknown scene name.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Marks the scene's objects destroyed now; done in the first Poll after the end of the
    // frame has freed them. nullptr (logged) for a scene that cannot be unloaded.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    // From now on each scene file read is kept parsed, and a later load of it builds from that. For
    // runs that open the same few scenes over and over, such as the fuzz targets' visits; the game
    // reads a scene's file afresh each time and holds none of them between visits.
    void KeepParsedScenes() { keepParsed_ = true; }

    // Once a frame, before the updates: finishes unloads, then runs the loads asked for
    // before this call.
    void Poll();

    Scene* GetActiveScene() const { return world_.activeScene(); }
    // False for a scene that is not loaded (or the template scene).
    bool SetActiveScene(Scene* scene);
    // Loaded scenes, in load order; the persistent scene is not counted.
    Scene* GetSceneByName(std::string_view name) const;
    int sceneCount() const { return static_cast<int>(LoadedScenes().size()); }
    Scene* GetSceneAt(int index) const;

    // The first root object carrying a T, in the world's scene order (the persistent scene
    // first, then the loaded scenes as they were loaded).
    template <class T> T* FindFirstRootComponent() const {
        for (Scene* scene : world_.scenes())
            if (T* c = scene->FindRootComponent<T>())
                return c;
        return nullptr;
    }

    // The dormant template tree of a *.template.json asset, read once per GUID; copy it with
    // Instantiate. nullptr (logged) for a GUID no bundle names or a file that is no template.
    GameObject* LoadTemplate(std::string_view guid);

    // A scene's objects are built and awake (sceneLoaded), its objects were marked for
    // destruction (sceneUnloaded; the pointer is good for that call only), the active scene
    // changed (from, to; either may be null).
    Event<Scene*, LoadSceneMode> sceneLoaded;
    Event<Scene*> sceneUnloaded;
    Event<Scene*, Scene*> activeSceneChanged;

private:
    struct PendingLoad {
        std::shared_ptr<AsyncOperation> op;
        std::string name;
        std::string path;
        LoadSceneMode mode;
    };
    struct PendingUnload {
        std::shared_ptr<AsyncOperation> op;
        std::vector<Ref<GameObject>> roots;
    };

    std::vector<Scene*> LoadedScenes() const;
    struct SceneFileRef {
        std::string name;
        std::string path;
    };
    // The scene of that name, else the one the name is an alias of (one step: aliases of aliases
    // are not followed, so a loop cannot hang the lookup).
    std::optional<SceneFileRef> FindScene(std::string_view name) const;
    std::optional<std::string> FindScenePath(std::string_view name) const;
    Scene* Build(const std::string& name, const std::string& path, LoadSceneMode mode);
    void Unload(Scene* scene);
    void NoteActiveChange(Scene* before);

    ObjectWorld& world_;
    AssetBundles& bundles_;
    FileSystem& fileSystem_;
    std::vector<PendingLoad> loads_;
    std::vector<PendingUnload> unloads_;
    std::unordered_map<std::string, Ref<GameObject>> templates_;
    bool keepParsed_ = false;
    // By file path, once keepParsed_ is set.
    std::unordered_map<std::string, Json> parsed_;
    SceneManager* previous_ = nullptr;
};

} // namespace engine
