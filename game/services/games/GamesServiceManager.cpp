/*
 * Keeps one signed-in session with the games service and brings the locally stored achievements in
 * line with it. Awake claims the instance and starts a silent sign-in; each sign-in result, silent
 * or manual, ends in OnSignInResult, which raises onSuccess or raises onFailure and starts the
 * retry wait. Success leads through onSuccess to CheckAchievements, which sends what the settings
 * store holds and then opens a screen that was waiting. _initializing lets one sign-in run at a
 * time, and _authenticated decides whether an achievement goes out now or waits in the store.
 */
#include "game/services/games/GamesServiceManager.h"

#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/data/SettingsStore.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/Engine.h"
#include "sdk/ServicesConfig.h"
#include "sdk/games/GamesServices.h"

#include <set>

namespace wobo {

namespace {

// Null when no engine is running; callers then skip the store.
engine::SettingsStore* Settings() {
    engine::Engine* running = engine::Engine::Current();
    return running ? &running->settings() : nullptr;
}

void StoreUnlocked(const std::string& id) {
    if (engine::SettingsStore* settings = Settings()) {
        settings->SetInt(id, 1);
        // Written at once: an unlock earned offline must outlive a crash as well as a quit.
        settings->Save();
    }
}

const char* kNotSignedIn = "Games service: not signed in";

} // namespace

void GamesServiceManager::Awake() {
    // A second manager, for example from a scene loaded again, marks itself removed before it is
    // destroyed. Its later Initialize and OnDestroy calls then leave the serving instance alone.
    if (GamesServiceManager* existing = Instance(); existing && existing != this) {
        removed_ = true;
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    // The static reference is handed over with its own reset, so it can be cleared without going
    // through OnDestroy.
    engine::Statics::Register(&instance_, [] { instance_.Reset(); });
    engine::DontDestroyOnLoad(gameObject());
    // Subscribed before Initialize, so that even the first successful sign-in is followed by the
    // achievement check.
    onSuccess.Add(this, [this] { CheckAchievements(); });
    sdk::GamesServices::SetDebugLogging(true);
    sdk::GamesServices::Activate();
    Initialize();
}

void GamesServiceManager::OnDestroy() {
    if (!removed_ && instance_.Get() == this)
        instance_.Reset();
}

namespace {
// The start-up and its retries look without the warning: an offline run would log one every 10 s.
bool Reachable() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}
} // namespace

bool GamesServiceManager::IsNetworkReachable() {
    if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable)
        return true;
    engine::Log::Warning("No Internet Connection");
    return false;
}

// Does nothing while a sign-in is running or after one has worked, so repeated calls are harmless.
// Without a network no sign-in is tried, yet onFailure is raised just as for a refused one.
void GamesServiceManager::Initialize() {
    if (removed_ || _authenticated || _initializing)
        return;
    if (Reachable()) {
        _initializing = true;
        // The callback holds a Ref and tests it, because the manager may be gone by the time the
        // service answers.
        sdk::GamesServices::Authenticate([self = engine::Ref<GamesServiceManager>(this)](sdk::SignInStatus status) {
            if (self)
                self->OnSignInResult(status);
        });
        return;
    }
    onFailure.Raise();
    StartRetry();
}

// At most one wait runs at a time: a failure that arrives during a wait does not start a second.
void GamesServiceManager::StartRetry() {
    if (IsRunning(retryRoutine))
        return;
    retryRoutine = StartRoutine(Retry(kRetryDelay));
}

engine::Routine GamesServiceManager::Retry(float delay) {
    co_await engine::WaitSeconds{delay};
    // A manual sign-in may have worked during the wait.
    if (_authenticated)
        co_return;
    // Cleared before Initialize because this routine is still running here: a failure reported
    // from inside that call would make StartRetry see a running routine and start no new wait.
    retryRoutine = {};
    if (Reachable())
        Initialize();
    else
        retryRoutine = StartRoutine(Retry(delay));
}

// The flag is cleared before any event is raised, so a listener may call Initialize again. A
// failed manual sign-in also starts the retry wait, which then goes on with silent attempts.
void GamesServiceManager::OnSignInResult(sdk::SignInStatus status) {
    _initializing = false;
    engine::Log::Info(std::string("AUTH STATUS: ") + sdk::GamesServices::StatusName(status));
    if (status == sdk::SignInStatus::Success) {
        _authenticated = true;
        engine::Log::Info("Games service sign-in succeeded");
        onSuccess.Raise();
        return;
    }
    _authenticated = false;
    engine::Log::Info(std::string("Games service sign-in failed with status ") +
                      sdk::GamesServices::StatusName(status));
    onFailure.Raise();
    StartRetry();
}

