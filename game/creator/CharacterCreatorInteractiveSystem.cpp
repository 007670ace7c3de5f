#include "game/creator/CharacterCreatorInteractiveSystem.h"

#include "engine/base/Statics.h"

namespace wobo {

namespace {
std::string gFolder;
} // namespace

const std::string& CharacterCreatorInteractiveSystem::CustomCharacterPath() {
    return gFolder;
}

void CharacterCreatorInteractiveSystem::SetCustomCharacterPath(std::string folder) {
    gFolder = std::move(folder);
    // A folder chosen in one engine's run is not the next one's.
    engine::Statics::Register(&gFolder, [] { gFolder.clear(); });
}

} // namespace wobo
