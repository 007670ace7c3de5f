/*
 * Saves customised objects as JSON files and rebuilds live objects from them. Saving stamps the
 * template's GUID into the object's node, and Build later follows that key from file to file until
 * it meets a GUID of the asset tables. It then instantiates that template and applies the files'
 * nodes to the copy. The direct and the routine-based load both end in Build; only the second
 * needs the live instance, because a routine must be started on a component.
 */
#include "game/core/assets/CustomAssetManager.h"

#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/ObjectWorld.h"
#include "game/core/assets/ICustomizable.h"
#include "game/core/storage/ReadOperation.h"
#include "game/core/storage/StorageManager.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace wobo {

CustomAssetManager* CustomAssetManager::instance = nullptr;

void CustomAssetManager::Awake() {
    // A later copy leaves before touching the pointer, and OnDestroy clears it only for its
    // holder, so removing the copy does not unseat the first manager.
    if (instance && instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::Statics::Register(&instance, [] { instance = nullptr; });
}

void CustomAssetManager::OnDestroy() {
    if (instance == this)
        instance = nullptr;
}

bool CustomAssetManager::SaveCustomizable(ICustomizable* customizable) {
    if (!customizable)
        return false;
    CustomizableData data = customizable->GetCustomizableData();
    if (data.customGuid.empty()) {
        engine::Log::Error("Cannot save a customised object without a custom GUID (template " + data.templateGuid +
                           ")");
        return false;
    }
    // A null node becomes an empty object so that the template key can be set on it; any other
    // non-object is refused, since it cannot take a string key.
    if (data.node.is_null())
        data.node = engine::Json::object();
    if (!data.node.is_object()) {
        engine::Log::Error("Cannot save the customised object " + data.customGuid + ": its node is not a JSON object");
        return false;
    }
    // Overwrites whatever the node held under this key, because Build finds the template through
    // it.
    data.node["PrefabGuid"] = data.templateGuid;
    return StorageManager::Write(data.customGuid, engine::DumpJson(data.node));
}

bool CustomAssetManager::DestroyCustomizable(const std::string& customizedGuid) {
    return StorageManager::Delete(customizedGuid);
}

AssetLoader::LoadedObject CustomAssetManager::LoadCustomObject(std::string_view guid, bool loadMannequin) {
    return Build(std::string(guid), loadMannequin, std::nullopt, true);
}

void CustomAssetManager::StartAsyncLoad(std::string guid, LoadedAction onLoaded) {
    // Without a manager the callback still runs, with an empty result, so the caller is not left
    // waiting.
    if (!instance) {
        engine::Log::Error("No CustomAssetManager to load " + guid + " with");
        if (onLoaded)
            onLoaded({});
        return;
    }
    instance->StartRoutine(instance->LoadCustomAssetRoutine(std::move(guid), std::move(onLoaded)));
}

// Both parameters are taken by value, so the coroutine frame holds its own copies across the wait.
// The callback runs on failure too, with an empty result.
engine::Routine CustomAssetManager::LoadCustomAssetRoutine(std::string guid, LoadedAction onLoaded) {
    std::shared_ptr<ReadOperation> read = StorageManager::Read(guid);
    co_await read->Read();
    AssetLoader::LoadedObject loaded;
    if (read->data && !read->data->empty())
        loaded = Build(guid, false, read->data, false);
    if (onLoaded)
        onLoaded(loaded);
}

// With requireCustomizable false, a template without an ICustomizable is still returned, just
// without the files' data.
AssetLoader::LoadedObject CustomAssetManager::Build(const std::string& guid, bool loadMannequin,
                                                    std::optional<std::string> firstText, bool requireCustomizable) {
    if (guid.empty())
        return {};
    // Follow the files down to a template of the tables, remembering each file's node on the way.
    std::vector<std::pair<std::string, engine::Json>> chain;
    std::string current = guid;
    const char* templateKey = loadMannequin ? "MannequinGuid" : "PrefabGuid";
    engine::GameObject* templateRoot = nullptr;
    while (!templateRoot) {
        // A GUID already in the chain means a loop: with A naming B and B naming A, the third pass
        // finds A again and stops.
        bool seen = std::any_of(chain.begin(), chain.end(), [&](const auto& link) { return link.first == current; });
        if (seen) {
            engine::Log::Error("The user-made file " + guid + " leads back to " + current +
                               " through its templates; giving nothing");
            return {};
        }
        // Checked before the next read, so sixteen files pass if the sixteenth names a template of
        // the tables, and a seventeenth is not read.
        if (static_cast<int>(chain.size()) >= kMaxTemplateChain) {
            engine::Log::Error("The user-made file " + guid + " has a template chain of more than " +
                               std::to_string(kMaxTemplateChain) + " files; giving nothing");
            return {};
        }
        // firstText stands in for the outermost file only; the files below it are read here.
        std::optional<std::string> text = chain.empty() && firstText ? firstText : StorageManager::ReadNow(current);
        if (!text || text->empty()) {
            engine::Log::Warning("No asset and no user-made file for " + current);
            return {};
        }
        std::optional<engine::Json> node = engine::ParseJson(*text);
        if (!node || !node->is_object()) {
            engine::Log::Error("The user-made file " + current + " does not hold a JSON object; giving nothing");
            return {};
        }
        std::string templateGuid = engine::GetString(*node, templateKey, "");
        if (templateGuid.empty()) {
            engine::Log::Warning("The user-made file " + current + " names no template (\"" + templateKey +
                                 "\"); giving nothing");
            return {};
        }
        // The node is moved away here, so its template GUID has to be read out first.
        chain.emplace_back(current, std::move(*node));
        // A GUID the tables know ends the walk; one they don't know is taken for another user-made
        // file and read on the next pass.
        if (!AssetLoader::GetPathByGuid(templateGuid).empty()) {
            templateRoot = AssetLoader::LoadObjectByGUID(templateGuid).object;
            if (!templateRoot) {
                engine::Log::Warning("The template " + templateGuid + " of the user-made file " + current +
                                     " could not be loaded; giving nothing");
                return {};
            }
        }
        current = templateGuid;
        // Files further down are read as the rooms read them.
        templateKey = "PrefabGuid";
    }

    // The nodes go to a fresh copy, so the loaded template stays unchanged for later loads. For A
    // naming B and B naming table template P, P is copied, then B's node is applied, then A's.
    engine::GameObject* object = engine::Instantiate(*templateRoot);
    ICustomizable* customizable = object->GetComponent<ICustomizable>();
    if (!customizable) {
        if (!requireCustomizable)
            return {object, true};
        engine::Log::Warning("The template of the user-made file " + guid +
                             " has nothing customisable; giving nothing");
        // The copy is already live, so it has to be removed before an empty result is returned.
        engine::DestroyImmediate(object);
        return {};
    }
    // Innermost file first, so the outermost file has the last word, as if each file were its own copy.
    for (auto link = chain.rbegin(); link != chain.rend(); ++link)
        customizable->SetCustomizableData(link->first, link->second);
    return {object, true};
}

} // namespace wobo
