#include "game/core/game/GameUpdater.h"

#include "engine/base/Log.h"
#include "engine/platform/Engine.h"
#include "game/core/storage/StorageManager.h"

namespace wobo {

namespace {
engine::SettingsStore* Settings() {
    engine::Engine* running = engine::Engine::Current();
    return running ? &running->settings() : nullptr;
}
} // namespace

void GameUpdater::Start() {
    engine::SettingsStore* settings = Settings();
    if (!settings)
        return;
    const bool empty = StorageManager::IsStorageEmpty();
    if (empty)
        settings->SetString(resetKey, resetValue);
    resetInfo = settings->GetString(resetKey, "");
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
