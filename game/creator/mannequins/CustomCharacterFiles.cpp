/*
 * Names and checks the storage keys of creator characters and their clothes, working on text
 * except for NewSlotGuid, which asks the disk. KeyForFolder keeps a key that IsInFolder accepts
 * and otherwise takes a new slot; it moves no file.
 */
#include "game/creator/mannequins/CustomCharacterFiles.h"

#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/data/FileSystem.h"
#include "game/core/assets/CustomAssetPaths.h"
#include "game/core/storage/StorageManager.h"

namespace wobo {

namespace {
std::string TypeName(CharacterType type) {
    for (const auto& [value, name] : engine::EnumNames<CharacterType>::names())
        if (value == type)
            return name;
    return {};
}
} // namespace

std::string CustomCharacterFiles::FolderOf(CharacterType type) {
    return CustomAssetPaths::CreatorFolder(TypeName(type));
}

// With slots 0, 1 and 3 on disk the answer ends in 2. Nothing is reserved, so a second call before
// the file is written gives the same slot. Without a file system or root, slot 0 is returned
// unchecked.
std::string CustomCharacterFiles::NewSlotGuid(std::string_view folder) {
    engine::FileSystem* files = engine::FileSystem::Current();
    const std::string& root = StorageManager::ExternalLocation();
    for (long long n = 0;; ++n) {
        std::string candidate = std::string(folder) + std::string(CustomAssetPaths::Slot) + std::to_string(n);
        if (!files || root.empty() || !files->Exists(root + candidate))
            return candidate;
    }
}

bool CustomCharacterFiles::IsInFolder(std::string_view key, std::string_view folder) {
    // A key equal to the folder names no file and fails on size.
    if (folder.empty() || key.size() <= folder.size() || key.substr(0, folder.size()) != folder)
        return false;
    return key.substr(folder.size()).find('/') == std::string_view::npos;
}

std::string CustomCharacterFiles::KeyForFolder(const std::string& key, std::string_view folder) {
    if (key.empty() || IsInFolder(key, folder))
        return key;
    std::string fresh = NewSlotGuid(folder);
    engine::Log::Info("The creator character " + key + " now belongs in " + std::string(folder) + "; it is kept as " +
                      fresh);
    return fresh;
}

bool CustomCharacterFiles::IsBodyWearPath(std::string_view path) {
    const std::string_view prefix = CustomAssetPaths::BodyWear;
    // The length is tested first, so both substr calls stay in range.
    return path.size() == prefix.size() + 36 && path.substr(0, prefix.size()) == prefix &&
           engine::Guid::IsGuid(path.substr(prefix.size()));
}

} // namespace wobo
