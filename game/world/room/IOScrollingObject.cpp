/*
 * Turns touches, edge scrolling and pans into the position of the room's view. Input handlers and
 * pan routines mostly write targetPosition, and IUpdate then limits that target and carries it
 * into camPosition on the axes that are not locked. Init has to come first, because the limits and
 * camera levels that the other methods work within are taken from the room there.
 * InitializeCameraPosition can then restore a view kept in a map shared by all scrollers, or one
 * stored in a document. Some pans also borrow the room's input router, which has to go back to the
 * room when the pan or the scroller ends.
 */
#include "game/world/room/IOScrollingObject.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/base/Statics.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "game/core/game/GameManager.h"
#include "game/world/input/IInputSystem.h"
#include "game/world/room/IScrollFollower.h"
#include "game/world/room/ISystemHandler.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/room/RoomCamera.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace wobo {

namespace {
// World units added per AutoScroll call, not scaled by frame time: one call a frame at 60 frames a
// second moves the target 9 units a second.
constexpr float kEdgeStep = 0.15f;
constexpr float kInertiaWindow = 0.1f;
constexpr float kFlickViewport = 0.2f;
constexpr float kFlickSeconds = 0.3f;
// Share of the remaining vertical distance covered each frame once the finger is up: a gap of 10
// shrinks to 8, then to 6.4.
constexpr float kFreeEasing = 0.2f;
constexpr float kPanArrival = 0.25f;

float Now() {
    return engine::Time::time();
}

// Kept in double: a stored number past a float's range has no float value.
bool ReadVector3(const engine::Json& value, std::array<double, 3>& out) {
    if (!value.is_array() || value.size() != 3)
        return false;
    // The array may be partly filled when a later element fails, so callers may use it only after
    // a true result.
    for (size_t i = 0; i < 3; ++i) {
        if (!value[i].is_number() || !std::isfinite(value[i].get<double>()))
            return false;
        out[i] = value[i].get<double>();
    }
    return true;
}
} // namespace

// The map registers its cleanup on first use. The cleanup also lowers the flag, so the next call
// after a reset registers it again.
std::map<std::string, engine::Vector3>& IOScrollingObject::CamPositions() {
    static std::map<std::string, engine::Vector3> positions;
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::Statics::Register(&positions, [] {
            positions.clear();
            registered = false;
        });
    }
    return positions;
}

void IOScrollingObject::Init() {
    IObject::Init();
    isStatic = true;
    InteractiveSystem* room = iSystem.Get();
    if (!room)
        return;
    camPosition = {room->CameraPosition().x, room->CameraPosition().y, 0.0f};
    targetPosition = camPosition;
    // The levels must be in place before the nearest one is chosen, and both levels and
    // camPosition before ComputeLimits, which reads them.
    multiLevels = room->CameraLevels();
    SetMultilevelIndex(GetNearestLevelIndex(), false);
    if (!multiLevels.empty())
        camPosition.y = multiLevels[static_cast<size_t>(multiLevelIndex)];
    targetPosition = camPosition;
    // The scroller's own collider takes the shape of the room's box, so it covers the same area as
    // the scene.
    if (engine::BoxCollider2D* box = MainCollider(); box && room->SceneCollider()) {
        box->offset = room->SceneCollider()->offset;
        box->size = room->SceneCollider()->size;
    }
    ComputeLimits();
    if (engine::Camera* camera = room->Camera())
        if (IScrollFollower* parallax = camera->GetComponentInChildren<IScrollFollower>(true)) {
            // Kept as a component reference, since the follower interface is a separate type;
            // ParallaxEffect casts it back on each use.
            parallaxEffect = dynamic_cast<engine::Component*>(parallax);
            parallax->Init(room);
        }
}

IScrollFollower* IOScrollingObject::ParallaxEffect() const {
    return dynamic_cast<IScrollFollower*>(parallaxEffect.Get());
}

