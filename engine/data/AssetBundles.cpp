/*
 * Loads bundle folders by name, checks each manifest entry against the disk, and answers lookups
 * from memory. LoadBundle turns the name into a folder and ReadManifest fills a Bundle that is
 * still local; only when that succeeds is it appended to bundles_ and merged into the two hash
 * tables. GUID lookups go through byGuid_ to a pair of indices, while file name, suffix and alias
 * lookups scan bundles_ in load order. Generated roots are consulted only while a manifest is
 * being read, so one added later has no effect on bundles already loaded.
 */
#include "engine/data/AssetBundles.h"

#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/data/FileSystem.h"
#include "engine/data/JsonHelpers.h"

#include <cctype>
#include <filesystem>

namespace engine {

namespace {

// The cast matters: std::tolower is undefined for negative values, which a plain char can hold for
// bytes above 127.
std::string LowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "img/a.png" gives "a.png"; a path without a slash comes back whole. The result views the
// argument's storage and must not outlive it.
std::string_view FileNameOf(std::string_view path) {
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The size test comes first so that the subtraction cannot wrap around. An empty suffix matches
// every text.
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Works on the text alone: "a/./b/../c" becomes "a/c" whether or not it exists, and symbolic links
// are not followed.
std::string Normalised(std::string_view path) {
    return std::filesystem::path(path).lexically_normal().string();
}

} // namespace

AssetBundles::AssetBundles(FileSystem& fileSystem)
    : fileSystem_(fileSystem), rootPath_(Normalised(fileSystem.packagedDataPath() + "/bundles")) {
    // LoadBundle cuts the bundle name out at rootPath_.size() + 1. ResolveInside drops trailing
    // slashes from its root, so one left here would make that cut eat the name's first letter.
    while (rootPath_.size() > 1 && rootPath_.back() == '/')
        rootPath_.pop_back();
}

bool AssetBundles::LoadBundle(const std::string& name) {
    std::optional<std::string> folder = FileSystem::ResolveInside(rootPath_, name);
    if (!folder) {
        Log::Error("Refusing to load the asset bundle \"" + name + "\": not a bundle name");
        return false;
    }
    // The key is the name as ResolveInside cleaned it: "./ui//menu" becomes "ui/menu", so both
    // spellings count as one bundle.
    std::string key = folder->substr(rootPath_.size() + 1);
    if (IsLoaded(key))
        return true;
    if (!fileSystem_.DirectoryExists(*folder)) {
        Log::Error("Asset bundle \"" + key + "\" not found: no folder " + *folder);
        return false;
    }
    Bundle bundle;
    bundle.name = key;
    if (!ReadManifest(*folder, key, bundle))
        return false;
    // Append before merging: when two GUIDs in one manifest differ only in case, Merge looks up
    // the winner in bundles_ at this bundle's own index.
    bundles_.push_back(std::move(bundle));
    loadedNames_.push_back(key);
    Merge(bundles_.back(), bundles_.size() - 1);
    return true;
}

bool AssetBundles::ReadManifest(const std::string& folder, const std::string& name, Bundle& bundle) const {
    std::string path = folder + "/manifest.json";
    std::string error;
    std::optional<std::string> text = fileSystem_.ReadText(path, &error);
    // Parsing is tried only after a successful read, so it cannot overwrite the read's error text.
    std::optional<Json> root = text ? ParseJson(*text, &error) : std::nullopt;
    if (!root) {
        Log::Error("Asset bundle \"" + name + "\" has no usable manifest " + path + ": " + error);
        return false;
    }
    const Json* assets = FindMember(*root, "assets");
    std::optional<bool> scenes = GetBool(*root, "scenes");
    // !scenes asks whether there is a value, so "scenes": false passes and a missing one is
    // refused.
    if (!assets || !assets->is_object() || !scenes) {
        Log::Error("The manifest " + path + " needs an \"assets\" object and a true or false \"scenes\"");
        return false;
    }
    std::string declaredName = GetString(*root, "name", "");
    // Only the last segment has to match: the bundle "ui/menu" should declare "menu". A mismatch
    // does not stop the load.
    if (declaredName != FileNameOf(name))
        Log::Warning("The manifest " + path + " names its bundle \"" + declaredName + "\"; using the folder name \"" +
                     name + "\"");
    bundle.scenes = *scenes;
    ReadAssets(*assets, folder, bundle);
    if (const Json* aliases = FindMember(*root, "sceneAliases"))
        ReadSceneAliases(*aliases, bundle);
    return true;
}

void AssetBundles::ReadSceneAliases(const Json& aliases, Bundle& bundle) const {
    std::string where = "The manifest of asset bundle \"" + bundle.name + "\": ";
    if (!aliases.is_object()) {
        Log::Warning(where + "\"sceneAliases\" is not an object; no aliases");
        return;
    }
    for (const auto& item : aliases.items()) {
        // The type test must precede get<std::string>(), which throws on any other JSON type.
        if (item.key().empty() || !item.value().is_string() || item.value().get<std::string>().empty()) {
            Log::Warning(where + "skipping the scene alias \"" + item.key() + "\": it needs a scene name");
            continue;
        }
        bundle.sceneAliases.emplace_back(item.key(), item.value().get<std::string>());
    }
}

void AssetBundles::ReadAssets(const Json& assets, const std::string& folder, Bundle& bundle) const {
    std::string where = "The manifest of asset bundle \"" + bundle.name + "\": skipping ";
    for (const auto& item : assets.items()) {
        const std::string& guid = item.key();
        if (!Guid::IsHex32(guid)) {
            Log::Warning(where + "\"" + guid + "\", not a GUID of 32 hex digits");
            continue;
        }
        // A value that is not a string ends in the same warning as a path leading out of the
        // folder.
        std::optional<std::string> path = item.value().is_string()
                                              ? FileSystem::ResolveInside(folder, item.value().get<std::string>())
                                              : std::nullopt;
        if (!path) {
            Log::Warning(where + guid + ", its path " + DumpJson(item.value()) + " is not a path inside the bundle");
            continue;
        }
        // folder has no trailing slash, so with "/d/bundles/ui" the path "/d/bundles/ui/img/a.png"
        // gives "img/a.png".
        std::string relative = path->substr(folder.size() + 1);
        // The bundle folder is tried first, then the generated roots in the order they were added:
        // root "/gen" gives "/gen/ui/img/a.png". The loop tests found before each step and stops
        // at the first file that exists; the check after it judges the last candidate.
        std::string found = *path;
        // Pictures and sounds made at build time live outside the source tree.
        for (size_t r = 0; r < generatedRoots_.size() && !fileSystem_.Exists(found); ++r)
            if (auto alt = FileSystem::ResolveInside(generatedRoots_[r] + "/" + bundle.name, relative))
                found = *alt;
        if (!fileSystem_.Exists(found)) {
            Log::Warning(where + guid + ", its file " + *path + " does not exist");
            continue;
        }
        bundle.assets.push_back({LowerCase(guid), bundle.name, relative, found});
    }
}

void AssetBundles::Merge(const Bundle& bundle, size_t bundleIndex) {
    for (size_t i = 0; i < bundle.assets.size(); ++i) {
        const Asset& asset = bundle.assets[i];
        // Recorded before the duplicate test, so the path of an asset that loses its GUID is still
        // known to GuidOf. emplace keeps the first GUID given to a path.
        guidByPath_.emplace(asset.path, asset.guid);
        auto [it, inserted] = byGuid_.emplace(asset.guid, Location{bundleIndex, i});
        if (inserted)
            continue;
        // The winner can come from an earlier bundle or from an earlier entry of this one.
        const Asset& winner = bundles_[it->second.bundle].assets[it->second.asset];
        Log::Info("Asset " + asset.guid + " in bundle \"" + bundle.name + "\" is already named by bundle \"" +
                  winner.bundle + "\"; keeping " + winner.path);
    }
}

// Stripping stops at one character, so "/" survives as a root; an empty string is ignored.
void AssetBundles::AddGeneratedRoot(std::string root) {
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    if (!root.empty())
        generatedRoots_.push_back(std::move(root));
}

bool AssetBundles::IsLoaded(std::string_view bundle) const {
    return FindBundle(bundle) != nullptr;
}

// A bundle that is not loaded answers false, like one whose manifest says so.
bool AssetBundles::IsSceneBundle(std::string_view bundle) const {
    const Bundle* found = FindBundle(bundle);
    return found && found->scenes;
}

bool AssetBundles::Contains(std::string_view bundle, std::string_view relativePath) const {
    const Bundle* found = FindBundle(bundle);
    if (!found)
        return false;
    std::string folder = rootPath_ + "/" + found->name;
    std::optional<std::string> path = FileSystem::ResolveInside(folder, relativePath);
    if (!path)
        return false;
    // Cleaned the same way as the manifest's paths, so "./img//a.png" matches the entry
    // "img/a.png".
    std::string relative = path->substr(folder.size() + 1);
    for (const Asset& asset : found->assets)
        if (asset.relativePath == relative)
            return true;
    return false;
}

// The pointer leads into the bundle's own asset list; the caller does not own it.
const AssetBundles::Asset* AssetBundles::Find(std::string_view guid) const {
    auto it = byGuid_.find(LowerCase(guid));
    if (it == byGuid_.end())
        return nullptr;
    return &bundles_[it->second.bundle].assets[it->second.asset];
}

std::optional<std::string> AssetBundles::Resolve(std::string_view guid) const {
    const Asset* asset = Find(guid);
    if (!asset)
        return std::nullopt;
    return asset->path;
}

// Resolve on the returned GUID can give a different file, namely when another bundle won that
// GUID.
std::optional<std::string> AssetBundles::GuidOf(std::string_view path) const {
    auto it = guidByPath_.find(Normalised(path));
    if (it == guidByPath_.end())
        return std::nullopt;
    return it->second;
}

// Without a bundle all are searched. If "icons/a.png" and "big/a.png" share a bundle, the earlier
// manifest entry answers to "a.png".
std::optional<std::string> AssetBundles::FindByName(std::optional<std::string_view> bundle,
                                                    std::string_view fileName) const {
    for (const Bundle& b : bundles_) {
        if (bundle && b.name != *bundle)
            continue;
        for (const Asset& asset : b.assets)
            if (FileNameOf(asset.relativePath) == fileName)
                return asset.path;
    }
    return std::nullopt;
}

std::optional<std::string> AssetBundles::SceneAlias(std::string_view name) const {
    for (const Bundle& b : bundles_)
        for (const auto& [alias, scene] : b.sceneAliases)
            if (alias == name)
                return scene;
    return std::nullopt;
}

std::vector<std::string> AssetBundles::AllPaths(std::string_view suffix) const {
    // Only one leading star is dropped; a star anywhere else is compared literally. "*" alone
    // lists every asset.
    if (!suffix.empty() && suffix.front() == '*')
        suffix.remove_prefix(1);
    std::vector<std::string> out;
    for (const Bundle& b : bundles_)
        for (const Asset& asset : b.assets)
            if (EndsWith(asset.relativePath, suffix))
                out.push_back(asset.path);
    return out;
}

std::optional<std::string> AssetBundles::ReadAssetText(std::string_view guid) const {
    const Asset* asset = Find(guid);
    if (!asset) {
        Log::Warning("No loaded asset bundle names the asset " + std::string(guid));
        return std::nullopt;
    }
    std::string error;
    std::optional<std::string> text = fileSystem_.ReadText(asset->path, &error);
    if (!text)
        Log::Warning("Could not read the asset " + asset->guid + " at " + asset->path + ": " + error);
    return text;
}

// Names are compared exactly as LoadBundle stored them: after loading "ui/", the bundle is found
// as "ui" and not as "ui/".
const AssetBundles::Bundle* AssetBundles::FindBundle(std::string_view name) const {
    for (const Bundle& b : bundles_)
        if (b.name == name)
            return &b;
    return nullptr;
}

} // namespace engine
