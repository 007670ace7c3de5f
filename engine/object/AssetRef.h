#pragma once

#include <string>

namespace engine {

// A field that names an asset by its GUID; the asset layer resolves it on use.
struct AssetRef {
    std::string guid;
    bool empty() const { return guid.empty(); }
    bool operator==(const AssetRef&) const = default;
};

} // namespace engine