void IOScrollingObject::ComputeLimits() {
    InteractiveSystem* room = iSystem.Get();
    engine::BoxCollider2D* sceneBox = room ? room->SceneCollider() : nullptr;
    if (!sceneBox) {
        if (room)
            engine::Log::Warning("IOScrollingObject: the room \"" + room->gameObject()->name() +
                                 "\" has no box; the view stays at x " + std::to_string(camPosition.x));
        // With both limits at the current x, every later clamp holds the target there.
        leftLimit = rightLimit = camPosition.x;
    } else {
        const engine::Bounds box = sceneBox->bounds();
        // Half the view is kept inside each edge. A box from -10 to 10 with a view 8 wide gives
        // limits -6 and 6. A view 30 wide is cut to the box's 20, so both limits become 0 and the
        // view rests on the centre; without the minimum the limits would cross.
        const float halfWidth = std::min(room->CameraSize().x, box.size().x) / 2.0f;
        leftLimit = box.min().x + halfWidth;
        rightLimit = box.max().x - halfWidth;
    }
    leftLimitSoft = leftLimit;
    rightLimitSoft = rightLimit;
    // The levels are read as ascending, the first being the lowest. Without levels both vertical
    // limits fall on the current y.
    bottomLimit = multiLevels.empty() ? camPosition.y : multiLevels.front();
    topLimit = multiLevels.empty() ? camPosition.y : multiLevels.back();
    bottomLimitSoft = bottomLimit;
    topLimitSoft = topLimit;
}

// Without snap only the target moves, and IUpdate eases the view to it if y is unlocked. The index
// is clamped, so callers may pass the current index plus or minus one at either end.
void IOScrollingObject::SetMultilevelIndex(int index, bool snap) {
    if (multiLevels.empty())
        return;
    multiLevelIndex = engine::Mathf::Clamp(index, 0, static_cast<int>(multiLevels.size()) - 1);
    const float level = multiLevels[static_cast<size_t>(multiLevelIndex)];
    targetPosition.y = level;
    if (snap)
        camPosition.y = level;
}

int IOScrollingObject::GetNearestLevelIndex() const {
    InteractiveSystem* room = iSystem.Get();
    return GetNearestLevelIndex(room ? room->CameraPosition().y : camPosition.y);
}

// On a tie the lower index wins, because the comparison is strict: with levels 0 and 4, a y of 2
// gives index 0. An empty list returns the current index unchanged.
int IOScrollingObject::GetNearestLevelIndex(float y) const {
    if (multiLevels.empty())
        return multiLevelIndex;
    int best = 0;
    for (int i = 1; i < static_cast<int>(multiLevels.size()); ++i)
        if (std::fabs(y - multiLevels[static_cast<size_t>(i)]) < std::fabs(y - multiLevels[static_cast<size_t>(best)]))
            best = i;
    return best;
}

float IOScrollingObject::GetBottomLimit() const {
    InteractiveSystem* room = iSystem.Get();
    const float size = room && room->Camera() ? room->Camera()->orthographicSize : 0.0f;
    return (multiLevels.empty() ? camPosition.y : multiLevels.back()) - size;
}

engine::Vector2 IOScrollingObject::ViewportPoint(engine::Vector2 worldPoint) const {
    InteractiveSystem* room = iSystem.Get();
    engine::Camera* camera = room ? room->Camera() : nullptr;
    // A constant centre makes press and release points equal, so no flick is detected without a
    // camera.
    if (!camera)
        return {0.5f, 0.5f};
    const engine::Vector3 v = camera->WorldToViewportPoint({worldPoint.x, worldPoint.y, 0.0f});
    return {v.x, v.y};
}

IObject* IOScrollingObject::OnPointerDown(engine::Vector2 worldPoint, int id) {
    // The first finger owns the drag. Further fingers are answered with this object but change
    // nothing until the owner lifts.
    if (pointerId != EMPTY)
        return this;
    pointerId = id;
    multiLevelScroll = false;
    dragStartTouch = lastTouch = {worldPoint.x, worldPoint.y, 0.0f};
    draggedDistance = {};
    InteractiveSystem* room = iSystem.Get();
    // Starting from where the camera really is drops any distance the old target still had to
    // cover, so the view does not jump under the finger.
    if (engine::Camera* camera = room ? room->Camera() : nullptr)
        targetPosition = camera->transform()->localPosition();
    lastTouchTime = Now();
    dragVelocities.clear();
    startViewport = ViewportPoint(worldPoint);
    startFrameCount = engine::Time::frameCount();
    return this;
}

