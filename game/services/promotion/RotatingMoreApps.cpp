/*
 * Turns a wheel of apps step by step and opens the current app's store link on a tap. Each
 * finished turn schedules the next, so a single tween handle carries the whole chain from OnEnable
 * to OnDisable. _currentIndex moves on with each finished turn to keep the link in step with the
 * wheel, and _isRotating blocks links in between.
 */
#include "game/services/promotion/RotatingMoreApps.h"

#include "engine/anim/Tweens.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/services/promotion/PromotionLinks.h"

namespace wobo {

void RotatingMoreApps::Awake() {
    gameObject()->SetActive(GP);
}

void RotatingMoreApps::Start() {
    if (rotatingMoreAppsUrlList.empty())
        engine::Log::Warning("No URLs assigned for rotation!");
}

void RotatingMoreApps::OnEnable() {
    ScheduleTurn();
}

void RotatingMoreApps::OnDisable() {
    // The turn ends here, so enabling the card again starts one chain, not a second beside the first.
    turn_.Kill();
    turn_ = {};
    _isRotating = false;
    if (engine::GameObject* tag = AdTag.Get())
        tag->SetActive(true);
}

// Without a wheel nothing is scheduled and the chain ends. The angle is relative, so with the
// defaults the wheel rests 5 seconds, turns 90 degrees in 1 second and is back where it began
// after four turns.
void RotatingMoreApps::ScheduleTurn() {
    turn_.Kill();
    engine::GameObject* wheel = RotatingWheelObject.Get();
    if (!wheel)
        return;
    turn_ = engine::Tweens::LocalRotate(wheel->transform(), _rotationAngle, _rotationDuration)
                .SetRelative()
                .SetDelay(_rotationInterval)
                .SetTarget(this)
                .OnStart([this] { TurnStarted(); })
                .OnComplete([this] { TurnEnded(); });
}

void RotatingMoreApps::TurnStarted() {
    OnRotationStart.Invoke();
    _isRotating = true;
    if (engine::GameObject* tag = AdTag.Get())
        tag->SetActive(false);
}

void RotatingMoreApps::TurnEnded() {
    OnRotationEnd.Invoke();
    _isRotating = false;
    if (engine::GameObject* tag = AdTag.Get())
        tag->SetActive(true);
    ScheduleTurn();
    // Wraps at the end: with four apps, index 3 gives (3 + 1) % 4 = 0. The check avoids a modulo
    // by zero when the wheel turns without apps.
    if (!rotatingMoreAppsUrlList.empty())
        _currentIndex = (_currentIndex + 1) % static_cast<int>(rotatingMoreAppsUrlList.size());
}

void RotatingMoreApps::OnPointerClick(const engine::PointerEventData& data) {
    engine::GameObject* wheel = RotatingWheelObject.Get();
    // The tap must fall in the circle around the wheel's local origin, not just in its square. At
    // a width of 400 the radius is 200, so a tap at (150, 150), about 212 away, misses.
    auto* rect = wheel ? dynamic_cast<engine::RectTransform*>(wheel->transform()) : nullptr;
    engine::Vector2 local;
    // The overlay canvas has no camera of its own.
    if (rect && rect->ScreenPointToLocalPoint(data.position, nullptr, local) &&
        local.magnitude() <= rect->rect().width / 2.0f) {
        OpenLink();
        return;
    }
    engine::Log::Info("Empty Space");
}

void RotatingMoreApps::OpenLink() {
    if (_isRotating || rotatingMoreAppsUrlList.empty())
        return;
    // The index can be set from outside and may exceed the list: 5 with four apps means entry 1.
    const size_t index = static_cast<size_t>(_currentIndex) % rotatingMoreAppsUrlList.size();
    PromotionLinks::OpenStoreLink(
        PromotionLinks::WithReferrer(rotatingMoreAppsUrlList[index].gp_url, PromotionLinks::kHomeScreenIconReferrer));
}

} // namespace wobo
