#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/data/AssetBundles.h"
#include "engine/object/AssetRef.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "game/core/assets/TextAsset.h"
#include "game/core/assets/WorldAssetManager.h"
#include "game/core/util/DataAsset.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace wobo {

class MergerScriptable;

// Turns GUIDs and bundle paths into assets of every kind. At start it merges the GUID tables of the
// required bundles into one (the first bundle that lists a GUID keeps it); a GUID no table knows is the
// storage path of a user-made file, which CustomAssetManager turns into a live object.
//
// The kinds, and what a lookup gives:
//   engine::GameObject           the dormant template (*.template.json) itself
//   a component type             that component on a template's root
//   engine::Sprite               a picture (*.png, *.jpg)
//   engine::AudioClip            a sound (*.wav)
//   a DataAsset type             a data asset (*.asset.json) of that class
//   TextAsset                    the text of any other file
// Templates and components come as plain pointers (a user-made GUID gives a new live instance instead,
// which the caller places); the other kinds are shared. An asset of another kind than asked for gives
// nothing, with a log line.
class AssetLoader : public engine::Component {
public:
    template <class T>
    static constexpr bool kIsTemplateKind =
        std::is_same_v<T, engine::GameObject> || std::is_base_of_v<engine::Component, T>;
    template <class T>
    static constexpr bool kIsSharedKind = std::is_same_v<T, engine::Sprite> || std::is_same_v<T, engine::AudioClip> ||
                                          std::is_same_v<T, TextAsset> || std::is_base_of_v<DataAsset, T>;
    template <class T> using AssetPtr = std::conditional_t<kIsTemplateKind<T>, T*, std::shared_ptr<T>>;

    // A found template, and whether it is a new instance made for the caller.
    struct LoadedObject {
        engine::GameObject* object = nullptr;
        bool instance = false;
    };
    // Whether a path that no bundle holds is logged by the loader or left to the caller to report.
    enum class Missing { Log, Quiet };

    // The single loader; the first one made keeps the place and later copies remove their object.
    static AssetLoader* instance;

    // Bundle names in load order (editor data). Empty means every bundle the engine loaded, in its order.
    std::vector<std::string> requiredAssetBundles;
    // Every bundle registered so far, in registration order.
    std::vector<std::string> loadedAssetBundles;
    // The table of each loaded bundle that holds no scenes, in load order.
    std::vector<WorldAssetManager> managers;
    std::unordered_map<std::string, std::string> guidToPathLookUpTable;
    // The merge table every room takes (editor data).
    DataAssetRef<MergerScriptable> mergerScriptable;

    void Awake() override;
    void OnDestroy() override;

    // Registers the bundles the engine holds and starts loading the required ones a frame later.
    void Init();
    bool AllBundlesLoaded() const { return allBundlesLoaded_; }

    // The GUID's path inside its bundle, or "".
    static std::string GetPathByGuid(std::string_view guid);

    template <class T> static AssetPtr<T> LoadAssetByGUID(std::string_view guid) {
        CheckKind<T>();
        if constexpr (kIsTemplateKind<T>) {
            return PickAsset<T>(LoadObjectByGUID(guid));
        } else {
            const engine::AssetBundles::Asset* asset = FindByGuid(guid, true);
            return asset ? LoadTyped<T>(*asset) : nullptr;
        }
    }
    // defaultAsset for "" and "none" without any lookup, and when nothing is found.
    template <class T> static AssetPtr<T> LoadAssetByGUID(std::string_view guid, AssetPtr<T> defaultAsset) {
        if (guid.empty() || guid == "none")
            return defaultAsset;
        AssetPtr<T> asset = LoadAssetByGUID<T>(guid);
        return asset ? asset : defaultAsset;
    }
    template <class T> static AssetPtr<T> LoadAssetByPath(std::string_view path, Missing missing = Missing::Log) {
        return LoadAssetFromPath<T>(path, missing);
    }
    // From the first registered bundle whose table lists the path.
    template <class T> static AssetPtr<T> LoadAssetFromPath(std::string_view path, Missing missing = Missing::Log) {
        CheckKind<T>();
        const engine::AssetBundles::Asset* asset = FindByPath(path, {}, missing);
        return asset ? LoadTyped<T>(*asset) : nullptr;
    }
    // The asset a field names (a scene, template or data asset's reference), straight from the bundles,
    // so it serves before the tables are merged. Nothing for an empty reference.
    template <class T> static AssetPtr<T> LoadReferencedAsset(const engine::AssetRef& ref) {
        CheckKind<T>();
        if (ref.empty())
            return nullptr;
        const engine::AssetBundles::Asset* asset = FindReferenced(ref.guid);
        return asset ? LoadTyped<T>(*asset) : nullptr;
    }
    // A creator mannequin from a user-made file's "MannequinGuid"; nothing without a CustomAssetManager.
    template <class T> static T* LoadMannequinByGuid(std::string_view guid) {
        return PickAsset<T>(LoadMannequinObject(guid));
    }