IObject* IOScrollingObject::OnPointerDrag(engine::Vector2 worldPoint, int id) {
    if (id != pointerId)
        return this;
    currentTouch = {worldPoint.x, worldPoint.y, 0.0f};
    engine::Vector3 d = lastTouch - currentTouch;
    draggedDistance = d;
    // Two moves in one frame have no time between them: such a sample has no speed.
    const float elapsed = Now() - lastTouchTime;
    if (elapsed > 0.0f) {
        // Positive speed means the view moves right, which is the finger moving left. Only the
        // newest kMaxDragSamples are kept, so release speed reflects the end of the gesture.
        dragVelocities.push_back(d.x / elapsed);
        if (dragVelocities.size() > kMaxDragSamples)
            dragVelocities.erase(dragVelocities.begin());
    }
    // Once the finger strays this far vertically, the flag stays set until the next press, even if
    // the finger comes back.
    if (std::fabs(worldPoint.y - dragStartTouch.y) > multiLevelScrolThreshold)
        multiLevelScroll = true;
    if (lockY || !multiLevelScroll)
        d.y = 0.0f;
    targetPosition.x += d.x;
    targetPosition.y += d.y;
    // Touch points are in world space, so moving the view by d also moves the point under a still
    // finger by d. A press at x 5 dragged to 3 gives d = 2 and stores 5 again; the still finger
    // then reads 5 and adds nothing. Storing 3 would make the view jitter back.
    lastTouch = currentTouch + d;
    lastTouchTime = Now();
    return this;
}

IObject* IOScrollingObject::OnPointerUp(engine::Vector2 worldPoint, int id) {
    if (id != pointerId)
        return this;
    offset = {};
    lastTouch = {};
    pointerId = EMPTY;
    // A finger that rested before lifting leaves no inertia. Otherwise the speed is the mean of
    // the samples: 4, 6 and 8 give 6 units a second.
    const bool recent = Now() - lastTouchTime < kInertiaWindow;
    dragVelocity = recent && !dragVelocities.empty()
                       ? std::accumulate(dragVelocities.begin(), dragVelocities.end(), 0.0f) /
                             static_cast<float>(dragVelocities.size())
                       : 0.0f;
    if (!lockY) {
        // Measured on the screen rather than in the world, so the view's own movement during the
        // drag does not count.
        const float dy = ViewportPoint(worldPoint).y - startViewport.y;
        // An estimate from the current frame's length: 12 frames at 1/60 second count as 0.2
        // seconds, short enough for a flick.
        const float pressLength =
            engine::Time::deltaTime() * static_cast<float>(engine::Time::frameCount() - startFrameCount);
        int index = GetNearestLevelIndex();
        // A quick upward flick goes one index down, a downward one goes one up, matching the way a
        // drag pulls the view. Anything slower or shorter settles on the level nearest the camera.
        if (std::fabs(dy) > kFlickViewport && pressLength < kFlickSeconds)
            index = multiLevelIndex + (dy > 0.0f ? -1 : 1);
        SetMultilevelIndex(index, false);
    }
    OnReleased();
    return this;
}

void IOScrollingObject::IUpdate() {
    const float dt = engine::Time::deltaTime();
    if (pointerId == EMPTY) {
        EdgeScrollFollowUp();
        // This frame moves by the speed before friction. Friction is taken per frame, not per
        // second: at 0.05 a speed of 10 becomes 9.5, then 9.025.
        const float v = dragVelocity;
        dragVelocity -= dragVelocity * engine::Mathf::Clamp01(friction);
        targetPosition.x = engine::Mathf::Clamp(targetPosition.x + v * dt, leftLimitSoft, rightLimitSoft);
        targetPosition.y = engine::Mathf::Clamp(targetPosition.y, bottomLimitSoft, topLimitSoft);
    }
    if (!lockX) {
        targetPosition.x = engine::Mathf::Clamp(targetPosition.x, leftLimit, rightLimit);
        camPosition.x = targetPosition.x;
    }
    if (!lockY) {
        // While a finger holds the view the factor is 1, so it follows exactly; easing applies
        // only after release.
        camPosition.y += (targetPosition.y - camPosition.y) * (pointerId == EMPTY ? kFreeEasing : 1.0f);
        camPosition.y = engine::Mathf::Clamp(camPosition.y, bottomLimit, topLimit);
    }
    // Runs last so that the follower updates after this frame's view position is settled.
    if (IScrollFollower* parallax = ParallaxEffect())
        parallax->IUpdate();
}

