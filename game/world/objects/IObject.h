#pragma once

#include "engine/base/Quaternion.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactFilter2D.h"
#include "game/world/objects/IEntity.h"

#include <string>
#include <vector>

namespace wobo {

class IInputSystem;

// An entity a child can touch and drag: it takes a pointer, lifts, follows the finger, hovers over
// other entities and resolves its drop when let go.
class IObject : public IEntity {
public:
    static constexpr float kElevationOffset = 1.1f;

    std::string category;
    bool isStatic = false;
    std::string dropSound = "object spawn";
    bool isWallMount = false;
    bool isFloorMount = false;
    bool IsGeneratedFromPalette = false;
    bool IsRemovedFromPalette = false;
    float CreatorPaletteLeft = 0.0f;
    engine::Vector2 offset;
    engine::Vector2 speed;
    engine::Vector2 prevPos;
    engine::Vector2 currPos;
    engine::Vector2 touchPoint;
    engine::Vector2 speedMultiplier{10.0f, 10.0f};
    int draggingPointerId = EMPTY;
    engine::ContactFilter2D contactFilter;
    engine::Vector3 ModifiedPlacedPosition;
    engine::Vector3 StartPosition;
    float elevationOffset = kElevationOffset;

    IObject() = default;
    // A copy takes the authored settings; its colliders, pointer and routines are its own.
    IObject(const IObject& other)
        : IEntity(other), category(other.category), isStatic(other.isStatic), dropSound(other.dropSound),
          isWallMount(other.isWallMount), isFloorMount(other.isFloorMount), speedMultiplier(other.speedMultiplier),
          elevationOffset(other.elevationOffset) {}

    bool IsSelected() const { return draggingPointerId != EMPTY; }
    IEntity* HoverInteractor() const { return hoverInteractor.Get(); }

    // The shapes a finger hits and whose overlaps find what lies under a dragged object; made from the
    // main box when the template has none.
    engine::Collider2D* TouchCollider();
    void SetTouchCollider(engine::Collider2D* collider) { touchCollider = collider; }
    engine::Collider2D* InteracteeCollider();
    int GetTouchableInstanceID();

    engine::Vector3 Position() const;
    // Goes through OnPositionUpdate.
    void SetPosition(engine::Vector3 position);
    engine::Vector3 LocalPosition() const;
    void SetLocalPosition(engine::Vector3 position);
    engine::Quaternion LocalRotation() const;
    void SetLocalRotation(engine::Quaternion rotation);
    engine::Vector3 LocalScale() const;
    void SetLocalScale(engine::Vector3 scale);

    // The registered entities under the interactee collider, nearest first.
    std::vector<IEntity*> GetCastedInteractors();

    // --- entity slots the object overrides ---------------------------------------------------
    void Init() override;
    void OnRegistered() override;
    void OnUnRegistered() override;

    // --- the object's virtual contract, in slot order ------------------------------------------
    virtual int CompareTo(IObject& other);
    virtual void IUpdate();
    virtual engine::Vector3 OnPositionUpdate(engine::Vector3 newPosition);
    virtual IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId);
    virtual void OnSelected();
    virtual void SendOnSelectEvent();
    virtual IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId);
    virtual void AutoScrolled();
    virtual IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId);
    virtual void OnMoved(engine::Vector2 moveVector);
    virtual void OnReleased();
    virtual bool OnHoverEnter(IEntity* interactor);
    virtual bool OnHover(IEntity* /*interactor*/) { return true; }
    virtual void OnHoverExit(IEntity* /*interactor*/) {}
    virtual bool OnTap(engine::Vector2 /*worldPos*/, int /*pointerId*/) { return false; }
    virtual bool OnHandleInteractor(IEntity* interactor);
    virtual void DestroyObject();
    virtual bool OnDump(engine::Vector3 /*dumpPos*/) { return false; }
    virtual bool OnDump() { return false; }
    virtual void ToggleAllColliders(bool value);
    virtual bool OnBackButton() { return false; }

    void Awake() override;

protected:
    IInputSystem* Router() const;
    // The follow gain for one frame: 10 per second, held low enough that a long frame cannot overshoot.
    static float FollowGain(float multiplier, float frameTime);

    engine::Ref<engine::Collider2D> touchCollider;
    engine::Ref<engine::Collider2D> interacteeCollider;
    engine::Ref<IEntity> hoverInteractor;
    engine::RoutineHandle moveRoutine;
    std::vector<engine::Collider2D*> colliders;

private:
    engine::Routine Elevation();
    engine::Collider2D* MakeChildCollider(const char* childName, engine::Collider2D* shapeSource, const char* layer);
    bool initialised_ = false;
};

} // namespace wobo