void GamesServiceManager::CheckAchievements() {
    sdk::GamesServices::LoadAchievements(
        [self = engine::Ref<GamesServiceManager>(this)](std::optional<std::vector<sdk::Achievement>> list) {
            if (!self)
                return;
            if (!list)
                engine::Log::Info("Failed to load achievements");
            else
                self->OnAchievementsLoaded(*list);
            // A non-empty function means that a screen was asked for. It is shown even when the
            // list could not be loaded. The member is set to null by hand because a moved-from
            // std::function is left in an unspecified state, and a later check must not show the
            // screen again.
            if (std::function<void(sdk::UIStatus)> show = std::move(self->screenAfterCheck_)) {
                self->screenAfterCheck_ = nullptr;
                sdk::GamesServices::ShowAchievementsUI(std::move(show));
            }
        });
}

// Works in two passes. The first sends each listed achievement stored as 1; the second makes the
// store match the service, counting those just sent as completed. Say A is stored but not
// completed, B is completed but not stored, and C is neither: A is sent and stays 1, B becomes 1,
// and C has no key. Stored ids that are not in the list are left untouched.
void GamesServiceManager::OnAchievementsLoaded(const std::vector<sdk::Achievement>& achievements) {
    engine::SettingsStore* settings = Settings();
    if (!settings)
        return;
    // What this pass sends: the list was loaded before, so it still reads these as not completed.
    std::set<std::string> sentNow;
    for (const sdk::Achievement& achievement : achievements) {
        if (settings->GetInt(achievement.id, 0) == 1) {
            sdk::GamesServices::UnlockAchievement(achievement.id);
            settings->SetInt(achievement.id, 1);
            sentNow.insert(achievement.id);
            engine::Log::Info(achievement.id + " : Achievement Unlocked After Authentication --------------------- ");
        } else {
            settings->DeleteKey(achievement.id);
        }
    }
    for (const sdk::Achievement& achievement : achievements) {
        // Without sentNow an achievement earned offline would lose its key here, moments after it
        // was sent, and could not be sent again if that unlock failed.
        if (achievement.completed || sentNow.count(achievement.id) > 0)
            settings->SetInt(achievement.id, 1);
        else
            settings->DeleteKey(achievement.id);
    }
    settings->Save();
}

// The id is stored in both cases. When signed in, this means the check after a later sign-in sends
// it once more; when signed out, it is the only record of the unlock.
bool GamesServiceManager::OnAchievementCompleted(const std::string& achievementId) {
    if (achievementId.empty()) {
        engine::Log::Warning("Games service: an achievement without an id is not recorded");
        return _authenticated;
    }
    if (_authenticated) {
        sdk::GamesServices::UnlockAchievement(achievementId);
        StoreUnlocked(achievementId);
        engine::Log::Info("********************Achievement completed : " + achievementId +
                          "***************************");
        return true;
    }
    StoreUnlocked(achievementId);
    engine::Log::Info("Achievement Saved due to no Authentication ------------------------- ");
    engine::Log::Error(kNotSignedIn);
    return false;
}

void GamesServiceManager::ShowAchievementsUI(std::function<void(sdk::UIStatus)> callback) {
    if (_authenticated) {
        sdk::GamesServices::ShowAchievementsUI(std::move(callback));
        engine::Log::Info("********************Achievement UI : ***************************");
        return;
    }
    engine::Log::Error(kNotSignedIn);
    // A sign-in already on its way is not doubled; this request then ends here and callback is not
    // called.
    if (_initializing)
        return;
    _initializing = true;
    sdk::GamesServices::ManuallyAuthenticate(
        [self = engine::Ref<GamesServiceManager>(this), callback](sdk::SignInStatus status) {
            if (!self)
                return;
            // Shown once the check after the sign-in has sent what was earned offline, so the screen
            // has it unlocked.
            if (status == sdk::SignInStatus::Success)
                self->screenAfterCheck_ = callback ? callback : [](sdk::UIStatus) {};
            // Comes after screenAfterCheck_ is set, because a success raises onSuccess in this
            // call and so starts the check that reads it.
            self->OnSignInResult(status);
        });
}

std::string GamesServiceManager::AchievementId(const std::string& name) {
    // The name is the last part of the setting's path: "firstLaunch" reads
    // "gamesServices.ids.firstLaunch".
    const std::string id = sdk::ServicesConfig::Get().String("gamesServices.ids." + name);
    if (id.empty())
        engine::Log::Warning("Services setting \"gamesServices.ids." + name + "\" is missing; the achievement \"" +
                             name + "\" is not reported");
    return id;
}

// False does not always mean lost: with a manager and an id but no sign-in, the achievement is
// stored for the next check.
bool GamesServiceManager::ReportAchievement(const std::string& name) {
    GamesServiceManager* manager = Instance();
    if (!manager) {
        engine::Log::Warning("Games service: no manager; the achievement \"" + name + "\" is not reported");
        return false;
    }
    const std::string id = AchievementId(name);
    return !id.empty() && manager->OnAchievementCompleted(id);
}

} // namespace wobo
