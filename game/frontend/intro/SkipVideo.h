#pragma once

#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace wobo {

// The intro of the start-up road. Online it waits for the ad module's consent to settle (at most
// consentTimeout seconds), offline it counts down five seconds; then the history becomes
// ["HomeScreen"] and the cross-promotion page replaces the scene.
class SkipVideo : public engine::Component {
public:
    static constexpr const char* kNextScene = "MoreAppsScenesNew";
    static constexpr const char* kAgeGroupScreen = "UserAgeGroupScreen";
    static constexpr const char* kUserAgeDefinedKey = "UserAgeDefined";
    // Used when the services' settings give no "consent.timeout".
    static constexpr float kDefaultConsentTimeout = 10.0f;

    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::Button> skipButton;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Goes on to the cross-promotion page. Only the first call starts the load.
    void NextLevel();
    bool IsLoading() const { return loading_; }
    // How long, online, the intro waits for consent before it goes on alone.
    static float ConsentTimeout();

    // Routines no operation of the game starts; kept for scenes that want them.
    engine::Routine ShowSkipButton();
    engine::Routine AskAgeGroup();
    engine::Routine LoadBuildIndexOne();
    engine::Routine LoadTutorialScene();

private:
    engine::Routine Countdown();
    engine::Routine ConsentWait(float seconds);
    engine::Routine LoadNext();

    bool loading_ = false;
    engine::RoutineHandle loadHandle_;
    engine::RoutineHandle waitHandle_;
    engine::EventToken consentToken_ = 0;
    bool subscribed_ = false;
};

} // namespace wobo
