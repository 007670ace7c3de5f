#include "game/core/assets/CustomAssetPaths.h"

#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/data/FileSystem.h"
#include "game/core/storage/StorageManager.h"

#include <array>
#include <utility>

namespace wobo {

std::string CustomAssetPaths::CreatorFolder(std::string_view characterTypeName) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> folders{{
        {"Pet", "CustomPetCharacters/"},
        {"Adult", "CustomAdultCharacters/"},
        {"Toddler", "CustomToddlerCharacters/"},
        {"NewBorn", "CustomnewBornCharacters/"},
        {"AnimalNewBorn", "CustomAnimalNewBornCharacters/"},
        {"AnimalToddler", "CustomAnimalToddlerCharacters/"},
    }};
    for (const auto& [type, folder] : folders)
        if (type == characterTypeName)
            return std::string(folder);
    return "CustomCharacters/";
}

std::string CustomAssetPaths::NewCustomGuid(std::string_view folder) {
    // The random source repeats from one launch to the next when the seed does (scripted runs), so a
    // drawn name may be another thing's file already: draw again rather than write over it.
    std::string guid = std::string(folder) + engine::Guid::NewGuid();
    while (StorageManager::IsFileExist(guid)) {
        engine::Log::Info("The new file name " + guid + " is taken; drawing another");
        guid = std::string(folder) + engine::Guid::NewGuid();
    }
    return guid;
}

std::string CustomAssetPaths::MadeObjectGuid(std::string_view objectTypeName, std::string_view name) {
    return std::string(ObjectCreator) + std::string(objectTypeName) + "/" + std::string(name);
}

std::string CustomAssetPaths::NextSlotGuid(std::string_view folder) {
    engine::FileSystem* files = engine::FileSystem::Current();
    std::string stored = StorageManager::ExternalLocation() + std::string(folder);
    size_t fileCount = files ? files->ListFiles(stored).size() : 0;
    // With k files in the folder one of the first k + 1 numbers is free.
    for (size_t n = 0;; ++n) {
        std::string candidate = std::string(folder) + std::string(Slot) + std::to_string(n);
        if (n >= fileCount || !files || !files->Exists(StorageManager::ExternalLocation() + candidate))
            return candidate;
    }
}

} // namespace wobo
