#include "game/creator/mannequins/CustomCharacterFiles.h"

#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/data/FileSystem.h"
#include "game/build/palettes/CharacterDatabase.h"
#include "game/core/assets/CustomAssetPaths.h"
#include "game/core/storage/StorageManager.h"

#include <algorithm>
#include <charconv>

namespace wobo {

namespace {
// The slot number of a "SLOT_<n>" file name, or -1.
long long SlotNumber(std::string_view name) {
    if (!CharacterDatabase::IsSlotFileName(std::string(name)))
        return -1;
    const std::string_view digits = name.substr(CustomAssetPaths::Slot.size());
    long long n = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return error == std::errc() && end == digits.data() + digits.size() ? n : -1;
}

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

std::vector<std::string> CustomCharacterFiles::SlotFiles(std::string_view folder) {
    std::vector<std::string> keys;
    engine::FileSystem* files = engine::FileSystem::Current();
    const std::string& root = StorageManager::ExternalLocation();
    if (!files || root.empty() || folder.empty())
        return keys;
    const std::string path = root + std::string(folder.substr(0, folder.size() - (folder.back() == '/' ? 1 : 0)));
    if (!files->DirectoryExists(path))
        return keys;
    std::vector<std::pair<long long, std::string>> slots;
    for (const std::string& file : files->ListFiles(path)) {
        const std::string name = file.substr(file.rfind('/') + 1);
        const long long n = SlotNumber(name);
        if (n >= 0)
            slots.emplace_back(n, std::string(folder) + name);
    }
    std::sort(slots.begin(), slots.end());
    if (slots.size() > static_cast<size_t>(kMaxSlots)) {
        engine::Log::Warning("The creator folder " + std::string(folder) + " holds " + std::to_string(slots.size()) +
                             " characters; the grid shows the first " + std::to_string(kMaxSlots) +
                             " and leaves the others' files alone");
        slots.resize(static_cast<size_t>(kMaxSlots));
    }
    for (auto& [n, key] : slots)
        keys.push_back(std::move(key));
    return keys;
}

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
    return path.size() == prefix.size() + 36 && path.substr(0, prefix.size()) == prefix &&
           engine::Guid::IsGuid(path.substr(prefix.size()));
}

} // namespace wobo
