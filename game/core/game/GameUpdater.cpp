#include "game/core/game/GameUpdater.h"

#include "engine/base/Log.h"
#include "engine/data/FileSystem.h"
#include "engine/platform/Engine.h"
#include "game/core/storage/StorageManager.h"

namespace wobo {

namespace {
engine::SettingsStore* Settings() {
    engine::Engine* running = engine::Engine::Current();
    return running ? &running->settings() : nullptr;
}

// The saves carry their format themselves, beside them in the storage root (hidden, so it counts as no
// save): the settings file can be damaged or lost on its own, and without it a missing mark in the
// settings would read as "older saves" and offer to erase current ones.
std::string StorageMarkPath() {
    const std::string& root = StorageManager::ExternalLocation();
    return root.empty() ? "" : root + GameUpdater::kStorageMarkName;
}

std::string ReadStorageMark() {
    engine::FileSystem* files = engine::FileSystem::Current();
    const std::string path = StorageMarkPath();
    if (!files || path.empty() || !files->Exists(path))
        return "";
    std::optional<std::string> text = files->ReadText(path);
    return text ? *text : "";
}

void WriteStorageMark(const std::string& mark) {
    engine::FileSystem* files = engine::FileSystem::Current();
    const std::string path = StorageMarkPath();
    if (files && !path.empty())
        files->WriteText(path, mark);
}
} // namespace

void GameUpdater::Start() {
    engine::SettingsStore* settings = Settings();
    if (!settings)
        return;
    const bool empty = StorageManager::IsStorageEmpty();
    const std::string storageMark = ReadStorageMark();
    const std::string settingsMark = settings->GetString(resetKey, "");
    if (empty) {
        settings->SetString(resetKey, resetValue);
    } else if (settingsMark != resetValue && storageMark == resetValue) {
        engine::Log::Warning("The settings lost the save-format mark (\"" + settingsMark +
                             "\"), but the saves are marked current; the mark is restored");
        settings->SetString(resetKey, resetValue);
    } else if (settingsMark.empty() && settings->damaged()) {
        // Nothing tells the saves' age, and an erase offer now could take a child's current rooms.
        engine::Log::Warning("The settings file was damaged and held no save-format mark; the saves are "
                             "taken as current and no reset is offered");
        settings->SetString(resetKey, resetValue);
    }
    resetInfo = settings->GetString(resetKey, "");
    if (resetInfo == resetValue && storageMark != resetValue)
        WriteStorageMark(resetValue);
    if (resetPanel && !empty && resetInfo != resetValue) {
        engine::Log::Info("Saves of an older format (\"" + resetInfo + "\") found; offering a reset");
        resetPanel->SetActive(true);
    }
}

void GameUpdater::ResetData() {
    if (resetAnim) {
        resetAnim->SetActive(true);
        StartRoutine(HideResetAnimation());
    }
    // Older saves keep their files in sub-folders too (rooms, characters, made objects); a reset
    // that left them would restore half an old game.
    StorageManager::EraseEverything(StorageManager::ExternalLocation());
    if (engine::SettingsStore* settings = Settings()) {
        settings->SetString(resetKey, resetValue);
        settings->SetFloat(versionKey, newAvailableVersion);
        WriteStorageMark(resetValue);
    }
    if (resetPanel)
        resetPanel->SetActive(false);
}

engine::Routine GameUpdater::HideResetAnimation() {
    co_await engine::WaitSeconds{10.0f};
    if (resetAnim)
        resetAnim->SetActive(false);
}

void GameUpdater::CloseResetPanel() {
    if (resetPanel)
        resetPanel->SetActive(false);
}

} // namespace wobo
