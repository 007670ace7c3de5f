#include "game/characters/looks/CustomLook.h"

#include "engine/base/Log.h"
#include "game/core/assets/CustomAssetPaths.h"

namespace wobo {

std::string NewCustomCharacterPath(std::string_view creatorFolder, std::string_view characterName) {
    if (creatorFolder.empty()) {
        engine::Log::Warning("No character creator folder is set; " + std::string(characterName) +
                             " keeps its ready-made look");
        return {};
    }
    return CustomAssetPaths::NewCustomGuid(creatorFolder);
}

} // namespace wobo
