#pragma once

#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
}

namespace wobo {

// An intro that plays a clip once consent has settled and then loads the build's second scene.
// The engine has no video player: the clip counts as ended as soon as it would start.
class SplashScreen : public engine::Component {
public:
    bool exit = false;
    engine::Ref<engine::GameObject> loadingPanel;
    // Stand-in for the video player: the object that would show the clip (optional).
    engine::Ref<engine::GameObject> vp;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void StartVideo();
    void EndReached(engine::GameObject* player);
    bool IsPlaying() const { return playing_; }

private:
    engine::Routine LoadNext();

    engine::EventToken consentToken_ = 0;
    bool subscribed_ = false;
    bool playing_ = false;
    bool ended_ = false;
};

// Waits loadingDelay seconds, then loads the build's second scene.
class SplashScreenLegacy : public engine::Component {
public:
    float loadingDelay = 0.0f;

    void Start() override;

private:
    engine::Routine Wait();
};

} // namespace wobo