// The offset is measured from the screen centre, so a threshold of 0.4 leaves the outer tenth on
// each side as the scrolling edge: viewport x 0.93 gives 0.43 and scrolls right. Vertically the
// pointer must stay in the edge for autoMultiLevelScrollingTime before one level step; leaving it
// restarts the count. The pointer is remembered so that IUpdate can go on scrolling.
bool IOScrollingObject::AutoScroll(engine::Vector2 viewportOffset, int id) {
    bool scrolled = false;
    if (std::fabs(viewportOffset.x) >= autoScrollThreshold) {
        targetPosition.x += viewportOffset.x >= 0.0f ? kEdgeStep : -kEdgeStep;
        scrolled = true;
    }
    if (std::fabs(viewportOffset.y) >= autoScrollThreshold) {
        scrolled = true;
        autoMultiLevelScrollingTimeCount += engine::Time::deltaTime();
        if (autoMultiLevelScrollingTimeCount >= autoMultiLevelScrollingTime) {
            SetMultilevelIndex(multiLevelIndex + (viewportOffset.y < 0.0f ? -1 : 1), false);
            autoMultiLevelScrollingTimeCount = 0.0f;
        }
    } else {
        autoMultiLevelScrollingTimeCount = 0.0f;
    }
    if (scrolled)
        autoScrollPointerId = id;
    return scrolled;
}

// Keeps edge scrolling going while the finger rests at the edge and sends no moves of its own.
void IOScrollingObject::EdgeScrollFollowUp() {
    InteractiveSystem* room = iSystem.Get();
    IInputSystem* router = room ? room->InputSystem() : nullptr;
    if (autoScrollPointerId == EMPTY || !router)
        return;
    const int id = autoScrollPointerId;
    engine::Ref<IObject> listener(router->GetPointerEventListener(id));
    if (!listener.IsAlive() || listener->isStatic)
        return;
    const engine::PointerEventData* data = router->GetPointerEventData(id);
    engine::Camera* camera = room->Camera();
    if (!data || !camera)
        return;
    const engine::Vector3 viewport = camera->ScreenToViewportPoint({data->position.x, data->position.y, 0.0f});
    const engine::Vector2 screen = data->position;
    // AutoScroll is evaluated first, so the character palette still gets this scroll step, but its
    // follow-up then ends below.
    if (AutoScroll({viewport.x - 0.5f, viewport.y - 0.5f}, id) && listener->id != ID::CHARACTER_PALETTE) {
        // The screen point is unchanged but the view has moved, so the drag is repeated with a
        // fresh world point to keep the object under the finger.
        engine::Ref<IObject> answer(listener->OnPointerDrag(router->WorldPoint(screen), id));
        if (answer.IsAlive())
            answer->AutoScrolled();
        return;
    }
    autoScrollPointerId = EMPTY;
    autoMultiLevelScrollingTimeCount = 0.0f;
}

bool IOScrollingObject::OnTap(engine::Vector2, int) {
    // In the object creator the tap is consumed without reaching the active handler.
    if (GameManager::CurrentSceneType == SceneType::OBJECTCREATOR)
        return true;
    InteractiveSystem* room = iSystem.Get();
    if (ISystemHandler* mode = room ? room->ActiveHandler() : nullptr)
        mode->OnBackgroundTapped();
    return true;
}

void IOScrollingObject::ChangeCameraPosition(float newX, bool snap) {
    targetPosition.x = engine::Mathf::Clamp(newX, leftLimit, rightLimit);
    if (snap)
        camPosition.x = newX;
}

