#pragma once

#include "engine/anim/TweenHandle.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"
#include "game/services/promotion/PromotionRecords.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace wobo {

// The home screen's rotating card: a wheel of apps that rests, turns a quarter and rests again; a tap
// on the wheel while it rests opens the app at the top.
class RotatingMoreApps : public engine::Component, public engine::IPointerClickHandler {
public:
    float _rotationInterval = 5.0f;
    float _rotationAngle = 90.0f;
    float _rotationDuration = 1.0f;
    int _currentIndex = 0;
    bool _isRotating = false;
    engine::Ref<engine::GameObject> AdTag;
    engine::Ref<engine::GameObject> RotatingWheelObject;
    std::vector<RotatingMoreAppsData> rotatingMoreAppsUrlList;
    engine::UiEvent<> OnRotationStart;
    engine::UiEvent<> OnRotationEnd;
    bool GP = true;
    bool AMAZON = false;
    bool IOS = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPointerClick(const engine::PointerEventData& data) override;
    // The current app's store link with the home screen's referrer, through the parental gate; nothing
    // while the wheel turns or when it has no apps.
    void OpenLink();
    bool IsTurnScheduled() const { return turn_.IsActive(); }

private:
    void ScheduleTurn();
    void TurnStarted();
    void TurnEnded();

    engine::TweenHandle turn_;
};

} // namespace wobo
