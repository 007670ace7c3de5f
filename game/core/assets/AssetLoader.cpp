#include "game/core/assets/AssetLoader.h"

#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/data/FileSystem.h"
#include "engine/object/ObjectWorld.h"
#include "engine/platform/Engine.h"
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
    if (engine::Guid::IsHex32(key))
        for (char& c : key)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

} // namespace

void AssetLoader::Awake() {
    BecomeInstance();
}

void AssetLoader::OnDestroy() {
    if (instance == this)
        instance = nullptr;
}

bool AssetLoader::BecomeInstance() {
    if (instance == this)
        return true;
    if (IsDestroyed())
        return false;
    if (instance) {
        engine::Destroy(gameObject());
        return false;
    }
    instance = this;
    guidToPathLookUpTable.clear();
    guidToBundle_.clear();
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

engine::Routine AssetLoader::LoadAssetBundles(std::vector<std::string> bundleNames) {
    co_await engine::NextFrame{};
    engine::AssetBundles& bundles = engine::Engine::Current()->bundles();
    // The engine loads every bundle of bundles.json before the game starts, so "already registered" cannot
    // mean "already handled" here: each required name is handled once, registered or not.
    std::set<std::string> handled;
    for (const std::string& name : bundleNames) {
        if (name.empty() || !handled.insert(name).second)
            continue;
        if (!bundles.LoadBundle(name)) {
            engine::Log::Error("Failed to load assetbundle " + name);
            continue;
        }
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
            if (guidToPathLookUpTable.emplace(key, path).second)
                guidToBundle_.emplace(key, manager.name);
        }
    }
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
    std::string path = GetPathByGuid(guid);
    if (!path.empty()) {
        auto bundle = instance->guidToBundle_.find(TableKey(guid));
        std::string preferred = bundle == instance->guidToBundle_.end() ? std::string() : bundle->second;
        return {LoadTemplateFromPath(path, preferred), false};
    }
    if (!CustomAssetManager::instance)
        return {};
    return CustomAssetManager::LoadCustomObject(guid, false);
}

AssetLoader::LoadedObject AssetLoader::LoadMannequinObject(std::string_view guid) {
    if (!CustomAssetManager::instance)
        return {};
    return CustomAssetManager::LoadCustomObject(guid, true);
}

engine::GameObject* AssetLoader::LoadTemplateFromPath(std::string_view path, std::string_view preferredBundle) {
    engine::Engine* running = engine::Engine::Current();
    if (!instance || !running || path.empty())
        return nullptr;
    engine::AssetBundles& bundles = running->bundles();
    std::vector<std::string> order;
    if (!preferredBundle.empty())
        order.emplace_back(preferredBundle);
    order.insert(order.end(), instance->loadedAssetBundles.begin(), instance->loadedAssetBundles.end());
    for (const std::string& bundle : order) {
        if (!bundles.Contains(bundle, path))
            continue;
        if (!EndsWith(path, ".template.json")) {
            engine::Log::Warning("The asset " + std::string(path) + " of bundle \"" + bundle + "\" is not a template");
            return nullptr;
        }
        std::optional<std::string> file = engine::FileSystem::ResolveInside(bundles.rootPath() + "/" + bundle, path);
        std::optional<std::string> guid = file ? bundles.GuidOf(*file) : std::nullopt;
        engine::SceneManager* scenes = engine::SceneManager::Current();
        if (!guid || !scenes)
            return nullptr;
        return scenes->LoadTemplate(*guid);
    }
    engine::Log::Warning("No loaded asset bundle holds " + std::string(path));
    return nullptr;
}

void AssetLoader::Mismatch(LoadedObject loaded) {
    engine::Log::Warning("The asset " + loaded.object->name() + " has no component of the kind asked for");
    if (loaded.instance)
        engine::ObjectWorld::Current().DestroyImmediate(loaded.object);
}

} // namespace wobo
