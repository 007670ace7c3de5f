#pragma once

#include <memory>
#include <string>

namespace wobo {

// Who the player is and which versions of the game ran: a user id kept for good, and the first,
// previous and current launch versions, all in the settings store.
class PlayerInfo {
public:
    static constexpr const char* pref_userID = "userID";
    static constexpr const char* pref_firstLaunchVersion = "firstLaunchVersion";
    static constexpr const char* pref_lastLaunchVersion = "lastLaunchVersion";
    static constexpr const char* pref_currentLaunchVersion = "currentLaunchVersion";

    std::string userID;
    std::string firstLaunchVersion;
    std::string lastLaunchVersion;
    std::string currentLaunchVersion;

    // The single record, made (and the launch recorded) on the first call of an engine's run.
    static PlayerInfo& GetPlayerInfo();

private:
    PlayerInfo();
};

} // namespace wobo
