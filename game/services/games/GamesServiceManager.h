#pragma once

#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"

#include <functional>
#include <string>
#include <vector>

namespace sdk {
enum class SignInStatus;
enum class UIStatus;
struct Achievement;
} // namespace sdk

namespace wobo {

// Signs the player in to the games service and unlocks achievements; kept across scene loads, one
// per run. An achievement earned while signed out is kept in the settings store (1 under its id)
// and sent by the check that follows the next sign-in; a sign-in that fails is tried again every
// 10 s. Achievement ids are settings of the games service: AchievementId names them.
class GamesServiceManager : public engine::Component {
public:
    static constexpr float kRetryDelay = 10.0f;

    static GamesServiceManager* Instance() { return instance_.Get(); }

    // Raised after a sign-in attempt that worked / failed.
    engine::Event<> onSuccess;
    engine::Event<> onFailure;
    bool _initializing = false;
    bool _authenticated = false;
    engine::RoutineHandle retryRoutine;

    void Awake() override;
    void OnDestroy() override;

    // Starts a silent sign-in unless signed in or signing in.
    void Initialize();
    // Records the achievement and, when signed in, unlocks it; true when it was signed in.
    bool OnAchievementCompleted(const std::string& achievementId);
    // The service's achievements screen, after a manual sign-in when needed; callback gets its status.
    void ShowAchievementsUI(std::function<void(sdk::UIStatus)> callback = nullptr);
    // True when the device reports a network; otherwise logs "No Internet Connection".
    static bool IsNetworkReachable();

    // The service's id of one of the game's achievements ("firstLaunch", "allThemes", ...), from the
    // services setting "gamesServices.ids"; empty (logged) when it has none.
    static std::string AchievementId(const std::string& name);
    // The manager's OnAchievementCompleted for a named achievement; false when there is no manager,
    // no id or no sign-in.
    static bool ReportAchievement(const std::string& name);

    // A duplicate that found a manager already serving and removed itself.
    bool removedItself() const { return removed_; }

private:
    engine::Routine Retry(float delay);
    void StartRetry();
    void OnSignInResult(sdk::SignInStatus status);
    void CheckAchievements();
    void OnAchievementsLoaded(const std::vector<sdk::Achievement>& achievements);

    bool removed_ = false;
    // The achievements screen asked for before a manual sign-in, shown after the check that follows it.
    std::function<void(sdk::UIStatus)> screenAfterCheck_;
    inline static engine::Ref<GamesServiceManager> instance_;
};

} // namespace wobo
