#pragma once

#include "engine/base/Json.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/routine/RoutineRunner.h"
#include "game/world/objects/IObject.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace wobo {

class IInputSystem;
class IScrollFollower;

// Moves the room's view: a finger on empty space drags it with inertia between the room's limits, it
// steps between camera levels, scrolls at the screen edge while an object is dragged, and runs pans.
// The touch router offers it every event last.
class IOScrollingObject : public IObject {
public:
    static constexpr int kMaxDragSamples = 5;

    float autoScrollThreshold = 0.4f;
    bool lockX = false;
    bool lockY = true;
    bool multiLevelScroll = false;
    float multiLevelScrolThreshold = 1.0f;
    int pointerId = EMPTY;
    int autoScrollPointerId = EMPTY;
    int multiLevelIndex = 0;
    std::vector<float> multiLevels;
    float autoMultiLevelScrollingTime = 1.0f;
    float autoMultiLevelScrollingTimeCount = 0.0f;
    engine::Vector3 dragStartTouch;
    engine::Vector3 lastTouch;
    engine::Vector3 currentTouch;
    engine::Vector3 draggedDistance;
    engine::Vector3 targetPosition;
    float lastTouchTime = 0.0f;
    float dragVelocity = 0.0f;
    engine::Vector3 camPosition;
    float leftLimit = 0.0f;
    float rightLimit = 0.0f;
    float leftLimitSoft = 0.0f;
    float rightLimitSoft = 0.0f;
    float topLimit = 0.0f;
    float bottomLimit = 0.0f;
    float topLimitSoft = 0.0f;
    float bottomLimitSoft = 0.0f;
    int startFrameCount = 0;
    engine::Vector2 startViewport;
    engine::RoutineHandle panCameraRoutine;
    // What follows the view under the camera (the parallax layers), found when the scroller starts.
    engine::Ref<engine::Component> parallaxEffect;
    IScrollFollower* ParallaxEffect() const;
    std::vector<float> dragVelocities;
    float friction = 0.05f;

    // Camera positions recorded when scenes are left, for the whole run.
    static std::map<std::string, engine::Vector3>& CamPositions();

    void Init() override;
    void OnRegistered() override {}
    void OnUnRegistered() override {}
    bool OnObstructInteractee(IObject*) override { return false; }
    void IUpdate() override;
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId) override;
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId) override;
    bool OnTap(engine::Vector2 worldPoint, int pointerId) override;
    virtual bool AutoScroll(engine::Vector2 viewportOffset, int pointerId);

    int MultiTrackIndex() const { return multiLevelIndex; }
    void SetMultiTrackIndex(int value) { SetMultilevelIndex(value, false); }
    void SetMultilevelIndex(int index, bool snap);
    int GetNearestLevelIndex() const;
    int GetNearestLevelIndex(float y) const;
    bool IsMultiLevelScene() const { return multiLevels.size() > 1; }
    float GetBottomLimit() const;
    float LeftLimit() const { return leftLimit; }
    float RightLimit() const { return rightLimit; }
    void HorizontalScrollIncrement(float dx) { targetPosition.x += dx; }
    void ChangeCameraPosition(float newX, bool snap);
    void UpdateLimits();
    void StartPanning(float start, float end);
    void StopPanning();
    void PanCameraSmoothly(float start, float end, float velocity, float smoothTime);
    void PanCameraSmoothly(float start, float end, float velocity, float smoothTime, bool disableInput);
    void PanCameraSmoothly(float start, float end, float velocity, float smoothTime, bool disableInput,
                           std::function<void()> onCompleteAction);
    // The room's configuration node names the key; the document gives the fall-back position.
    void InitializeCameraPosition(const engine::Json* document);
    void SaveCameraPosition(const engine::Json* node);
    static std::string CameraKey(const engine::Json* node);

    void OnDestroy() override;

private:
    void ComputeLimits();
    // A stored view brought inside the room: the limits, the camera levels, the room's box.
    engine::Vector3 InsideLimits(const std::array<double, 3>& stored) const;
    void EdgeScrollFollowUp();
    engine::Vector2 ViewportPoint(engine::Vector2 worldPoint) const;
    engine::Routine EasedPan(float start, float end);
    engine::Routine SmoothPan(float start, float end, float velocity, float smoothTime, bool disableInput,
                              std::function<void()> onCompleteAction, bool logDistance);
    void GiveRouterBack();
    std::unique_ptr<IInputSystem> takenRouter_;
};

// The fixed view: it keeps the camera where the room put it and passes every pointer on.
class IONoScrollingObject : public IOScrollingObject {
public:
    void Init() override;
    void IUpdate() override {}
    IObject* OnPointerDown(engine::Vector2, int) override { return nullptr; }
    IObject* OnPointerDrag(engine::Vector2, int) override { return nullptr; }
    IObject* OnPointerUp(engine::Vector2, int) override { return nullptr; }
    bool OnTap(engine::Vector2, int) override { return false; }
    bool AutoScroll(engine::Vector2, int) override { return false; }
};

} // namespace wobo
