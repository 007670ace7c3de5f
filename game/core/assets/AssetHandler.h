#pragma once

#include <string>
#include <vector>

namespace wobo {

// One asset of a bundle's table.
struct AssetContainer {
    std::string name;
    std::string guid;
    // Inside its bundle.
    std::string path;
};

// A labelled group of a bundle's table.
struct AssetHandler {
    std::string type;
    std::vector<AssetContainer> assetContainers;
};

// The template group.
struct PrefabAssetHandler : AssetHandler {};

} // namespace wobo
