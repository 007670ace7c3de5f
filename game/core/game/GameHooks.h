#pragma once

#include "engine/object/Component.h"
#include "game/core/game/State.h"

#include <functional>
#include <string>
#include <vector>

namespace wobo {

class GameManager;
class IRoom;

// What the core drives of the layers above it. The components are held by the game manager's
// fields (scene content names them), the services are installed by their owners at start-up; the
// core does without whatever is missing.

// The scripted tutorial the game manager makes from its template.
class ITutorial : public engine::Component {
public:
    virtual bool IsGameTutorialActive() const = 0;
};

// The game-wide photo button.
class IPhotoCamera : public engine::Component {
public:
    virtual void Init() = 0;
    virtual void UIUpdate() = 0;
    // True when back was taken (a photo preview closed).
    virtual bool OnBack() = 0;
    virtual bool IsShowing() const = 0;
    virtual void ToggleButtonVisibility(State newState) = 0;
    // A room was entered (set up for it) or is being left.
    virtual void SetUpScreenShotCamera(IRoom* room) = 0;
    virtual void OnSceneUnload() = 0;
};

// The cross-promotion card shown when a room is first left.
class IPromotionCard : public engine::Component {
public:
    virtual void SetLabel(const std::string& label) = 0;
    // Shows the app of that room's scene.
    virtual void LoadMoreApp(std::string moreAppName) = 0;
    // Closes the card when it is up; true when back was taken so.
    virtual bool OnBack() = 0;
};

// The ads a scene change shows: the interstitial between scenes and the banner.
class IAdsHook {
public:
    virtual ~IAdsHook() = default;
    // Shows the scenes' interstitial; the answer tells, while it shows, that it still does. Empty
    // when none was shown.
    virtual std::function<bool()> ShowInterstitial() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

// The service registry: started by the game manager, asked for its native dialogs, and told of the
// rooms a child plays in (the rate prompt's play timer).
class IGameServices {
public:
    virtual ~IGameServices() = default;
    // From the game manager's Awake: makes its registry (the one it names, else a default) ready.
    virtual void Start(GameManager& manager) = 0;
    // A native dialog with one button per label; false when there are no dialogs to ask with.
    virtual bool ShowDialog(const std::string& title, const std::string& message,
                            const std::vector<std::string>& labels, std::function<void(int)> answered) = 0;
    // The exit question: Yes quits.
    virtual void ShowExitDialog() = 0;
    virtual void ShowConsentDialog() = 0;
    // A scene change starts for something other than a room.
    virtual void StopPlayTimer() = 0;
    // A scene change for a room ended; room is the one entered, if any.
    virtual void StartPlayTimer(IRoom* room) = 0;
    // The run quits: the session's play time is reported.
    virtual void SessionEnded() = 0;
};

// The hooks the layers above have installed; each installs its own once at start-up, again
// installing replaces.
struct GameHooks {
    inline static IAdsHook* ads = nullptr;
    inline static IGameServices* services = nullptr;
};

} // namespace wobo
