#pragma once

#include "engine/anim/TweenHandle.h"
#include "engine/base/Quaternion.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/object/Event.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactFilter2D.h"
#include "game/core/game/IslandNames.h"
#include "game/core/util/LerpFunction.h"
#include "game/world/objects/IEntity.h"

#include <optional>

#include <string>
#include <vector>

namespace wobo {

class IInputSystem;

// An entity a child can touch and drag: it takes a pointer, lifts, follows the finger, hovers over
// other entities and resolves its drop when let go.
class IObject : public IEntity {
public:
    // Raised when a child picks the object up itself (not out of a palette), once its name is tidied.
    static engine::Event<IObject&>& OnPickedUp();
    // Raised when an entity takes the released object, outside scene loads.
    static engine::Event<IObject&, IEntity&>& OnHandledBy();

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
    // Stops a running scale animation first.
    void SetLocalScale(engine::Vector3 scale);

    // The registered entities under the interactee collider, nearest first.
    std::vector<IEntity*> GetCastedInteractors();

    // --- moves ----------------------------------------------------------------------------------
    // An eased move to a world point (a local one when isLocal); without a description, linear at
    // five times the frame time a step.
    void MoveTo(engine::Vector3 newPos, std::optional<LerpFunction> lerpFunction, bool isLocal = false);
    void DropTopToInteractorBottom(float worldBottom);
    // A drop from high up: falls with one bounce, playing the ground-hit sound past half way.
    void FallFromAbove(engine::Vector3 targetPosition);
    // A fall that overshoots one unit back up once it has reached the end.
    static float EaseOutSingleBounce(float start, float end, float value);
    engine::Vector3 LocalScaleLerped() const { return LocalScale(); }
    void SetLocalScaleLerped(engine::Vector3 value);
    engine::Quaternion LocalRotationLerped() const { return LocalRotation(); }
    void SetLocalRotationLerped(engine::Quaternion value);
    void IObjectGeneratedFromPalette();
    void UpdateSortingGroup(const std::string& sortingLayerName);
    void SetElevationOffset(float value) { elevationOffset = value; }
    void TriggerHiddenScene(IslandNames islandName, std::string sceneName, std::string sceneID, std::string bundleName);
    bool IsMoving() const { return moveTween.IsActive(); }

    // --- save node ------------------------------------------------------------------------------
    engine::Json ToJSON(engine::Json node) override;
    // The room's GenerateIObject, for holders remaking what they held; null (logged) without a room.
    static IObject* GenerateIObject(InteractiveSystem* system, const engine::Json& node);
    // Held around a holder's restore of what it held. Restoring recurses once per level of nesting,
    // so a file nested deeper than any room could be is cut off there instead of overflowing the stack.
    class NestedRestore {
    public:
        static constexpr int kMaxDepth = 64;
        NestedRestore() { ++depth_; }
        ~NestedRestore() { --depth_; }
        NestedRestore(const NestedRestore&) = delete;
        NestedRestore& operator=(const NestedRestore&) = delete;
        // True (logged) past kMaxDepth: the holder restores nothing it held.
        bool TooDeep(const std::string& holder) const;
        // Counts what restores left out (cut off here, or nodes a holder could not use), so the room
        // keeps its file aside before it writes back less than it read.
        static unsigned Cuts() { return cuts_; }
        static void NoteCut() { ++cuts_; }

    private:
        inline static int depth_ = 0;
        inline static unsigned cuts_ = 0;
    };
    // A saved node that holds objects under a key the entity restored from it does not read (a plain
    // object given "children", say) would lose them at the next save: that is logged and counted as a cut.
    static void NoteHeldLeftOut(const IEntity& restored, const engine::Json& node);
    // Where a holder puts a restored child: "localPos", else "pos" seen from the carrying transform;
    // fallback when neither holds three numbers.
    static engine::Vector3 LocalPositionFromNode(const engine::Json& node, const engine::Transform* carrier,
                                                 engine::Vector3 fallback);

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
    virtual void OnHoverExit(IEntity* interactor);
    virtual bool OnTap(engine::Vector2 /*worldPos*/, int /*pointerId*/) { return false; }
    virtual bool OnHandleInteractor(IEntity* interactor);
    virtual void DestroyObject();
    virtual bool OnDump(engine::Vector3 /*dumpPos*/) { return false; }
    virtual bool OnDump() { return false; }
    // The main, touch and interactee colliders together, never those of what the object holds. Switching
    // on puts back exactly those that switching off found on; without an earlier switch off, all three
    // come on.
    virtual void ToggleAllColliders(bool value);
    virtual bool OnBackButton() { return false; }
    virtual void DropTo(float worldBottom, float zOrder);
    // Whether what is let go just over it, not only what touches it, is offered to it: a stack or a bin
    // catches what falls on it.
    virtual bool CatchesWhatFallsOnIt() const { return false; }
    virtual void PlayGroundHitSound();
    virtual engine::Routine ResetPosition(float timeToWait);

    void Awake() override;
    void OnDisable() override;

protected:
    IInputSystem* Router() const;
    // The follow gain for one frame: 10 per second, held low enough that a long frame cannot overshoot.
    static float FollowGain(float multiplier, float frameTime);

    engine::Ref<engine::Collider2D> touchCollider;
    engine::Ref<engine::Collider2D> interacteeCollider;
    engine::Ref<IEntity> hoverInteractor;
    // The moves run on the engine's tweens, bound to the object and ended when it is switched off.
    engine::TweenHandle moveTween;
    engine::TweenHandle localRotationTween;
    engine::TweenHandle localScaleTween;
    engine::TweenHandle elevationTween;
    std::vector<engine::Collider2D*> colliders;

private:
    enum class BelowAnswer { None, Combined, Taken };
    // Let go just over a thing it makes a dish with, merges with or that catches it, the object goes
    // onto it as if let go touching it; Taken names the taker.
    BelowAnswer LetGoOntoWhatIsBelow(IEntity*& taker);
    engine::Routine WaitForPaletteExit();
    void StopMove();
    void StopScaleAnimation();
    // Puts back what a reset switched off; safe to call when nothing is off.
    void RestoreAfterReset();
    std::vector<engine::Ref<engine::Component>> resetDisabled_;
    // The own colliders ToggleAllColliders(false) found on and switched off, to put back on.
    std::vector<engine::Ref<engine::Collider2D>> toggledOff_;
    bool collidersToggledOff_ = false;
    engine::Routine Elevation();
    engine::Collider2D* MakeChildCollider(const char* childName, engine::Collider2D* shapeSource, const char* layer);
    bool initialised_ = false;
};

} // namespace wobo
