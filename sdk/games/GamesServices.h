#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

enum class SignInStatus { Success, SignInRequired, Canceled, NetworkError, InternalError };
enum class UIStatus { Valid, Canceled, NotAuthorized, NetworkError, InternalError };

// One achievement of the game as the service knows it.
struct Achievement {
    std::string id;
    std::string name;
    bool completed = false;
};

// The games-services client, simulated on this machine. The service's side (whether the player has
// signed in here, and which achievements the service holds as unlocked) lives in the file kStateFile
// at the top of the data folder, written whole and atomically; a file that cannot be read is logged,
// read as empty and kept aside before it is written over. The game's achievements are the services
// setting "gamesServices.achievements" ([{"id", "name"}]).
//
// A silent sign-in succeeds when the player has signed in on this device before (or the setting
// "gamesServices.autoSignIn" is true); a manual one asks the player on the overlay
// "GamesSignInOverlay". Both need a network; asked for offline, a manual one shows the note
// "GamesOfflineNote" instead. The achievements screen is the overlay
// "GamesAchievementsOverlay". Every answer arrives on the main thread, never inside the call.
class GamesServices {
public:
    static constexpr const char* kStateFile = "games-services.json";

    static void SetDebugLogging(bool enabled);
    static void Activate();
    static bool IsActivated();

    static void Authenticate(std::function<void(SignInStatus)> onResult);
    static void ManuallyAuthenticate(std::function<void(SignInStatus)> onResult);
    static bool IsAuthenticated();
    // Forgets the player (the sign-in screen's "not now" on the phone keeps it; this is for tests).
    static void SignOut();

    // The game's achievements with what the service holds; nothing when signed out or offline.
    static void LoadAchievements(std::function<void(std::optional<std::vector<Achievement>>)> onLoaded);
    // True in the answer when the service now holds it unlocked.
    static void UnlockAchievement(const std::string& id, std::function<void(bool)> onDone = nullptr);
    static void ShowAchievementsUI(std::function<void(UIStatus)> onClosed);

    // What the service holds unlocked, read from its file (tests, logs).
    static std::vector<std::string> UnlockedOnService();
    static const char* StatusName(SignInStatus status);
    static const char* StatusName(UIStatus status);
};

} // namespace sdk
