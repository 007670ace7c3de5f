/*
 * Finds and loads assets by GUID or by their path inside a bundle. Init registers the engine's
 * bundles and starts LoadAssetBundles, which a frame later collects the bundles' tables and merges
 * them into a GUID-to-path map and a matching GUID-to-bundle map. Look-ups end in an asset record,
 * whose kind is checked before it is loaded. GetPathByGuid and FindByGuid read the maps through
 * `instance`, so they depend on the merge, whose end AllBundlesLoaded reports; FindReferenced asks
 * the engine directly.
 */
#include "game/core/assets/AssetLoader.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/data/FileSystem.h"
#include "engine/object/ObjectWorld.h"
#include "engine/platform/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/core/assets/CustomAssetManager.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace wobo {

AssetLoader* AssetLoader::instance = nullptr;

namespace {

// Table GUIDs are 32 hex digits in lower case; user-made GUIDs are paths and keep their case.
std::string TableKey(std::string_view guid) {
    std::string key(guid);
    // The merge and the look-ups both build their keys here, so a hex GUID matches in either case,
    // while a path such as "Hats/Red" is left untouched.
    if (engine::Guid::IsHex32(key))
        for (char& c : key)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The size test must come first: with a text shorter than the suffix the subtraction would
    // wrap round and substr would throw. For "a.png" and ".png", 5 - 4 = 1 and the rest from 1 is
    // ".png".
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

} // namespace

void AssetLoader::Awake() {
    BecomeInstance();
}

void AssetLoader::OnDestroy() {
    // A duplicate on its way out must not clear the pointer to the loader that holds the place.
    if (instance == this)
        instance = nullptr;
}

// Called from Awake and from Init, so the loader takes its place whichever runs first. The later
// call returns at once and keeps the maps.
bool AssetLoader::BecomeInstance() {
    if (instance == this)
        return true;
    // A duplicate already marked for removal must not take a place that has become free since.
    if (IsDestroyed())
        return false;
    if (instance) {
        engine::Destroy(gameObject());
        return false;
    }
    instance = this;
    guidToPathLookUpTable.clear();
    guidToBundle_.clear();
    // Hands over a function that nulls the pointer, for a reset that does not go through
    // OnDestroy.
    engine::Statics::Register(&instance, [] { instance = nullptr; });
    return true;
}

void AssetLoader::Init() {
    if (!BecomeInstance())
        return;
    engine::Engine* running = engine::Engine::Current();
    if (!running) {
        engine::Log::Error("AssetLoader: no engine is running, so there are no bundles to load");
        return;
    }
    managers.clear();
    loadedAssetBundles.clear();
    allBundlesLoaded_ = false;
    // Done before the routine starts, so path look-ups have their bundle order during the wait.
    for (const std::string& name : running->bundles().LoadedBundles())
        RegisterBundle(name);
    // bundles.json already names the bundles in load order; the list here need not repeat it.
    std::vector<std::string> names =
        requiredAssetBundles.empty() ? running->bundles().LoadedBundles() : requiredAssetBundles;
    StartRoutine(LoadAssetBundles(std::move(names)));
}

void AssetLoader::RegisterBundle(const std::string& name) {
    if (std::find(loadedAssetBundles.begin(), loadedAssetBundles.end(), name) == loadedAssetBundles.end())
        loadedAssetBundles.push_back(name);
}

// The names are taken by value because the coroutine outlives the call; a reference could dangle
// after the first co_await.
engine::Routine AssetLoader::LoadAssetBundles(std::vector<std::string> bundleNames) {
    co_await engine::NextFrame{};
    engine::AssetBundles& bundles = engine::Engine::Current()->bundles();
    // The engine loads every bundle of bundles.json before the game starts, so "already registered" cannot
    // mean "already handled" here: each required name is handled once, registered or not.
    std::set<std::string> handled;
    for (const std::string& name : bundleNames) {
        // insert reports false for a name seen before, so "a", "b", "a" handles "a" once.
        if (name.empty() || !handled.insert(name).second)
            continue;
        if (!bundles.LoadBundle(name)) {
            engine::Log::Error("Failed to load assetbundle " + name);
            continue;
        }
        // A scene bundle contributes no table to the merge.
        if (bundles.IsSceneBundle(name))
            continue;
        engine::Log::Info("trying to add manager");
        if (std::optional<WorldAssetManager> manager = WorldAssetManager::FromBundle(name)) {
            managers.push_back(std::move(*manager));
            engine::Log::Info("manager added: " + managers.back().name);
        }
        RegisterBundle(name);
    }
    for (const WorldAssetManager& manager : managers) {
        for (const auto& [guid, path] : manager.GetGuidToPathLookDictionary()) {
            std::string key = TableKey(guid);
            // emplace keeps an existing entry, and the bundle is noted only when the path was
            // taken. If A and then B list one GUID with paths x and y, the maps hold x and A,
            // never a mix.
            if (guidToPathLookUpTable.emplace(key, path).second)
                guidToBundle_.emplace(key, manager.name);
        }
    }
    // Means that the pass is over, not that each bundle loaded: failed ones were logged and
    // skipped.
    allBundlesLoaded_ = true;
}

std::string AssetLoader::GetPathByGuid(std::string_view guid) {
    if (!instance || guid.empty())
        return {};
    auto it = instance->guidToPathLookUpTable.find(TableKey(guid));
    return it == instance->guidToPathLookUpTable.end() ? std::string() : it->second;
}

AssetLoader::LoadedObject AssetLoader::LoadObjectByGUID(std::string_view guid) {
    if (guid.empty())
        return {};
    if (!GetPathByGuid(guid).empty()) {
        const engine::AssetBundles::Asset* asset = FindByGuid(guid, false);
        // A GUID the table knows ends here even when it gives no template; only unknown ones go on
        // to the user-made files.
        if (!asset || !IsOfKind(*asset, Kind::Template))
            return {};
        return {LoadTemplate(*asset), false};
    }
    if (!CustomAssetManager::instance)
        return {};
    return CustomAssetManager::LoadCustomObject(guid, false);
}

AssetLoader::LoadedObject AssetLoader::LoadMannequinObject(std::string_view guid) {
    if (!CustomAssetManager::instance)
        return {};
    // No table is consulted; the true flag is what sets this call apart from the one in
    // LoadObjectByGUID.
    return CustomAssetManager::LoadCustomObject(guid, true);
}

const engine::AssetBundles::Asset* AssetLoader::FindByGuid(std::string_view guid, bool reportUnknown) {
    engine::Engine* running = engine::Engine::Current();
    if (!running || guid.empty())
        return nullptr;
    const std::string key = TableKey(guid);
    if (!instance || !instance->guidToPathLookUpTable.count(key)) {
        if (reportUnknown)
            engine::Log::Warning("No bundle table lists the asset " + std::string(guid));
        return nullptr;
    }
    const std::string& path = instance->guidToPathLookUpTable.at(key);
    auto bundle = instance->guidToBundle_.find(key);
    const std::string preferred = bundle == instance->guidToBundle_.end() ? std::string() : bundle->second;
    // One look-up when the engine's record is the table's own; by path when the bundles disagree.
    const engine::AssetBundles::Asset* asset = running->bundles().Find(key);
    if (asset && asset->bundle == preferred && asset->relativePath == path)
        return asset;
    return FindByPath(path, preferred, Missing::Log);
}

const engine::AssetBundles::Asset* AssetLoader::FindByPath(std::string_view path, std::string_view preferredBundle,
                                                           Missing missing) {
    engine::Engine* running = engine::Engine::Current();
    if (!running || path.empty())
        return nullptr;
    const engine::AssetBundles& bundles = running->bundles();
    // Without a loader, or before it registered any, the engine's bundles in their load order.
    const std::vector<std::string>& registered =
        instance && !instance->loadedAssetBundles.empty() ? instance->loadedAssetBundles : bundles.LoadedBundles();
    std::vector<std::string> order;
    order.reserve(registered.size() + 1);
    if (!preferredBundle.empty())
        order.emplace_back(preferredBundle);
    // The preferred bundle can now appear twice. That does no harm: the first bundle listing the
    // path ends the search, and one that does not list it is just passed over again.
    order.insert(order.end(), registered.begin(), registered.end());
    for (const std::string& bundle : order) {
        if (!bundles.Contains(bundle, path))
            continue;
        std::optional<std::string> inside = engine::FileSystem::ResolveInside(bundles.rootPath() + "/" + bundle, path);
        if (inside) {
            // The 2 counts the slashes after the root and after the bundle. With root "data" and
            // bundle "room", 4 + 4 + 2 = 10, so "data/room/a/b.png" becomes "a/b.png".
            const std::string relative = inside->substr(bundles.rootPath().size() + bundle.size() + 2);
            // A GUID leads to one record, which may belong to another bundle, so both bundle and
            // path must match before it is accepted.
            auto ours = [&](const std::optional<std::string>& guid) -> const engine::AssetBundles::Asset* {
                const engine::AssetBundles::Asset* asset = guid ? bundles.Find(*guid) : nullptr;
                return asset && asset->bundle == bundle && asset->relativePath == relative ? asset : nullptr;
            };
            if (const engine::AssetBundles::Asset* asset = ours(bundles.GuidOf(*inside)))
                return asset;
            // The file may sit in the build's generated folder, so go by the manifests' own records.
            for (const std::string& file : bundles.AllPaths(relative))
                if (const engine::AssetBundles::Asset* asset = ours(bundles.GuidOf(file)))
                    return asset;
        }
        // The first bundle that lists the path answers, also when it cannot give the asset.
        engine::Log::Warning("The asset " + std::string(path) + " of bundle \"" + bundle +
                             "\" shares its GUID with an asset of an earlier bundle; it cannot be had");
        return nullptr;
    }
    if (missing == Missing::Log)
        engine::Log::Warning("No loaded asset bundle holds " + std::string(path));
    return nullptr;
}

const engine::AssetBundles::Asset* AssetLoader::FindReferenced(std::string_view guid) {
    engine::Engine* running = engine::Engine::Current();
    // The GUID goes to the engine as written, without TableKey's lower-casing.
    const engine::AssetBundles::Asset* asset = running ? running->bundles().Find(guid) : nullptr;
    if (!asset)
        engine::Log::Warning("No loaded asset bundle holds the asset " + std::string(guid));
    return asset;
}

bool AssetLoader::IsOfKind(const engine::AssetBundles::Asset& asset, Kind kind) {
    const std::string& path = asset.relativePath;
    const bool picture = EndsWith(path, ".png") || EndsWith(path, ".jpg");
    const bool sound = EndsWith(path, ".wav");
    bool fits = false;
    const char* what = "";
    switch (kind) {
    case Kind::Template:
        fits = EndsWith(path, ".template.json");
        what = "a template";
        break;
    case Kind::Sprite:
        fits = picture;
        what = "a sprite";
        break;
    case Kind::Sound:
        fits = sound;
        what = "a sound clip";
        break;
    case Kind::DataAsset:
        fits = EndsWith(path, ".asset.json");
        what = "a data asset";
        break;
    case Kind::Text:
        // Whatever is neither picture nor sound counts as text, templates and data assets
        // included. Suffixes are compared case-sensitively, so "a.PNG" is no picture here.
        fits = !picture && !sound;
        what = "a text";
        break;
    }
    if (!fits)
        engine::Log::Warning("The asset " + path + " of bundle \"" + asset.bundle + "\" is not " + what);
    return fits;
}

engine::GameObject* AssetLoader::LoadTemplate(const engine::AssetBundles::Asset& asset) {
    engine::SceneManager* scenes = engine::SceneManager::Current();
    return scenes ? scenes->LoadTemplate(asset.guid) : nullptr;
}

std::shared_ptr<engine::Sprite> AssetLoader::LoadSprite(const engine::AssetBundles::Asset& asset) {
    engine::Engine* running = engine::Engine::Current();
    return running ? running->sprites().Get(asset.guid) : nullptr;
}

std::shared_ptr<engine::AudioClip> AssetLoader::LoadSound(const engine::AssetBundles::Asset& asset) {
    engine::AudioLibrary* library = engine::AudioLibrary::Shared();
    return library ? library->Get(asset.guid) : nullptr;
}

std::shared_ptr<TextAsset> AssetLoader::LoadText(const engine::AssetBundles::Asset& asset) {
    engine::Engine* running = engine::Engine::Current();
    std::optional<std::string> text = running ? running->bundles().ReadAssetText(asset.guid) : std::nullopt;
    if (!text)
        return nullptr;
    const size_t slash = asset.relativePath.rfind('/');
    std::string name = asset.relativePath.substr(slash == std::string::npos ? 0 : slash + 1);
    // The name ends at the first dot: "rooms/intro.dialog.txt" has its slash at 5, leaving
    // "intro.dialog.txt" and then "intro". Without a dot, find gives npos and the whole name
    // stays.
    return std::make_shared<TextAsset>(TextAsset{name.substr(0, name.find('.')), std::move(*text)});
}

void AssetLoader::Mismatch(LoadedObject loaded) {
    // Logged first, because the name cannot be read once the object is destroyed.
    engine::Log::Warning("The asset " + loaded.object->name() + " has no component of the kind asked for");
    // Only an instance made for this caller is removed; a template is shared and must survive.
    if (loaded.instance)
        engine::DestroyImmediate(loaded.object);
}

} // namespace wobo
