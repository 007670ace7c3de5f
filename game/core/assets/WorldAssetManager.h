#pragma once

#include "game/core/assets/AssetHandler.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace wobo {

// The GUID table of one bundle, its assets sorted into groups.
class WorldAssetManager {
public:
    // The bundle's name.
    std::string name;
    PrefabAssetHandler prefabHandler;
    AssetHandler sceneHandler;
    AssetHandler spriteHandler;
    AssetHandler soundHandler;
    std::optional<AssetHandler> extraHandler;
    std::optional<AssetHandler> miscHandler;

    // Templates, scenes, sprites, sounds, the extra group when it holds anything, then the misc group.
    std::vector<const AssetContainer*> AllAssetContainers() const;
    // GUID -> path in AllAssetContainers() order; a GUID seen again (or an empty one) is logged and
    // the first entry kept.
    std::unordered_map<std::string, std::string> GetGuidToPathLookDictionary() const;
    void Init() {}

    // The table of a loaded bundle, read from the bundle's manifest; nothing (logged) without one.
    static std::optional<WorldAssetManager> FromBundle(const std::string& bundleName);
};

} // namespace wobo
