/*
 * Gives a room object its touch handling, landing, movement, palette state and save node. A
 * pointer down selects it, IUpdate draws it after the finger, and OnMoved keeps track of what it
 * hovers over. On release it is offered in turn to the hovered entity, to what lies below, to
 * whatever it overlaps and last to the main ground. Taking calls may destroy either side, so
 * OnReleased holds references and checks them between steps. MoveTo and the falls share one tween
 * handle, so starting one ends the other.
 */
#include "game/world/objects/IObject.h"

#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/base/Statics.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/Layers.h"
#include "engine/object/ObjectWorld.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/game/FW_JSONHelper.h"
#include "game/core/game/GameManager.h"
#include "game/world/input/IInputSystem.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/world/combo/IComboSystem.h"
#include "game/world/containers/IOWrapper.h"
#include "game/world/merger/MergerSystem.h"
#include "game/world/objects/EntitiesBelow.h"
#include "game/world/roles/IBuildPalette.h"
#include "game/world/roles/ITrash.h"
#include "game/world/surfaces/IEGroundSurface.h"
#include "game/world/surfaces/IEMainGround.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>

namespace wobo {

namespace {
// Space reserved for the overlap list in Awake, and the size handed to the overlap query in
// GetCastedInteractors.
constexpr size_t kOverlapBuffer = 100;
// The build-mode dustbin, when that is what the entity is.
ITrash* Dustbin(IEntity* entity) {
    return entity && entity->id == ID::TRASH ? dynamic_cast<ITrash*>(entity) : nullptr;
}
// Hits closer than this in depth count as level and are ordered by distance instead.
constexpr float kDepthRun = 0.07f;
// A child lets go with its finger on what it means, and a held thing rides this far above the finger:
// let go that close over something, it was let go onto it.
constexpr float kOverReach = IObject::kElevationOffset;
constexpr size_t kBelowHits = 25;
// A step gain above this makes the lagged follow ring, and from 1 on diverge.
constexpr float kMaxFollowGain = 0.25f;

// Picks the collider type that matches the model. A null model fails both casts and so gets a box.
engine::Collider2D* AddColliderLike(engine::GameObject* go, const engine::Collider2D* like) {
    if (dynamic_cast<const engine::CircleCollider2D*>(like))
        return go->AddComponent<engine::CircleCollider2D>();
    if (dynamic_cast<const engine::PolygonCollider2D*>(like))
        return go->AddComponent<engine::PolygonCollider2D>();
    return go->AddComponent<engine::BoxCollider2D>();
}

// With no scene builder about, nothing counts as loading.
bool SceneIsLoading() {
    SceneBuilder* builder = SceneBuilder::Instance();
    return builder && builder->isLoading;
}

// A fall covers its course in about 0.78 s.
constexpr float kFallRate = 1.275f;
// Progress per second for moves, scaling and turning: at 5, a change from 0 to 1 takes 0.2 s.
constexpr float kAnimRate = 5.0f;
// A height difference above this is played as a fall with a bounce; a smaller one is a plain move.
constexpr float kFallThreshold = 2.0f;

// Keeps NaN and infinity out of transforms, both from callers of MoveTo and from saved positions.
bool Finite(engine::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

void IObject::Awake() {
    IEntity::Awake();
    colliders.reserve(kOverlapBuffer);
    // Called for its effect: it builds the touch collider on the way, so both child colliders
    // exist from here on.
    InteracteeCollider();
    // ResetPosition brings the object back to this place.
    StartPosition = transform()->position();
}

// Finds or makes the named child and its collider. One that already has a collider is returned as
// it is, with its own shape and layer, so a shape set up beforehand wins over the copied one.
engine::Collider2D* IObject::MakeChildCollider(const char* childName, engine::Collider2D* shapeSource,
                                               const char* layer) {
    engine::Transform* child = transform()->Find(childName);
    if (!child)
        child = engine::GameObject::CreateChild(childName, transform())->transform();
    // Without this check a repeated call would put a second collider on the same child.
    if (engine::Collider2D* existing = child->gameObject()->GetComponent<engine::Collider2D>())
        return existing;
    engine::Collider2D* made = AddColliderLike(child->gameObject(), shapeSource);
    child->gameObject()->SetLayer(layer);
    if (shapeSource)
        made->CopyShapeFrom(*shapeSource);
    else
        engine::Log::Warning("IObject: \"" + gameObject()->name() + "\" has no main box; its " + childName +
                             " is a unit box");
    return made;
}

// Made on first use from the main box and then remembered; an empty reference sends it through the
// lookup again.
engine::Collider2D* IObject::TouchCollider() {
    if (engine::Collider2D* known = touchCollider.Get())
        return known;
    touchCollider = MakeChildCollider("TouchCollider", MainCollider(), "Layer_Touchable");
    return touchCollider.Get();
}

engine::Collider2D* IObject::InteracteeCollider() {
    if (engine::Collider2D* known = interacteeCollider.Get())
        return known;
    // The shape comes from the touch collider, not the main box, so a touch area with its own
    // shape carries over to this one.
    engine::Collider2D* touch = TouchCollider();
    interacteeCollider = MakeChildCollider("InteracteeCollider", touch, "Layer_Interactable");
    return interacteeCollider.Get();
}

int IObject::GetTouchableInstanceID() {
    engine::Collider2D* touch = TouchCollider();
    // Falls back to the object's own id when there is no touch collider.
    return touch ? touch->GetInstanceID() : engine::Object::GetInstanceID();
}

engine::Vector3 IObject::Position() const {
    return transform()->position();
}
// A world position goes through OnPositionUpdate first, which caps the height, may pull the object
// to the dustbin and updates the hover. SetLocalPosition skips all of that.
void IObject::SetPosition(engine::Vector3 position) {
    transform()->SetPosition(OnPositionUpdate(position));
}
engine::Vector3 IObject::LocalPosition() const {
    return transform()->localPosition();
}
void IObject::SetLocalPosition(engine::Vector3 position) {
    transform()->SetLocalPosition(position);
}
engine::Quaternion IObject::LocalRotation() const {
    return transform()->localRotation();
}
void IObject::SetLocalRotation(engine::Quaternion rotation) {
    transform()->SetLocalRotation(rotation);
}
engine::Vector3 IObject::LocalScale() const {
    return transform()->localScale();
}
void IObject::SetLocalScale(engine::Vector3 scale) {
    // A scale set outright is the last word: a running animation would carry on over it.
    StopScaleAnimation();
    transform()->SetLocalScale(scale);
}

void IObject::StopScaleAnimation() {
    // The member is emptied before the kill, so anything that looks at it meanwhile finds no
    // running animation. The other tween handles are stopped the same way.
    std::exchange(localScaleTween, {}).Kill();
}

// Null outside a room; callers check before using it.
IInputSystem* IObject::Router() const {
    InteractiveSystem* system = ISystem();
    return system ? system->InputSystem() : nullptr;
}

void IObject::Init() {
    // A second call must not run the rest: it would mark an object that is still on the palette as
    // removed from it.
    if (initialised_)
        return;
    initialised_ = true;
    IsRemovedFromPalette = true;
}

void IObject::OnRegistered() {
    if (InteractiveSystem* system = iSystem.Get()) {
        // Registered twice over: once as an object, and once by touch collider so that a hit on
        // the collider can be led back to it.
        system->RegisterIObject(this);
        system->RegisterTouchCollider(TouchCollider(), this);
    }
    // Lets overlap queries report trigger colliders as well as solid ones.
    contactFilter.useTriggers = true;
}

void IObject::OnUnRegistered() {
    if (InteractiveSystem* system = iSystem.Get()) {
        system->UnRegisterIObject(this);
        // Uses the same remembered collider that OnRegistered handed in, so the entry matches.
        system->UnRegisterTouchCollider(TouchCollider());
    }
}

// Orders by depth, the larger z first in an ascending sort: with z 1 here and 2 there the answer
// is 1. Equal depths give 0.
int IObject::CompareTo(IObject& other) {
    const float mine = Position().z;
    const float theirs = other.Position().z;
    if (theirs > mine)
        return 1;
    if (theirs < mine)
        return -1;
    return 0;
}

// Share of the remaining distance to cover this frame. A multiplier of 10 at 0.016 s gives 0.16;
// at 0.1 s it would give 1.0 and is held to 0.25.
float IObject::FollowGain(float multiplier, float frameTime) {
    const float gain = multiplier * frameTime;
    // Written as a negated test so that NaN ends up here too, along with zero and negative gains.
    if (!(gain > 0.0f))
        return 0.0f;
    return std::min(gain, kMaxFollowGain);
}

// Runs the drag one frame at a time. The pointer events only note where the finger is; the object
// is moved here.
void IObject::IUpdate() {
    if (IsSelected()) {
        IInputSystem* router = Router();
        const PointerEvent* record = router ? router->GetPointerEvent(draggingPointerId) : nullptr;
        // The router no longer ties this pointer to the object, so no pointer up can be counted
        // on. The drag is ended here as if the finger had been lifted.
        if (!record || record->iObject.Get() != this) {
            draggingPointerId = EMPTY;
            if (!isStatic)
                OnReleased();
        }
    }
    // A static object can hold a pointer but is not dragged by it.
    if (isStatic || !IsSelected())
        return;
    IInputSystem* router = Router();
    if (!router)
        return;
    touchPoint = router->GetCurrentWorldPosition(draggingPointerId);
    currPos = touchPoint + offset;
    // The gap is measured from where the object stood one update earlier, because prevPos is
    // stored before the step below. With the target at 10, a start at 0 and a gain of 0.25, the
    // object goes to 2.5, 5.0 and then 6.875.
    speed = currPos - prevPos;
    const engine::Vector3 position = Position();
    prevPos = {position.x, position.y};
    const float dt = engine::Time::deltaTime();
    // Only x and y follow the finger; z keeps the drag depth given in OnSelected.
    SetPosition({position.x + speed.x * FollowGain(speedMultiplier.x, dt),
                 position.y + speed.y * FollowGain(speedMultiplier.y, dt), position.z});
}

// Every SetPosition passes through here, and the returned point is the one written. It also drives
// hovering, so moves by tween come this way as well as drags.
engine::Vector3 IObject::OnPositionUpdate(engine::Vector3 newPosition) {
    // Held over the dustbin's mouth in build mode, the object is drawn into it instead of following the finger.
    if (IsSelected())
        if (auto* dustbin = Dustbin(hoverInteractor.Get()))
            if (InteractiveSystem* room = ISystem();
                room && room->IsCreateMode() && dustbin->IsCloseToSnapArea(touchPoint)) {
                const engine::Vector3 at = Position();
                const engine::Vector3 mouth = dustbin->MouthPosition();
                // Covers a share of the way to the mouth, clamped to 1 so that a long frame lands
                // on it and does not overshoot. Returning here skips OnMoved, so the hover is left
                // as it is for this step.
                return at + (mouth - at) * engine::Mathf::Clamp01(ITrash::kSnapRate * engine::Time::deltaTime());
            }
    engine::Vector3 result = newPosition;
    engine::BoxCollider2D* box = MainCollider();
    const float offsetY = box ? box->offset.y : 0.0f;
    // Caps the height, allowing for the main box's offset. A Height() of 10 and an offset of 0.5
    // give a ceiling of 5 - 0.25 - 0.5 = 4.25.
    result.y = std::min(newPosition.y, Height() / 2.0f - 0.25f - offsetY);
    const engine::Vector3 current = Position();
    // Called before the transform is written, so the overlap checks in OnMoved still see the old
    // position.
    OnMoved({result.x - current.x, result.y - current.y});
    return result;
}

IObject* IObject::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    // An object already held by one pointer refuses a second one.
    if (IsSelected())
        return nullptr;
    const engine::Vector3 position = Position();
    touchPoint = worldPoint;
    // Keeps the grabbed spot under the finger. An object at (3, 2) touched at (2.5, 2.2) gets an
    // offset of (0.5, -0.2), which is added to the finger's position from then on.
    offset = engine::Vector2{position.x, position.y} - worldPoint;
    // Both start at the object's own place, so the first update sees no leftover gap from an
    // earlier drag.
    prevPos = currPos = {position.x, position.y};
    draggingPointerId = pointerId;
    if (!isStatic)
        OnSelected();
    return this;
}

void IObject::OnSelected() {
    // The first pick from the palette is not announced. OnReleased clears the flag, so later picks
    // are.
    if (!IsGeneratedFromPalette)
        SendOnSelectEvent();
    // Let go of the holder before the position is read and the drag depth is set, so that both
    // apply to the free object.
    SetParent(nullptr, nullptr);
    engine::Vector3 position = Position();
    position.z = InteractiveSystem::DRAG_Z_ORDER;
    SetPosition(position);
    // A move or fall still running would pull against the finger.
    StopMove();
    StartRoutine(Elevation());
    if (InteractiveSystem* room = ISystem(); room && room->IsCreateMode())
        if (IBuildPalette* palette = IBuildPalette::Of(*this))
            CreatorPaletteLeft = palette->PaletteLeft();
}

void IObject::SendOnSelectEvent() {
    gameObject()->SetName(ChangeObjectName(gameObject()->name()));
    OnPickedUp().Raise(*this);
}

namespace {
// Built on first use and shared by all objects, as is the event below.
engine::Event<IObject&>& PickedUp() {
    static engine::Event<IObject&> event;
    return event;
}

engine::Event<IObject&, IEntity&>& HandledBy() {
    static engine::Event<IObject&, IEntity&> event;
    return event;
}
} // namespace

engine::Event<IObject&>& IObject::OnPickedUp() {
    // Hands over a way to drop the listeners, with the event's address as its key. The lambda
    // captures nothing and fetches the event again when it runs.
    engine::Statics::Register(&PickedUp(), [] { PickedUp().Clear(); });
    return PickedUp();
}

engine::Event<IObject&, IEntity&>& IObject::OnHandledBy() {
    engine::Statics::Register(&HandledBy(), [] { HandledBy().Clear(); });
    return HandledBy();
}

engine::Routine IObject::Elevation() {
    // A short tap is over before this wait ends, so it does not raise the object.
    co_await engine::WaitSeconds{0.2f};
    if (!IsSelected())
        co_return;
    const float start = offset.y;
    // The lift changes offset rather than the position, and the follow in IUpdate carries the
    // object up. That way the two do not fight over the transform.
    const float end = offset.y + elevationOffset;
    engine::Tweens::SteppedOptions steps;
    // Progress goes up by 0.1 a step, so the lift takes ten steps.
    steps.step = 0.1f;
    std::exchange(elevationTween, {}).Kill();
    elevationTween = engine::Tweens::Stepped(
        steps,
        [this, start, end](float progress) { offset.y = engine::EasingFunction::easeOutCirc(start, end, progress); },
        this);
}

IObject* IObject::OnPointerDrag(engine::Vector2 worldPoint, int pointerId) {
    // Events from a finger other than the one holding the object are ignored, here and in
    // OnPointerUp.
    if (pointerId != draggingPointerId)
        return nullptr;
    touchPoint = worldPoint;
    if (!isStatic)
        if (IInputSystem* router = Router())
            router->AutoScroll();
    return this;
}

// Catches up after the view has scrolled under a resting finger. Each call closes 30 percent of
// the gap: 2 units become 1.4, then 0.98.
void IObject::AutoScrolled() {
    const engine::Vector3 position = Position();
    const engine::Vector2 target = touchPoint + offset;
    SetPosition({position.x + (target.x - position.x) * 0.3f, position.y + (target.y - position.y) * 0.3f, position.z});
}

IObject* IObject::OnPointerUp(engine::Vector2 /*worldPoint*/, int pointerId) {
    if (pointerId != draggingPointerId)
        return nullptr;
    // Given up before OnReleased, in the same order as in IUpdate, so the landing that follows is
    // not treated as part of the drag.
    draggingPointerId = EMPTY;
    if (!isStatic)
        OnReleased();
    return this;
}

// Keeps at most one hover at a time. The present one stays while the boxes overlap and it still
// accepts; once it is dropped, a new one is looked for in the same call.
void IObject::OnMoved(engine::Vector2 /*moveVector*/) {
    if (!IsSelected() || isStatic)
        return;
    if (IEntity* hovered = hoverInteractor.Get()) {
        if (!IsOverlapAABB(*hovered) || !OnHover(hovered)) {
            OnHoverExit(hovered);
            hoverInteractor = nullptr;
        }
    }
    if (hoverInteractor)
        return;
    for (IEntity* candidate : GetCastedInteractors()) {
        // Candidates come nearest first, so the first one that both passes the filter and accepts
        // the hover wins.
        if (onReleaseFilter.IsMatch(candidate->id) && OnHoverEnter(candidate)) {
            hoverInteractor = candidate;
            return;
        }
    }
}

// Lists the registered entities overlapping this object, front to back, with those at about the
// same depth ordered by distance. OnMoved and OnReleased both rely on that order. Outside a room
// the list is empty.
std::vector<IEntity*> IObject::GetCastedInteractors() {
    std::vector<IEntity*> out;
    InteractiveSystem* system = ISystem();
    engine::Collider2D* interactee = InteracteeCollider();
    if (!system || !interactee)
        return out;
    engine::Physics2D::OverlapCollider(*interactee, contactFilter, colliders, kOverlapBuffer);
    // A world position walks the hierarchy, so each candidate's is read once, before the sorts.
    struct Candidate {
        engine::Collider2D* collider;
        float z;
        float distance;
    };
    const engine::Vector3 me = Position();
    std::vector<Candidate> candidates;
    candidates.reserve(colliders.size());
    for (engine::Collider2D* c : colliders) {
        const engine::Vector3 p = c->transform()->position();
        // The distance is taken in three dimensions, so a small depth difference counts a little
        // even within a level run.
        candidates.push_back({c, p.z, (p - me).magnitude()});
    }
    // The physics world answers in instance-id order; depth order comes first, nearest first.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.z < b.z; });
    // Level runs are ordered by distance to this object.
    size_t runStart = 0;
    // Goes one past the last index so that the final run is closed and sorted as well.
    for (size_t i = 1; i <= candidates.size(); ++i) {
        // Each hit is compared with its neighbour, not with the start of the run. Depths 0, 0.05
        // and 0.10 form one run although the ends are 0.10 apart; a next one at 0.20 starts a new
        // run.
        const bool joins = i < candidates.size() && candidates[i].z - candidates[i - 1].z < kDepthRun;
        if (joins)
            continue;
        // Sorts the finished run in place by distance, from runStart up to but not including i.
        for (size_t a = runStart; a + 1 < i; ++a)
            for (size_t b = a + 1; b < i; ++b)
                if (candidates[b].distance < candidates[a].distance)
                    std::swap(candidates[a], candidates[b]);
        runStart = i;
    }
    for (size_t i = 0; i < candidates.size(); ++i)
        colliders[i] = candidates[i].collider;
    for (engine::Collider2D* hit : colliders) {
        IEntity* entity = system->GetIEntityByInstanceId(hit->GetInstanceID());
        // Skips colliders that belong to no registered entity, the object itself, and anything it
        // carries, which would otherwise be offered its own holder.
        if (!entity || entity == this || entity->transform()->IsChildOf(transform()))
            continue;
        out.push_back(entity);
    }
    return out;
}

bool IObject::OnHoverEnter(IEntity* interactor) {
    // Only the build-mode dustbin takes a hover from a plain object.
    ITrash* dustbin = Dustbin(interactor);
    return dustbin && dustbin->OnHoverEnterInteractee(this);
}

void IObject::OnHoverExit(IEntity* interactor) {
    // Undoes what OnHoverEnter set up, and like it does nothing for anything but the dustbin.
    if (ITrash* dustbin = Dustbin(interactor))
        dustbin->OnHoverInteracteeExit(this);
}

// Turns the question round: the other entity decides whether it takes this object, through its own
// OnHandleInteractee. A null one counts as a refusal.
bool IObject::OnHandleInteractor(IEntity* interactor) {
    return interactor && interactor->OnHandleInteractee(this);
}

// Looks under the object for the first thing that could receive it, and tries a recipe, a merge
// and a take in that order. The taker is set only when the answer is Taken.
IObject::BelowAnswer IObject::LetGoOntoWhatIsBelow(IEntity*& taker) {
    InteractiveSystem* room = ISystem();
    // A room being set up puts back what was saved where it was; nothing there was let go.
    if (!room || SceneIsLoading())
        return BelowAnswer::None;
    const engine::Vector3 at = Position();
    IObject* under = nullptr;
    for (const EntityBelow& below :
         EntitiesBelow(*room, {at.x, at.y}, engine::Layers::GetMask({"Layer_Interactable"}), kBelowHits, this)) {
        IEntity* entity = below.entity;
        // The main ground is passed over here because OnReleased falls back to it at the end.
        if (entity == room->MainGround())
            continue;
        // A surface on the way down catches it; nothing below that is under it.
        if (dynamic_cast<IEGroundSurface*>(entity))
            break;
        // Walls, papers, the parts of people and the like, the room's scroller and what stands still are
        // behind or around it; a furniture group's parts (a table's top) answer for it.
        auto* object = dynamic_cast<IObject*>(entity);
        if (!object || object->isStatic || dynamic_cast<IOWrapper*>(entity))
            continue;
        under = object;
        break;
    }
    // The gap runs from the object's bottom to the top of what is below. It is negative when the
    // two overlap, which also counts as close enough.
    if (!under || Bottom() - under->Top() > kOverReach)
        return BelowAnswer::None;
    // Either object may be gone after any of the calls below, even one that reports failure, so
    // both are checked before the next is tried.
    engine::Ref<IObject> self(this);
    engine::Ref<IObject> alive(under);
    // A recipe is the more particular answer, so it comes before a merge and a take.
    if (IComboSystem* combos = room->Part<IComboSystem>(); combos && combos->HandleCombination(this, under))
        return BelowAnswer::Combined;
    if (!self || !alive)
        return BelowAnswer::None;
    if (MergerSystem* merger = room->Part<MergerSystem>(); merger && merger->OnMergerSystem(this, under)) {
        taker = under;
        return BelowAnswer::Taken;
    }
    if (!self || !alive)
        return BelowAnswer::None;
    // The cheap checks come first: the object below must catch falling things and match the
    // release filter before it is asked to take this one.
    if (under->CatchesWhatFallsOnIt() && onReleaseFilter.IsMatch(under->id) && OnHandleInteractor(under)) {
        taker = under;
        return BelowAnswer::Taken;
    }
    return BelowAnswer::None;
}

// Decides where a released object ends up. The first to accept it ends the search, and the order
// of the attempts settles which answer wins when several are possible.
void IObject::OnReleased() {
    // Also ends the loop in WaitForPaletteExit, even when the object was let go without passing
    // the palette's edge. It comes before the static check so that static objects are cleared too.
    IsGeneratedFromPalette = false;
    if (isStatic)
        return;
    engine::Ref<IObject> self(this);
    // Only the hover effect ends here. The reference is kept, as the same entity is asked next
    // whether it takes the object, and it is read afresh in case the exit destroyed it.
    if (IEntity* hovered = hoverInteractor.Get())
        OnHoverExit(hovered);
    IEntity* taker = nullptr;
    IEntity* obstacle = nullptr;
    if (IEntity* hovered = hoverInteractor.Get(); hovered && OnHandleInteractor(hovered))
        taker = hovered;
    // Runs only when the hovered entity did not take it. A Taken answer fills in taker, which
    // skips the search through the overlaps.
    if (!taker && self && LetGoOntoWhatIsBelow(taker) == BelowAnswer::Combined) {
        // Both were consumed or changed: nothing lands and nothing is reported.
        if (self)
            hoverInteractor = nullptr;
        return;
    }
    if (!taker && self) {
        InteractiveSystem* room = ISystem();
        // The room set both up once.
        IComboSystem* combos = room ? room->Part<IComboSystem>() : nullptr;
        MergerSystem* merger = room ? room->Part<MergerSystem>() : nullptr;
        for (IEntity* entity : GetCastedInteractors()) {
            // An earlier turn of the loop may have used up an entity further down the list, and
            // the calls below may use up this one.
            engine::Ref<IEntity> alive(entity);
            if (!alive)
                continue;
            // A recipe partner makes the dish before it is asked to take: a stack would keep both.
            if (combos && combos->HandleCombination(this, entity)) {
                // Both were consumed or changed: nothing lands and nothing is reported.
                if (self)
                    hoverInteractor = nullptr;
                return;
            }
            if (!self)
                return;
            // The filter is tested before the call, so an entity of the wrong kind is not asked to
            // take the object but may still obstruct or merge with it.
            if (alive && onReleaseFilter.IsMatch(entity->id) && OnHandleInteractor(entity)) {
                taker = entity;
                break;
            }
            if (!self)
                return;
            // An obstacle stops the search without taking the object: no event is raised and the
            // ground is not asked.
            if (alive && entity->OnObstructInteractee(this)) {
                obstacle = entity;
                break;
            }
            if (!self)
                return;
            if (alive && merger && merger->OnMergerSystem(this, entity)) {
                taker = entity;
                break;
            }
            if (!self)
                return;
        }
    }
    if (!self)
        return;
    InteractiveSystem* system = ISystem();
    if (taker) {
        // Objects put back while a scene loads are not reported as handled, though they are still
        // logged.
        if (!SceneIsLoading())
            OnHandledBy().Raise(*this, *taker);
        engine::Log::Info(gameObject()->name() + " handled By " + taker->ToString());
    } else if (obstacle) {
        engine::Log::Info(gameObject()->name() + " obstructed By " + obstacle->ToString());
    } else if (IEMainGround* ground = system ? system->MainGround() : nullptr) {
        // Nothing took or blocked it, so the main ground places it. Outside a room it stays where
        // it is.
        ground->OnHandleInteractee(this);
    }
    // Cleared last, as the steps above still read it, and only if the object outlived them.
    if (self)
        hoverInteractor = nullptr;
}

// --- moves ----------------------------------------------------------------------------------------

void IObject::StopMove() {
    std::exchange(moveTween, {}).Kill();
}

// Slides the object to a point, in local or world space. While the scene loads or the object is
// inactive it is placed at once instead. A new move replaces the running one.
void IObject::MoveTo(engine::Vector3 newPos, std::optional<LerpFunction> lerpFunction, bool isLocal) {
    if (!Finite(newPos)) {
        engine::Log::Warning("IObject: \"" + gameObject()->name() +
                             "\" was asked to move to a point off the map; it stays");
        return;
    }
    if (SceneIsLoading() || !isActiveAndEnabled()) {
        // A move left running would overwrite the place set here on its next step.
        StopMove();
        if (isLocal)
            SetLocalPosition(newPos);
        else
            SetPosition(newPos);
        // The callback runs on the immediate path too, so a caller waiting for it is not left
        // hanging.
        if (lerpFunction && lerpFunction->OnFinish)
            lerpFunction->OnFinish(this);
        return;
    }
    if (isLocal) {
        engine::Vector3 at = LocalPosition();
        // The new depth applies from the start, so the object is already in its final order while
        // it slides.
        at.z = newPos.z;
        SetLocalPosition(at);
    } else {
        engine::Vector3 at = Position();
        at.z = newPos.z;
        // Writes the transform directly, since a pure change of depth needs neither the height cap
        // nor a hover update.
        transform()->SetPosition(at);
    }
    StopMove();
    LerpFunction move = lerpFunction ? std::move(*lerpFunction) : LerpFunction{};
    // The default step is fixed by the frame in which the move starts: at 0.016 s it is 0.08, so
    // the move takes about 13 steps.
    if (!lerpFunction)
        move.step = kAnimRate * engine::Time::deltaTime();
    // A step that never advances would keep the move alive for ever.
    if (!(move.step > 0.0f) || !std::isfinite(move.step)) {
        engine::Log::Warning("IObject: \"" + gameObject()->name() + "\" got a move step of " +
                             std::to_string(move.step) + "; it moves in one step");
        move.step = 1.0f;
    }
    const engine::Vector3 current = isLocal ? LocalPosition() : Position();
    // Start and end share the same z, so only x and y change during the move.
    const engine::Vector3 start{current.x, current.y, newPos.z};
    auto set = [this, isLocal](engine::Vector3 at) {
        if (isLocal)
            SetLocalPosition(at);
        else
            SetPosition(at);
    };
    // Taken out of move before Play, so that the completion handler below decides when it runs.
    std::function<void(IObject*)> onFinish = std::move(move.OnFinish);
    moveTween = move.Play(
                        start, newPos, set, [this] { PlayGroundHitSound(); }, this)
                    .OnComplete([this, onFinish = std::move(onFinish)] {
                        // Cleared first: the callback may start the next move.
                        moveTween = {};
                        if (onFinish)
                            onFinish(this);
                        ModifiedPlacedPosition = Position();
                    });
}

// Puts the bottom of the object at the given height. From y 5 to y 2 is 3 units and plays as a
// fall; from 3 to 2 it slides through MoveTo.
void IObject::DropTo(float worldBottom, float zOrder) {
    const engine::Vector3 target = PositionAfterSettingBottom(worldBottom);
    StopMove();
    if (std::fabs(Position().y - target.y) > kFallThreshold) {
        if (isActiveAndEnabled() && !SceneIsLoading()) {
            FallFromAbove({target.x, target.y, zOrder});
            return;
        }
        SetPosition({target.x, target.y, zOrder});
        // No tween will finish on this path, so the resting place is recorded here.
        ModifiedPlacedPosition = Position();
        return;
    }
    MoveTo({target.x, target.y, zOrder}, std::nullopt, false);
}

// The counterpart of DropTo for things that hang: the top of the object goes to the given height.
void IObject::DropTopToInteractorBottom(float worldBottom) {
    const engine::Vector3 target = PositionAfterSettingTop(worldBottom);
    InteractiveSystem* system = ISystem();
    IEMainGround* ground = system ? system->MainGround() : nullptr;
    engine::BoxCollider2D* box = MainCollider();
    const float halfHeight = box ? box->size.y / 2.0f : 0.0f;
    // The depth is asked for at the lower edge, half a box below the target: with a box 2 high and
    // a target y of 3, the ground is asked about y 2. Without a ground the present depth stays.
    float z = ground ? ground->GetZOrder(target.y - halfHeight) : Position().z;
    // A larger z lies further back, so floor-mounted things end up behind the others.
    if (isFloorMount)
        z += 10.0f;
    // The rest is DropTo's, from an already-worked-out target.
    StopMove();
    if (std::fabs(Position().y - target.y) > kFallThreshold && isActiveAndEnabled() && !SceneIsLoading()) {
        FallFromAbove({target.x, target.y, z});
        return;
    }
    MoveTo({target.x, target.y, z}, std::nullopt, false);
}

// Drops the object with one bounce. Progress runs from 0 to 1: the first half is the fall, the
// second the bounce up and back.
void IObject::FallFromAbove(engine::Vector3 targetPosition) {
    StopMove();
    const engine::Vector3 start = Position();
    engine::Tweens::SteppedOptions steps;
    steps.stepPerSecond = kFallRate;
    // A frame of no time must still end the fall.
    steps.minimumStep = 0.01f;
    moveTween = engine::Tweens::Stepped(
                    steps,
                    [this, start, targetPosition, sound = true](float v) mutable {
                        // Halfway is the moment of first contact. The flag lives in the mutable
                        // lambda, so the sound plays once per fall.
                        if (sound && v > 0.5f) {
                            PlayGroundHitSound();
                            sound = false;
                        }
                        // From halfway on x is given 1.0, which is the end point, so the bounce is
                        // vertical only.
                        SetPosition({EaseOutSingleBounce(start.x, targetPosition.x, v < 0.5f ? v : 1.0f),
                                     EaseOutSingleBounce(start.y, targetPosition.y, v), targetPosition.z});
                    },
                    this)
                    .OnComplete([this] {
                        ModifiedPlacedPosition = Position();
                        moveTween = {};
                    });
}

// From 5 to 2 the values are 4.25 at 0.25, 2 at 0.5, 3 at 0.75 and 2 at 1. The fall speeds up,
// then the rebound rises and returns.
float IObject::EaseOutSingleBounce(float start, float end, float value) {
    const float d = end - start;
    if (value < 0.5f)
        return start + d * engine::EasingFunction::easeInQuad(0.0f, 1.0f, 2.0f * value);
    // The rebound is one unit high however long the fall was.
    const float a = value < 0.75f ? engine::EasingFunction::easeOutQuad(0.0f, 1.0f, (value - 0.5f) * 4.0f)
                                  : engine::EasingFunction::easeInQuad(1.0f, 0.0f, (value - 0.75f) * 4.0f);
    // Rebounds towards the side it came from: above the end when falling, below it when the end is
    // higher than the start.
    return d <= 0.0f ? end + a : end - a;
}

void IObject::PlayGroundHitSound() {
    InteractiveSystem* system = ISystem();
    if (SoundManager* audio = system ? system->Audio() : nullptr)
        audio->PlayOneShot(dropSound, 1.0f);
}

// Animates to the new scale in about 0.2 s, or sets it at once where an animation cannot run or
// would look wrong.
void IObject::SetLocalScaleLerped(engine::Vector3 value) {
    StopScaleAnimation();
    IObject* logicalParent = dynamic_cast<IObject*>(Parent());
    // A negative x means mirrored. Going from -1 to 1 in steps would pass through zero width, so
    // mirrored objects, and those whose parent is mirrored, change at once.
    const bool mirrored = LocalScale().x < 0.0f || (logicalParent && logicalParent->LocalScale().x < 0.0f);
    if (mirrored || !gameObject()->activeInHierarchy() || SceneIsLoading() || !isActiveAndEnabled()) {
        SetLocalScale(value);
        return;
    }
    const engine::Vector3 from = LocalScale();
    engine::Tweens::SteppedOptions steps;
    steps.stepPerSecond = kAnimRate;
    steps.firstStepAtOnce = true;
    // The animation writes the transform itself: SetLocalScale would stop it.
    localScaleTween =
        engine::Tweens::Stepped(
            steps, [this, from, value](float alpha) { transform()->SetLocalScale(from + (value - from) * alpha); },
            this)
            .OnComplete([this] { localScaleTween = {}; });
}

// Same pattern as the scale. SetLocalRotation does not stop this tween, so the animation can write
// through it.
void IObject::SetLocalRotationLerped(engine::Quaternion value) {
    std::exchange(localRotationTween, {}).Kill();
    if (SceneIsLoading() || !isActiveAndEnabled()) {
        SetLocalRotation(value);
        return;
    }
    const engine::Quaternion from = LocalRotation();
    engine::Tweens::SteppedOptions steps;
    steps.stepPerSecond = kAnimRate;
    steps.firstStepAtOnce = true;
    localRotationTween =
        engine::Tweens::Stepped(
            steps, [this, from, value](float alpha) { SetLocalRotation(engine::Quaternion::Lerp(from, value, alpha)); },
            this)
            .OnComplete([this] { localRotationTween = {}; });
}

// Hides the object, takes it back to its starting place, waits, then shows it and lets it land as
// if released there.
engine::Routine IObject::ResetPosition(float timeToWait) {
    if (isStatic) {
        co_await engine::NextFrame{};
        co_return;
    }
    // Ends a reset that is still waiting. Otherwise its hidden parts would look disabled to the
    // loops below and would not be recorded as theirs.
    RestoreAfterReset();
    for (engine::SpriteRenderer* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        if (r->enabled()) {
            r->SetEnabled(false);
            resetDisabled_.emplace_back(r);
        }
    for (engine::Collider2D* c :
         {static_cast<engine::Collider2D*>(TouchCollider()), static_cast<engine::Collider2D*>(MainCollider())})
        if (c && c->enabled()) {
            c->SetEnabled(false);
            resetDisabled_.emplace_back(c);
        }
    SetPosition(StartPosition);
    co_await engine::WaitSeconds{timeToWait};
    RestoreAfterReset();
    // Freed from any holder first, so that OnReleased looks for a new place with the object on its
    // own.
    SetParent(nullptr, nullptr);
    OnReleased();
}

void IObject::RestoreAfterReset() {
    // Parts destroyed during the wait give an empty reference and are skipped.
    for (engine::Ref<engine::Component>& ref : resetDisabled_)
        if (engine::Component* c = ref.Get())
            c->SetEnabled(true);
    resetDisabled_.clear();
}

void IObject::OnDisable() {
    // Routines end with the object's activity; a reset cut short must not leave it untouchable.
    RestoreAfterReset();
    // The handles are emptied too, so a later move or scale starts from a clean state.
    for (engine::TweenHandle* tween : {&moveTween, &localScaleTween, &localRotationTween, &elevationTween})
        std::exchange(*tween, {}).Kill();
    IEntity::OnDisable();
}

void IObject::IObjectGeneratedFromPalette() {
    // Set before the routine starts, since its loop ends as soon as this flag is false.
    IsGeneratedFromPalette = true;
    IsRemovedFromPalette = false;
    if (isActiveAndEnabled())
        StartRoutine(WaitForPaletteExit());
}

engine::Routine IObject::WaitForPaletteExit() {
    // Waits until the object is left of the palette's edge or has been let go. Either way it then
    // counts as removed and is drawn in the default layer.
    while (!(Position().x < CreatorPaletteLeft || !IsGeneratedFromPalette))
        co_await engine::NextFrame{};
    IsRemovedFromPalette = true;
    UpdateSortingGroup("Default");
}

void IObject::UpdateSortingGroup(const std::string& sortingLayerName) {
    // A sorting group covers the whole object, so its renderers are left alone. Without one each
    // renderer is changed, inactive ones included.
    if (engine::SortingGroup* group = gameObject()->GetComponent<engine::SortingGroup>()) {
        group->sortingLayerName = sortingLayerName;
        return;
    }
    for (engine::SpriteRenderer* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        r->sortingLayerName = sortingLayerName;
}

void IObject::TriggerHiddenScene(IslandNames islandName, std::string sceneName, std::string sceneID,
                                 std::string bundleName) {
    // Collects what the next scene needs in a shared node and hands it to the scene load together
    // with the name.
    ConfigNode config = std::make_shared<engine::Json>(engine::Json::object());
    (*config)["playMode"] = true;
    FW_JSONHelper::SetSceneIDName(*config, sceneID);
    FW_JSONHelper::SetBundleName(*config, bundleName);
    FW_JSONHelper::SetWorldName(*config, islandName);
    FW_JSONHelper::SetNextSceneType(*config, SceneType::GAME_SCENE);
    GameManager::LoadScene(std::move(sceneName), config);
}

// --- save node ------------------------------------------------------------------------------------

engine::Json IObject::ToJSON(engine::Json node) {
    InteractiveSystem* system = ISystem();
    // Outside a room the node goes back untouched, which may mean it is not an object. Overrides
    // such as the one in IOStack check for that before adding keys.
    if (!system)
        return node;
    // A scene-built object at the room root comes back with the scene; a node for it would name no template.
    if (prefabGuid.empty() && transform()->parent() == system->transform())
        return node;
    if (!node.is_object())
        node = engine::Json::object();
    node["name"] = gameObject()->name();
    node["guid"] = prefabGuid;
    node["path"] = path;
    // Both positions are saved: LocalPositionFromNode prefers the local one and uses the world one
    // as its fallback.
    node["pos"] = engine::ToJson(Position());
    node["localPos"] = engine::ToJson(LocalPosition());
    node["rot"] = engine::ToJson(transform()->rotation());
    return node;
}

// Reads where a restored child belongs, trying localPos, then pos, then the fallback. A value that
// is not three finite numbers is logged and the next source is tried.
engine::Vector3 IObject::LocalPositionFromNode(const engine::Json& node, const engine::Transform* carrier,
                                               engine::Vector3 fallback) {
    if (const engine::Json* local = engine::FindMember(node, "localPos")) {
        if (std::optional<engine::Vector3> value = engine::Vector3FromJson(*local); value && Finite(*value))
            return *value;
        engine::Log::Warning("IObject: a saved \"localPos\" is not three numbers; the child is placed from \"pos\"");
    }
    if (const engine::Json* world = engine::FindMember(node, "pos")) {
        if (std::optional<engine::Vector3> value = engine::Vector3FromJson(*world); value && Finite(*value))
            return carrier ? carrier->InverseTransformPoint(*value) : *value;
        engine::Log::Warning("IObject: a saved \"pos\" is not three numbers; the child keeps its place");
    }
    return fallback;
}

// May return null, so callers check the result before restoring anything into it.
IObject* IObject::GenerateIObject(InteractiveSystem* system, const engine::Json& node) {
    if (!system) {
        engine::Log::Warning("IObject: a saved object cannot be made again outside a room");
        return nullptr;
    }
    return system->GenerateIObject(node);
}

// Warns about saved contents that the restored object has no use for, so that they do not vanish
// without a trace.
void IObject::NoteHeldLeftOut(const IEntity& restored, const engine::Json& node) {
    if (!node.is_object())
        return;
    for (std::string_view key :
         {std::string_view("children"), std::string_view("child"), std::string_view("stacked child")}) {
        const engine::Json* held = engine::FindMember(node, key);
        // Missing, null and empty entries hold nothing to lose, and the key the object does read
        // is its own business. For an IOStack that is "stacked child", so a filled "children"
        // would be reported.
        if (!held || held->is_null() || ((held->is_array() || held->is_object()) && held->empty()) ||
            key == restored.HeldKey())
            continue;
        NestedRestore::NoteCut();
        engine::Log::Warning("IObject: the saved " + restored.gameObject()->name() + " holds nothing under \"" +
                             std::string(key) + "\"; what the file has there is not restored");
    }
}

bool IObject::NestedRestore::TooDeep(const std::string& holder) const {
    // A depth equal to the limit is still restored; the first one beyond it is cut and noted.
    if (depth_ <= kMaxDepth)
        return false;
    NoteCut();
    engine::Log::Warning("IObject: what " + holder + " held is nested more than " + std::to_string(kMaxDepth) +
                         " deep in the saved room; it is not restored");
    return true;
}

void IObject::DestroyObject() {
    engine::Destroy(gameObject());
}

// Switches the object's colliders off and later back to how they were. Switching on without having
// switched off first enables all three.
void IObject::ToggleAllColliders(bool value) {
    // Only the object's own shapes: what it holds has colliders of its own, which its holder switches.
    const std::array<engine::Collider2D*, 3> own{MainCollider(), TouchCollider(), InteracteeCollider()};
    if (!value) {
        // Only those still on are added to the list, so a second switch-off keeps the record of
        // the first and adds no duplicates.
        for (engine::Collider2D* c : own)
            if (c && c->enabled()) {
                c->SetEnabled(false);
                toggledOff_.emplace_back(c);
            }
        collidersToggledOff_ = true;
        return;
    }
    if (!collidersToggledOff_) {
        for (engine::Collider2D* c : own)
            if (c)
                c->SetEnabled(true);
        return;
    }
    // What was already off when they were switched off was someone else's doing, and stays off.
    for (engine::Ref<engine::Collider2D>& ref : toggledOff_)
        if (engine::Collider2D* c = ref.Get())
            c->SetEnabled(true);
    // Emptied for the next round, so that an old record does not switch on something that was
    // turned off since.
    toggledOff_.clear();
    collidersToggledOff_ = false;
}

} // namespace wobo