// The position is clamped along with the target, so the view is inside the new limits at once,
// even with x locked.
void IOScrollingObject::UpdateLimits() {
    ComputeLimits();
    targetPosition.x = engine::Mathf::Clamp(targetPosition.x, leftLimit, rightLimit);
    camPosition.x = engine::Mathf::Clamp(camPosition.x, leftLimit, rightLimit);
}

void IOScrollingObject::StartPanning(float start, float end) {
    StopPanning();
    engine::RoutineHandle started = StartRoutine(EasedPan(start, end));
    // A pan started while a finger is down finishes without waiting a frame. EasedPan clears
    // panCameraRoutine itself, so storing a finished handle here would leave a stale one.
    if (IsRunning(started))
        panCameraRoutine = started;
}

void IOScrollingObject::StopPanning() {
    if (panCameraRoutine)
        StopRoutine(panCameraRoutine);
    panCameraRoutine = {};
}

engine::Routine IOScrollingObject::EasedPan(float start, float end) {
    end = engine::Mathf::Clamp(end, leftLimitSoft, rightLimitSoft);
    targetPosition.x = camPosition.x = start;
    float progress = 0.0f;
    while (pointerId == EMPTY) {
        // Quadratic ease-out: from 0 to 8, half progress already gives 6 and full progress gives
        // 8. Progress grows by 0.01 a frame, so a pan takes about 100 frames whatever its
        // distance. A press ends it early.
        targetPosition.x = -(end - start) * progress * (progress - 2.0f) + start;
        if (progress >= 1.0f)
            break;
        progress = std::min(1.0f, progress + 0.01f);
        co_await engine::NextFrame{};
    }
    panCameraRoutine = {};
}

// The handle of these pans is not kept, so StopPanning does not reach them, and unlike EasedPan
// they do not stop on a press.
void IOScrollingObject::PanCameraSmoothly(float start, float end, float velocity, float smoothTime) {
    StartRoutine(SmoothPan(start, end, velocity, smoothTime, false, nullptr, false));
}

void IOScrollingObject::PanCameraSmoothly(float start, float end, float velocity, float smoothTime, bool disableInput) {
    StartRoutine(SmoothPan(start, end, velocity, smoothTime, disableInput, nullptr, false));
}

void IOScrollingObject::PanCameraSmoothly(float start, float end, float velocity, float smoothTime, bool disableInput,
                                          std::function<void()> onCompleteAction) {
    StartRoutine(SmoothPan(start, end, velocity, smoothTime, disableInput, std::move(onCompleteAction), true));
}

engine::Routine IOScrollingObject::SmoothPan(float start, float end, float velocity, float smoothTime,
                                             bool disableInput, std::function<void()> onCompleteAction,
                                             bool logDistance) {
    end = engine::Mathf::Clamp(end, leftLimitSoft, rightLimitSoft);
    targetPosition.x = camPosition.x = start;
    InteractiveSystem* room = iSystem.Get();
    // The router is taken only if none is held already, so a second pan cannot overwrite the one
    // waiting to be returned.
    if (disableInput && room && room->InputSystem() && !takenRouter_)
        takenRouter_ = room->TakeInputSystem();
    float currentVelocity = velocity;
    // Every form ends once it is close to its end, so none holds the view or the router for ever.
    while (std::fabs(end - targetPosition.x) > kPanArrival) {
        if (logDistance)
            engine::Log::Info(std::to_string(std::fabs(end - targetPosition.x)));
        targetPosition.x =
            engine::Mathf::SmoothDamp(targetPosition.x, end, currentVelocity, smoothTime, engine::Time::deltaTime());
        co_await engine::NextFrame{};
    }
    // Input goes back before the completion action runs, so that action finds the room's router in
    // place.
    GiveRouterBack();
    if (onCompleteAction)
        onCompleteAction();
}

void IOScrollingObject::GiveRouterBack() {
    if (!takenRouter_)
        return;
    InteractiveSystem* room = iSystem.Get();
    // If the room is gone or already has another router, the held one is destroyed by the reset
    // instead.
    if (room && !room->InputSystem())
        room->GiveBackInputSystem(std::move(takenRouter_));
    takenRouter_.reset();
}

