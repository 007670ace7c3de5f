#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "game/core/game/State.h"
#include "game/world/objects/IEntity.h"
#include "game/world/roles/ITrash.h"

#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
class Transform;
} // namespace engine

namespace wobo {

// The build-mode dustbin just outside the lower left corner of the view: it slides in while something
// is held, tilts and glows while a held object comes close, draws it into its mouth, and throws away
// what is dropped into it. People and babies are tossed back into the room instead.
class IETrash : public IEntity, public ITrash {
public:
    static constexpr float kShowAfterSeconds = 0.85f;
    static constexpr float kHoverRate = 5.0f;
    static constexpr float kCanTilt = -25.0f;
    static constexpr float kEaseRate = 12.0f;
    static constexpr float kThrowRate = 1.7f;
    static constexpr float kRescueSeconds = 0.3f;

    engine::Ref<engine::SpriteRenderer> trashCan;
    engine::Ref<engine::SpriteRenderer> alphaSpriteRenderer;
    engine::Color onHoverColor{0.96f, 0.71f, 0.27f, 0.8f};
    engine::Color normalColor{1.0f, 1.0f, 1.0f, 0.0f};
    engine::Vector3 startAlphaSize{0.75f, 0.75f, 1.0f};
    engine::Vector3 endAlphaSize{0.95f, 0.95f, 0.95f};
    // The height of a throw over its progress 0..1.
    engine::AnimationCurve yCurve = DefaultThrowCurve();
    std::string trashVisibleSound = "trash transition";
    std::string interactSound = "trash interaction";
    float squaredHoverEnterDistance = 10.0f;
    float squaredSnapDistance = 2.0f;
    engine::Vector3 offsetPos{0.0f, 0.75f, 0.5f};
    float hideXPos = 0.0f;
    float showXPos = 0.0f;
    float visibility = 0.0f;
    State IsShowing = State::Hidden;
    // 0 at rest, 1 while a held object is inside the snap radius or a throw runs.
    float a = 0.0f;
    float entityHoldTimer = 0.0f;
    engine::Vector3 cameraPos;

    // Joins the room it stands in as its dustbin.
    void Awake() override;
    void Init() override;
    void ToggleVisibility(State newState);
    void IEUpdate() override;
    bool OnHoverEnterInteractee(IObject* obj) override;
    void OnHoverInteracteeExit(IObject* obj) override;
    bool IsCloseToSnapArea(engine::Vector2 point) const override;
    engine::Vector3 MouthPosition() const override { return Position() + offsetPos; }
    bool IsCloseToEnterArea(engine::Vector2 point) const;
    engine::Vector3 Position() const;
    engine::Vector3 LocalPosition() const;
    void SetLocalPosition(engine::Vector3 position);
    bool OnHandleInteractee(IObject* obj) override;
    void RecycleOrDestroy(IObject* obj);
    // Throws still running; each ends on its own, so a second throw never cuts the first one short.
    size_t RunningThrows() const;

    static engine::AnimationCurve DefaultThrowCurve();

private:
    engine::Routine PositionRoutine();
    engine::Routine ThrowRoutine(engine::Ref<IObject> obj);
    // Every throw runs to its own end; the bin stays out while any of them runs.
    int runningThrows_ = 0;
    bool positionRoutineRunning_ = false;
};

} // namespace wobo
