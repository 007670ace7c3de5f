/*
 * Turns a bundle's manifest into groups of assets and flattens those groups into a GUID-to-path
 * table. FromBundle checks each manifest entry, makes its path relative to the bundle and picks a
 * group by file suffix. AllAssetContainers fixes the order of the groups, and
 * GetGuidToPathLookDictionary relies on that order to decide which entry wins when a GUID occurs
 * twice.
 */
#include "game/core/assets/WorldAssetManager.h"

#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/data/FileSystem.h"
#include "engine/data/JsonHelpers.h"
#include "engine/platform/Engine.h"

#include <cctype>

namespace wobo {

namespace {

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The size test comes first because the subtraction would wrap round for a text shorter than
    // the suffix.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string LowerCase(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "rooms/Chair.template.json" is named "Chair".
std::string AssetName(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    // Cuts at the first dot, so double extensions go as a whole; a name without a dot is kept
    // entire.
    return file.substr(0, file.find('.'));
}

} // namespace

// The pointers lead into this manager's own groups, so they hold only while the manager lives and
// its groups are not changed.
std::vector<const AssetContainer*> WorldAssetManager::AllAssetContainers() const {
    std::vector<const AssetContainer*> all;
    auto add = [&all](const AssetHandler& handler) {
        for (const AssetContainer& container : handler.assetContainers)
            all.push_back(&container);
    };
    add(prefabHandler);
    add(sceneHandler);
    add(spriteHandler);
    add(soundHandler);
    if (extraHandler && !extraHandler->assetContainers.empty())
        add(*extraHandler);
    if (miscHandler)
        add(*miscHandler);
    return all;
}

std::unordered_map<std::string, std::string> WorldAssetManager::GetGuidToPathLookDictionary() const {
    std::unordered_map<std::string, std::string> table;
    for (const AssetContainer* container : AllAssetContainers()) {
        // An empty GUID is skipped before emplace is tried, and emplace leaves an existing key
        // alone, so a template beats a sprite with the same GUID.
        if (container->guid.empty() || !table.emplace(container->guid, container->path).second)
            engine::Log::Warning("Duplicate key : " + container->guid);
    }
    return table;
}

std::optional<WorldAssetManager> WorldAssetManager::FromBundle(const std::string& bundleName) {
    engine::Engine* running = engine::Engine::Current();
    if (!running)
        return std::nullopt;
    std::optional<std::string> folder = engine::FileSystem::ResolveInside(running->bundles().rootPath(), bundleName);
    if (!folder)
        return std::nullopt;
    std::string manifestPath = *folder + "/manifest.json";
    std::string error;
    // Reading and parsing share one error text, so the message below can give the reason for
    // whichever step failed.
    std::optional<std::string> text = running->fileSystem().ReadText(manifestPath, &error);
    std::optional<engine::Json> manifest = text ? engine::ParseJson(*text, &error) : std::nullopt;
    // Points into manifest, which therefore has to stay alive until the loop below is done.
    const engine::Json* assets = manifest ? engine::FindMember(*manifest, "assets") : nullptr;
    if (!assets || !assets->is_object()) {
        engine::Log::Error("The asset bundle \"" + bundleName + "\" has no GUID table in " + manifestPath +
                           (error.empty() ? std::string() : ": " + error));
        return std::nullopt;
    }

    WorldAssetManager manager;
    manager.name = bundleName;
    manager.prefabHandler.type = "prefabs";
    manager.sceneHandler.type = "scenes";
    manager.spriteHandler.type = "sprites";
    manager.soundHandler.type = "sounds";
    manager.miscHandler = AssetHandler{"misc", {}};
    // The engine has already said what is wrong with a bad entry; here it is only left out.
    for (const auto& item : assets->items()) {
        if (!engine::Guid::IsHex32(item.key()) || !item.value().is_string())
            continue;
        std::optional<std::string> path = engine::FileSystem::ResolveInside(*folder, item.value().get<std::string>());
        if (!path)
            continue;
        // Drops the folder and the slash after it: with folder "/b/rooms", eight characters long,
        // "/b/rooms/Chair.png" is cut at nine and gives "Chair.png".
        std::string relative = path->substr(folder->size() + 1);
        // Lower-casing makes two spellings of one GUID the same key, so the lookup table sees them
        // as duplicates.
        AssetContainer container{AssetName(relative), LowerCase(item.key()), relative};
        // Misc is the fallback for a suffix not matched below. The match respects case, so
        // "Lamp.PNG" lands here.
        AssetHandler* group = &*manager.miscHandler;
        if (EndsWith(relative, ".template.json"))
            group = &manager.prefabHandler;
        else if (EndsWith(relative, ".scene.json"))
            group = &manager.sceneHandler;
        else if (EndsWith(relative, ".png") || EndsWith(relative, ".jpg"))
            group = &manager.spriteHandler;
        else if (EndsWith(relative, ".wav"))
            group = &manager.soundHandler;
        group->assetContainers.push_back(std::move(container));
    }
    return manager;
}

} // namespace wobo
