#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class FileSystem;

// The packaged asset bundles: folders <packaged>/bundles/<name>/ with a manifest.json
//   {"name": "<name>", "scenes": <bool>, "assets": {"<32 hex digits>": "<path inside the bundle>", ...},
//    "sceneAliases": {"<other name>": "<scene name>", ...}}   (optional)
// Their GUID tables merge into one; the first bundle loaded that names a GUID keeps it.
// GUIDs are matched without regard to case and stored in lower case.
class AssetBundles {
public:
    struct Asset {
        std::string guid;
        std::string bundle;
        std::string relativePath; // as normalised from the manifest
        std::string path;         // absolute
    };

    explicit AssetBundles(FileSystem& fileSystem);

    const std::string& rootPath() const { return rootPath_; }
    // A folder laid out like bundles/ (<root>/<bundle>/<path>) with files made at build time:
    // manifest entries missing from the bundle folder are looked for there. Add before loading.
    void AddGeneratedRoot(std::string root);

    // False (and an error in the log) for a missing folder or an unusable manifest. Bad entries are
    // logged and skipped; the rest of the bundle still loads. Loading a bundle twice is harmless.
    bool LoadBundle(const std::string& name);
    const std::vector<std::string>& LoadedBundles() const { return loadedNames_; }
    bool IsLoaded(std::string_view bundle) const;
    bool IsSceneBundle(std::string_view bundle) const;
    // Whether the bundle's manifest lists that path (also when another bundle won its GUID).
    bool Contains(std::string_view bundle, std::string_view relativePath) const;

    const Asset* Find(std::string_view guid) const;
    std::optional<std::string> Resolve(std::string_view guid) const;
    // The GUID a manifest gives to that absolute path.
    std::optional<std::string> GuidOf(std::string_view path) const;
    // The first asset whose file name (last path segment) is fileName, in one bundle or in load order.
    std::optional<std::string> FindByName(std::optional<std::string_view> bundle, std::string_view fileName) const;
    // Absolute paths ending in suffix ("*.scene.json" or ".scene.json"), bundles in load order and each
    // bundle in manifest order.
    std::vector<std::string> AllPaths(std::string_view suffix) const;
    // The scene another name stands for, from the first bundle in load order that gives it.
    std::optional<std::string> SceneAlias(std::string_view name) const;
    // The asset's text; nothing (logged) when the GUID is unknown or the file cannot be read.
    std::optional<std::string> ReadAssetText(std::string_view guid) const;

private:
    struct Bundle {
        std::string name;
        bool scenes = false;
        std::vector<Asset> assets;
        std::vector<std::pair<std::string, std::string>> sceneAliases;
    };

    const Bundle* FindBundle(std::string_view name) const;
    bool ReadManifest(const std::string& folder, const std::string& name, Bundle& bundle) const;
    void ReadAssets(const nlohmann::ordered_json& assets, const std::string& folder, Bundle& bundle) const;
    void ReadSceneAliases(const nlohmann::ordered_json& aliases, Bundle& bundle) const;
    void Merge(const Bundle& bundle, size_t bundleIndex);

    FileSystem& fileSystem_;
    std::string rootPath_;
    std::vector<std::string> generatedRoots_;
    std::vector<Bundle> bundles_;
    std::vector<std::string> loadedNames_;
    // Indices into bundles_ and their assets, so the tables stay valid as bundles are added.
    struct Location {
        size_t bundle;
        size_t asset;
    };
    std::unordered_map<std::string, Location> byGuid_;
    std::unordered_map<std::string, std::string> guidByPath_;
};

} // namespace engine
