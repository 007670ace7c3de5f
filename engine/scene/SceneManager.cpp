/*
 * Turns scene names into files of the loaded asset bundles, builds those files into the world and
 * takes scenes down again, reporting each step through events. A direct load goes straight to
 * Build, while a queued one waits in loads_ until Poll hands it to the same Build. An unload marks
 * its objects at once, and Poll completes its operation when the saved root references have gone
 * empty. Queued operations therefore finish only if Poll keeps being called. Template trees take a
 * separate path and are cached by GUID.
 */
#include "engine/scene/SceneManager.h"

#include "engine/base/Log.h"
#include "engine/data/AssetBundles.h"
#include "engine/data/FileSystem.h"
#include "engine/scene/SceneFile.h"

#include <algorithm>
#include <exception>

namespace engine {

namespace {

// Front of a chain linked through previous_. Those are plain pointers, so managers have to be
// destroyed in the reverse of the order they were made.
SceneManager* gCurrent = nullptr;
constexpr std::string_view kSceneSuffix = ".scene.json";

// The path must end in kSceneSuffix, because its 11 characters are cut off unchecked:
// "levels/First.scene.json" gives "First".
std::string SceneNameOf(std::string_view path) {
    size_t slash = path.rfind('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return std::string(file.substr(0, file.size() - kSceneSuffix.size()));
}

} // namespace

// --- AsyncOperation --------------------------------------------------------------------

Scene* AsyncOperation::scene() const {
    // Handle 0 stands for no scene: not done yet, an unload, or a load that failed.
    if (sceneHandle_ == 0 || !ObjectWorld::HasCurrent())
        return nullptr;
    // By handle, so a scene unloaded since reads as gone rather than dangling.
    for (Scene* s : ObjectWorld::Current()->scenes())
        if (s->handle() == sceneHandle_)
            return s;
    return nullptr;
}

WaitUntil AsyncOperation::operator co_await() const {
    // The wait keeps the operation alive, whoever else lets go of it.
    if (std::shared_ptr<const AsyncOperation> self = weak_from_this().lock())
        return WaitUntil{[self] { return self->isDone(); }};
    // Reached when no shared_ptr owns the operation; whoever holds it must then keep it alive
    // until the wait ends.
    return WaitUntil{[this] { return isDone(); }};
}

void AsyncOperation::Complete(Scene* scene) {
    if (done_)
        return;
    // Both fields are set before the event, so handlers already see isDone() and scene(), and a
    // nested call returns at the check above.
    done_ = true;
    sceneHandle_ = scene ? scene->handle() : 0;
    completed.Raise();
}

WaitUntil Wait(std::shared_ptr<AsyncOperation> op) {
    return WaitUntil{[op] { return !op || op->isDone(); }};
}

// --- SceneManager ----------------------------------------------------------------------

SceneManager::SceneManager(ObjectWorld& world, AssetBundles& bundles, FileSystem& fileSystem)
    : world_(world), bundles_(bundles), fileSystem_(fileSystem), previous_(gCurrent) {
    gCurrent = this;
}

SceneManager::~SceneManager() {
    if (gCurrent == this)
        gCurrent = previous_;
}

SceneManager* SceneManager::Current() {
    return gCurrent;
}

std::optional<std::string> SceneManager::FindScenePath(std::string_view name) const {
    for (const std::string& path : bundles_.AllPaths(kSceneSuffix))
        if (SceneNameOf(path) == name)
            return path;
    return std::nullopt;
}

std::optional<SceneManager::SceneFileRef> SceneManager::FindScene(std::string_view name) const {
    if (std::optional<std::string> path = FindScenePath(name))
        return SceneFileRef{std::string(name), *path};
    // An alias whose scene has no file in the bundles falls through to nullopt, just like an
    // unknown name.
    if (std::optional<std::string> scene = bundles_.SceneAlias(name))
        if (std::optional<std::string> path = FindScenePath(*scene))
            return SceneFileRef{*scene, *path};
    return std::nullopt;
}

bool SceneManager::HasScene(std::string_view name) const {
    return FindScene(name).has_value();
}

std::vector<std::string> SceneManager::SceneNames() const {
    std::vector<std::string> names;
    for (const std::string& path : bundles_.AllPaths(kSceneSuffix)) {
        std::string name = SceneNameOf(path);
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    }
    return names;
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    std::optional<SceneFileRef> found = FindScene(name);
    if (!found) {
        Log::Error("Cannot load the scene \"" + std::string(name) + "\": no loaded asset bundle has it");
        return nullptr;
    }
    return Build(found->name, found->path, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    std::optional<SceneFileRef> found = FindScene(name);
    if (!found) {
        Log::Error("Cannot load the scene \"" + std::string(name) + "\": no loaded asset bundle has it");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // The path is settled now but the file is read in Poll, so an unreadable file still yields an
    // operation, one that ends done with a null scene().
    loads_.push_back({op, found->name, found->path, mode});
    return op;
}

Scene* SceneManager::Build(const std::string& name, const std::string& path, LoadSceneMode mode) {
    // Declared out here because doc may point into it until the end of the build; otherwise doc
    // points into parsed_.
    std::optional<Json> read;
    const Json* doc = nullptr;
    if (const auto kept = parsed_.find(path); kept != parsed_.end()) {
        doc = &kept->second;
    } else {
        std::string error;
        std::optional<std::string> text = fileSystem_.ReadText(path, &error);
        if (!text) {
            Log::Error("Cannot load the scene \"" + name + "\": cannot read " + path + ": " + error);
            return nullptr;
        }
        // Checked before anything is unloaded, so a broken file leaves the current scenes alone.
        read = SceneFile::Parse(*text, path, SceneFile::Kind::Scene);
        if (!read)
            return nullptr;
        // An unordered_map keeps its elements in place when it grows, so doc stays valid even if
        // an object that wakes during the build loads another scene and adds to parsed_.
        doc = keepParsed_ ? &parsed_.emplace(path, std::move(*read)).first->second : &*read;
    }

    Scene* before = world_.activeScene();
    Scene* scene = world_.CreateScene(name);
    if (mode == LoadSceneMode::Single) {
        // Active first, so objects made while the new scene wakes land in it.
        world_.SetActiveScene(scene);
        for (Scene* other : LoadedScenes())
            if (other != scene)
                Unload(other);
    }
    try {
        SceneFile::LoadSceneInto(*doc, path, *scene, world_);
    } catch (...) {
        // An object that throws as it wakes must not take the frame down with it; what was made goes.
        Log::Error("Cannot load the scene \"" + name + "\": an object threw while it was built (" +
                   ExceptionText(std::current_exception()) + "); what was built is unloaded");
        // Goes to the world directly rather than through Unload: sceneLoaded was never raised for
        // this scene, so sceneUnloaded is not either. After a Single load the earlier scenes are
        // already unloaded and do not come back.
        world_.UnloadScene(scene);
        NoteActiveChange(before);
        return nullptr;
    }
    // For a Single load, listeners hear sceneUnloaded for each old scene, then activeSceneChanged,
    // then sceneLoaded, the last two after the new objects have woken.
    NoteActiveChange(before);
    sceneLoaded.Raise(scene, mode);
    return scene;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    if (!scene || !scene->isLoaded() || scene == world_.persistentScene() || scene == world_.templateScene()) {
        Log::Error("Cannot unload the scene \"" + (scene ? scene->name() : std::string("(none)")) +
                   "\": it is not a loaded scene");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // Taken before Unload, while the scene still lists its roots; Poll watches these references to
    // learn when the objects are freed.
    std::vector<Ref<GameObject>> roots(scene->rootObjects().begin(), scene->rootObjects().end());
    unloads_.push_back({op, std::move(roots)});
    Scene* before = world_.activeScene();
    Unload(scene);
    NoteActiveChange(before);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    // If the same scene was loaded twice additively, the first match in load order is the one
    // unloaded.
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        Log::Error("Cannot unload the scene \"" + std::string(name) + "\": it is not loaded");
        return nullptr;
    }
    return UnloadSceneAsync(scene);
}

// Does not report a change of active scene; the caller notes the active scene beforehand and calls
// NoteActiveChange afterwards.
void SceneManager::Unload(Scene* scene) {
    world_.UnloadScene(scene);
    sceneUnloaded.Raise(scene);
}

void SceneManager::Poll() {
    // An unload is done once the end of a frame has freed its objects.
    std::vector<std::shared_ptr<AsyncOperation>> unloaded;
    // Sorted into separate lists first, because completed handlers may call UnloadSceneAsync and
    // so add to unloads_ while it would still be walked.
    std::vector<PendingUnload> stillUnloading;
    for (PendingUnload& u : unloads_) {
        // A scene without root objects counts as freed straight away, so its unload is done in the
        // next Poll.
        bool freed = std::none_of(u.roots.begin(), u.roots.end(), [](const Ref<GameObject>& r) { return bool(r); });
        if (freed)
            unloaded.push_back(std::move(u.op));
        else
            stillUnloading.push_back(std::move(u));
    }
    unloads_ = std::move(stillUnloading);
    // Runs before loads_ is taken, so a load asked for by one of these handlers is still built in
    // this Poll.
    for (auto& op : unloaded)
        op->Complete(nullptr);

    // Loads asked for by the handlers below wait for the next Poll.
    std::vector<PendingLoad> due = std::move(loads_);
    // A moved-from vector is only guaranteed to be valid, not empty.
    loads_.clear();
    // Built in the order asked: with Single loads of A and then B both due, A is built and wakes,
    // then B unloads it.
    for (PendingLoad& load : due)
        load.op->Complete(Build(load.name, load.path, load.mode));
}

void SceneManager::NoteActiveChange(Scene* before) {
    Scene* now = world_.activeScene();
    if (now != before)
        activeSceneChanged.Raise(before, now);
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->isLoaded() || scene == world_.templateScene()) {
        Log::Error("Cannot make the scene \"" + (scene ? scene->name() : std::string("(none)")) +
                   "\" active: it is not loaded");
        return false;
    }
    Scene* before = world_.activeScene();
    world_.SetActiveScene(scene);
    NoteActiveChange(before);
    // Read again after the handlers ran: one that switches to another scene makes the result
    // false.
    return world_.activeScene() == scene;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    // A copy, so callers such as Build can unload scenes while walking it.
    std::vector<Scene*> out = world_.scenes();
    std::erase(out, world_.persistentScene());
    return out;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (Scene* s : LoadedScenes())
        if (s->name() == name)
            return s;
    return nullptr;
}

// Valid indices run from 0 to sceneCount() - 1; with the persistent scene, A and B present, 0 is A
// and 1 is B.
Scene* SceneManager::GetSceneAt(int index) const {
    std::vector<Scene*> scenes = LoadedScenes();
    if (index < 0 || index >= static_cast<int>(scenes.size()))
        return nullptr;
    return scenes[static_cast<size_t>(index)];
}

GameObject* SceneManager::LoadTemplate(std::string_view guid) {
    const AssetBundles::Asset* asset = bundles_.Find(guid);
    if (!asset) {
        Log::Error("Cannot load the template " + std::string(guid) + ": no loaded asset bundle names it");
        return nullptr;
    }
    // Keyed by the GUID as the bundle holds it, not by the caller's text. Only a live tree is
    // reused; an entry whose tree was destroyed is dropped and the file read again.
    if (auto it = templates_.find(asset->guid); it != templates_.end()) {
        if (GameObject* cached = it->second.Get(); cached && !cached->IsDestroyed())
            return cached;
        templates_.erase(it);
    }
    std::string error;
    std::optional<std::string> text = fileSystem_.ReadText(asset->path, &error);
    if (!text) {
        Log::Error("Cannot load the template " + asset->guid + ": cannot read " + asset->path + ": " + error);
        return nullptr;
    }
    std::optional<Json> doc = SceneFile::Parse(*text, asset->path, SceneFile::Kind::Template);
    if (!doc)
        return nullptr;
    GameObject* root = SceneFile::LoadTemplate(*doc, asset->path, world_);
    // Failures are not cached, so the next call tries the file again.
    if (root)
        templates_[asset->guid] = root;
    return root;
}

} // namespace engine