void IOScrollingObject::OnDestroy() {
    // Destruction in the middle of a pan would otherwise leave the room without its router.
    GiveRouterBack();
    IObject::OnDestroy();
}

// Scene name followed by the save id: "Room" with sceneId "42" gives "Room42". A missing or
// non-string id leaves the name alone, so such visits share one entry.
std::string IOScrollingObject::CameraKey(const engine::Json* node) {
    std::string key;
    if (engine::SceneManager* scenes = engine::SceneManager::Current())
        if (engine::Scene* active = scenes->GetActiveScene())
            key = active->name();
    if (node && node->is_object())
        if (const auto it = node->find("sceneId"); it != node->end() && it->is_string())
            key += it->get<std::string>();
    return key;
}

void IOScrollingObject::SaveCameraPosition(const engine::Json* node) {
    CamPositions()[CameraKey(node)] = camPosition;
}

void IOScrollingObject::InitializeCameraPosition(const engine::Json* document) {
    // The document holds no save id, so the key comes from the room's own configuration node, as the
    // leaving room recorded it.
    InteractiveSystem* room = iSystem.Get();
    const std::string key = CameraKey(room && room->ConfigData() ? room->ConfigData().get() : nullptr);
    const std::map<std::string, engine::Vector3>& recorded = CamPositions();
    if (auto it = recorded.find(key); it != recorded.end()) {
        // A position recorded in this run wins over the document and is used as it stands, without
        // the limit check.
        camPosition = it->second;
    } else if (document && document->is_object()) {
        if (const auto found = document->find("cameraLocalPos"); found != document->end()) {
            std::array<double, 3> position{};
            if (ReadVector3(*found, position))
                camPosition = InsideLimits(position);
            else
                engine::Log::Warning("IOScrollingObject: \"cameraLocalPos\" is not three numbers; the view keeps "
                                     "its position");
        }
    }
    // Both must agree, or the next IUpdate would pull the view back to the old target.
    targetPosition = camPosition;
}

engine::Vector3 IOScrollingObject::InsideLimits(const std::array<double, 3>& stored) const {
    // A view stored outside the room (a damaged file) would open on empty sky, which a locked axis never
    // leaves: x is held to the scroll limits, y to the nearest camera level, or inside the room's box.
    const double x = std::clamp(stored[0], static_cast<double>(std::min(leftLimit, rightLimit)),
                                static_cast<double>(std::max(leftLimit, rightLimit)));
    double y = stored[1];
    InteractiveSystem* room = iSystem.Get();
    if (!multiLevels.empty()) {
        // Clamping in double comes before the cast, since converting a number beyond a float's
        // range is undefined.
        const auto [low, high] = std::minmax_element(multiLevels.begin(), multiLevels.end());
        y = RoomCamera::NearestCameraLevel(static_cast<float>(std::clamp(y, double{*low}, double{*high})), multiLevels);
    } else if (engine::BoxCollider2D* box = room ? room->SceneCollider() : nullptr) {
        const engine::Bounds bounds = box->bounds();
        y = std::clamp(y, static_cast<double>(bounds.min().y), static_cast<double>(bounds.max().y));
    } else {
        y = camPosition.y;
    }
    // A y between two levels also counts as moved and is reported; a clamped z is not.
    if (x != stored[0] || y != stored[1])
        engine::Log::Warning("IOScrollingObject: the stored view lies outside the room; it opens at (" +
                             std::to_string(x) + ", " + std::to_string(y) + ")");
    const float z = static_cast<float>(std::clamp(stored[2], -1.0e6, 1.0e6));
    return {static_cast<float>(x), static_cast<float>(y), z};
}

void IONoScrollingObject::Init() {
    // Skips the scrolling Init, so levels stay empty and limits keep their defaults; only the
    // room's camera position is taken over.
    IObject::Init();
    isStatic = true;
    if (InteractiveSystem* room = iSystem.Get())
        camPosition = {room->CameraPosition().x, room->CameraPosition().y, 0.0f};
    targetPosition = camPosition;
}

} // namespace wobo
