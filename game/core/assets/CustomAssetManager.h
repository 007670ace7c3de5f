#pragma once

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "game/core/assets/AssetLoader.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wobo {

class ICustomizable;

// Keeps customisable objects as user-made files under the storage root and brings them back: a file
// names its template ("PrefabGuid", or "MannequinGuid" in the creators), which may itself be another
// user-made file; the template is instantiated and handed the file's node.
class CustomAssetManager : public engine::Component {
public:
    // A chain of user-made files longer than this is taken for a loop and gives nothing.
    static constexpr int kMaxTemplateChain = 16;

    // The first one made keeps the place; later copies remove their object.
    static CustomAssetManager* instance;

    void Awake() override;
    void OnDestroy() override;
    void Init() {}

    // Writes the object's node, with "PrefabGuid" set to its template, to its custom GUID's file.
    static bool SaveCustomizable(ICustomizable* customizable);
    // A new live object for the user-made GUID, or nothing (logged).
    template <class T> static T* LoadCustomAsset(std::string_view guid, bool loadMannequin) {
        return AssetLoader::PickAsset<T>(LoadCustomObject(guid, loadMannequin));
    }
    // The same through a frame-stepped read; onAssetLoaded gets the object or nothing. A file that is
    // there is done within the call.
    template <class T> static void LoadCustomAssetAsync(std::string guid, std::function<void(T*)> onAssetLoaded) {
        StartAsyncLoad(std::move(guid), [onAssetLoaded](AssetLoader::LoadedObject loaded) {
            T* asset = AssetLoader::PickAsset<T>(loaded);
            if (onAssetLoaded)
                onAssetLoaded(asset);
        });
    }
    // Deletes the user-made file; true when there was one.
    static bool DestroyCustomizable(const std::string& customizedGuid);

    static AssetLoader::LoadedObject LoadCustomObject(std::string_view guid, bool loadMannequin);

private:
    using LoadedAction = std::function<void(AssetLoader::LoadedObject)>;

    static void StartAsyncLoad(std::string guid, LoadedAction onLoaded);
    engine::Routine LoadCustomAssetRoutine(std::string guid, LoadedAction onLoaded);
    // firstText is the outermost file's text when the caller has read it already.
    static AssetLoader::LoadedObject Build(const std::string& guid, bool loadMannequin,
                                           std::optional<std::string> firstText, bool requireCustomizable);
};

} // namespace wobo