    static LoadedObject LoadObjectByGUID(std::string_view guid);
    static LoadedObject LoadMannequinObject(std::string_view guid);

    // The object itself, or its root's T; an instance made for the caller that lacks T is removed again.
    template <class T> static T* PickAsset(LoadedObject loaded) {
        static_assert(kIsTemplateKind<T>, "only templates and their components come from a template");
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
    enum class Kind { Template, Sprite, Sound, DataAsset, Text };

    template <class T> static constexpr void CheckKind() {
        static_assert(kIsTemplateKind<T> || kIsSharedKind<T>,
                      "assets are templates, components of their roots, sprites, sound clips, data assets or texts");
    }
    template <class T> static constexpr Kind KindOf() {
        if constexpr (kIsTemplateKind<T>)
            return Kind::Template;
        else if constexpr (std::is_same_v<T, engine::Sprite>)
            return Kind::Sprite;
        else if constexpr (std::is_same_v<T, engine::AudioClip>)
            return Kind::Sound;
        else if constexpr (std::is_base_of_v<DataAsset, T>)
            return Kind::DataAsset;
        else
            return Kind::Text;
    }

    // The one typed load every lookup ends in: the asset of that record as a T, or nothing (logged).
    template <class T> static AssetPtr<T> LoadTyped(const engine::AssetBundles::Asset& asset) {
        if (!IsOfKind(asset, KindOf<T>()))
            return nullptr;
        if constexpr (kIsTemplateKind<T>)
            return PickAsset<T>({LoadTemplate(asset), false});
        else if constexpr (std::is_same_v<T, engine::Sprite>)
            return LoadSprite(asset);
        else if constexpr (std::is_same_v<T, engine::AudioClip>)
            return LoadSound(asset);
        else if constexpr (std::is_base_of_v<DataAsset, T>)
            return DataAsset::Load<T>(asset.guid);
        else
            return LoadText(asset);
    }

    // The record of a table GUID, in the bundle whose table gave it; nothing when no table lists it
    // (logged when reportUnknown: only templates go on to user-made files).
    static const engine::AssetBundles::Asset* FindByGuid(std::string_view guid, bool reportUnknown);
    // The record of the path in the first bundle (preferredBundle first) whose manifest lists it.
    static const engine::AssetBundles::Asset* FindByPath(std::string_view path, std::string_view preferredBundle,
                                                         Missing missing);
    static const engine::AssetBundles::Asset* FindReferenced(std::string_view guid);
    // False, logged, when the record's file is not of that kind.
    static bool IsOfKind(const engine::AssetBundles::Asset& asset, Kind kind);
    static engine::GameObject* LoadTemplate(const engine::AssetBundles::Asset& asset);
    static std::shared_ptr<engine::Sprite> LoadSprite(const engine::AssetBundles::Asset& asset);
    static std::shared_ptr<engine::AudioClip> LoadSound(const engine::AssetBundles::Asset& asset);
    static std::shared_ptr<TextAsset> LoadText(const engine::AssetBundles::Asset& asset);

    bool BecomeInstance();
    void RegisterBundle(const std::string& name);
    engine::Routine LoadAssetBundles(std::vector<std::string> bundleNames);
    static void Mismatch(LoadedObject loaded);

    // GUID -> the bundle whose table gave it, so two bundles with the same inner path cannot be confused.
    std::unordered_map<std::string, std::string> guidToBundle_;
    bool allBundlesLoaded_ = false;
};

} // namespace wobo
