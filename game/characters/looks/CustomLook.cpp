/*
 * Keeps the creator's current folder in one process-wide string and builds new asset paths for
 * characters customised in a room; an empty folder yields an empty path, which callers must take
 * as no path.
 */
#include "game/characters/looks/CustomLook.h"

#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "game/core/assets/CustomAssetPaths.h"

#include <utility>

namespace wobo {

namespace {
std::string gFolder;
} // namespace

const std::string& CustomCharacterFolder() {
    return gFolder;
}

void SetCustomCharacterFolder(std::string folder) {
    // The folder comes in by value, so moving it saves a second copy.
    gFolder = std::move(folder);
    // A folder chosen in one engine's run is not the next one's.
    engine::Statics::Register(&gFolder, [] { gFolder.clear(); });
}

std::string NewCustomCharacterPath(std::string_view creatorFolder, std::string_view characterName) {
    if (creatorFolder.empty()) {
        engine::Log::Warning("No character creator folder is set; " + std::string(characterName) +
                             " keeps its ready-made look");
        return {};
    }
    return CustomAssetPaths::NewCustomGuid(creatorFolder);
}

} // namespace wobo
