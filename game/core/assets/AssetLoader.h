#pragma once

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Routine.h"
#include "game/core/assets/WorldAssetManager.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace wobo {

// Turns GUIDs into templates. At start it merges the GUID tables of the required bundles into one
// (the first bundle that lists a GUID keeps it); a GUID no table knows is the storage path of a
// user-made file, which CustomAssetManager turns into a live object.
//
// Assets are templates: LoadAssetByGUID<engine::GameObject> gives the dormant template itself and
// LoadAssetByGUID<SomeComponent> that component on the template's root; a user-made GUID gives a new
// live instance instead, which the caller places.
class AssetLoader : public engine::Component {
public:
    // A found asset, and whether it is a new instance made for the caller.
    struct LoadedObject {
        engine::GameObject* object = nullptr;
        bool instance = false;
    };

    // The single loader; the first one made keeps the place and later copies remove their object.
    static AssetLoader* instance;

    // Bundle names in load order (editor data). Empty means every bundle the engine loaded, in its order.
    std::vector<std::string> requiredAssetBundles;
    // Every bundle registered so far, in registration order.
    std::vector<std::string> loadedAssetBundles;
    // The table of each loaded bundle that holds no scenes, in load order.
    std::vector<WorldAssetManager> managers;
    std::unordered_map<std::string, std::string> guidToPathLookUpTable;

    void Awake() override;
    void OnDestroy() override;

    // Registers the bundles the engine holds and starts loading the required ones a frame later.
    void Init();
    bool AllBundlesLoaded() const { return allBundlesLoaded_; }

    // The GUID's path inside its bundle, or "".
    static std::string GetPathByGuid(std::string_view guid);

    template <class T> static T* LoadAssetByGUID(std::string_view guid) { return PickAsset<T>(LoadObjectByGUID(guid)); }
    // defaultAsset for "" and "none" without any lookup, and when nothing is found.
    template <class T> static T* LoadAssetByGUID(std::string_view guid, T* defaultAsset) {
        if (guid.empty() || guid == "none")
            return defaultAsset;
        T* asset = LoadAssetByGUID<T>(guid);
        return asset ? asset : defaultAsset;
    }
    template <class T> static T* LoadAssetByPath(std::string_view path) { return LoadAssetFromPath<T>(path); }
    // From the first registered bundle whose table lists the path.
    template <class T> static T* LoadAssetFromPath(std::string_view path) {
        return PickAsset<T>({LoadTemplateFromPath(path, {}), false});
    }
    // A creator mannequin from a user-made file's "MannequinGuid"; nothing without a CustomAssetManager.
    template <class T> static T* LoadMannequinByGuid(std::string_view guid) {
        return PickAsset<T>(LoadMannequinObject(guid));
    }

    static LoadedObject LoadObjectByGUID(std::string_view guid);
    static LoadedObject LoadMannequinObject(std::string_view guid);
    // The dormant template at the path, looked for in preferredBundle first; nothing (logged) otherwise.
    static engine::GameObject* LoadTemplateFromPath(std::string_view path, std::string_view preferredBundle);

    // The object itself, or its root's T; an instance made for the caller that lacks T is removed again.
    template <class T> static T* PickAsset(LoadedObject loaded) {
        static_assert(std::is_same_v<T, engine::GameObject> || std::is_base_of_v<engine::Component, T>,
                      "assets are templates: ask for the game object or a component of its root");
        if (!loaded.object)
            return nullptr;
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return loaded.object;
        } else {
            T* component = loaded.object->GetComponent<T>();
            if (!component)
                Mismatch(loaded);
            return component;
        }
    }

private:
    bool BecomeInstance();
    void RegisterBundle(const std::string& name);
    engine::Routine LoadAssetBundles(std::vector<std::string> bundleNames);
    static void Mismatch(LoadedObject loaded);

    // GUID -> the bundle whose table gave it, so two bundles with the same inner path cannot be confused.
    std::unordered_map<std::string, std::string> guidToBundle_;
    bool allBundlesLoaded_ = false;
};

} // namespace wobo
