/*
 * Keeps one record of the player's id and launch versions, created on first use and backed by the
 * settings. Creating it also writes to the settings, so the first call to GetPlayerInfo is what
 * records this launch.
 */
#include "game/services/feedback/PlayerInfo.h"

#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/platform/Engine.h"
#include "game/services/feedback/AppFacts.h"

namespace wobo {

namespace {
std::unique_ptr<PlayerInfo> gRecord;
} // namespace

PlayerInfo& PlayerInfo::GetPlayerInfo() {
    if (!gRecord) {
        gRecord.reset(new PlayerInfo());
        // The registered reset drops the record, so the next GetPlayerInfo builds a new one from
        // the settings.
        engine::Statics::Register(&gRecord, [] { gRecord.reset(); });
    }
    return *gRecord;
}

PlayerInfo::PlayerInfo() {
    engine::Engine* running = engine::Engine::Current();
    if (!running) {
        // With no settings to read or write, the id lasts only as long as this record.
        userID = engine::Guid::NewGuid();
        firstLaunchVersion = lastLaunchVersion = currentLaunchVersion = AppFacts::kVersion;
        return;
    }
    engine::SettingsStore& settings = running->settings();
    userID = settings.GetString(pref_userID, "");
    firstLaunchVersion = settings.GetString(pref_firstLaunchVersion, AppFacts::kVersion);
    lastLaunchVersion = settings.GetString(pref_lastLaunchVersion, AppFacts::kVersion);
    currentLaunchVersion = settings.GetString(pref_currentLaunchVersion, AppFacts::kVersion);
    // A new id is kept at once: one that is only read would change with every run.
    if (userID.empty()) {
        userID = engine::Guid::NewGuid();
        settings.SetString(pref_userID, userID);
    }
    try {
        settings.SetString(pref_firstLaunchVersion, firstLaunchVersion);
        // The order matters: currentLaunchVersion still holds the version stored by the previous
        // launch here, and the next lines replace it with this one.
        settings.SetString(pref_lastLaunchVersion, currentLaunchVersion);
        currentLaunchVersion = AppFacts::kVersion;
        settings.SetString(pref_currentLaunchVersion, currentLaunchVersion);
    } catch (...) {
        engine::Log::Error("PlayerInfo: " + engine::ExceptionText(std::current_exception()));
        // Rethrowing leaves gRecord empty, so a later GetPlayerInfo tries again.
        throw;
    }
}

} // namespace wobo
