#include "game/world/objects/IObject.h"

#include "engine/anim/Ease.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "game/core/input/IInputSystem.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventName.h"
#include "game/services/analytics/ParameterName.h"
#include "game/world/surfaces/IEMainGround.h"

#include <algorithm>
#include <cmath>

namespace wobo {

namespace {
constexpr size_t kOverlapBuffer = 100;
// Hits closer than this in depth count as level and are ordered by distance instead.
constexpr float kDepthRun = 0.07f;
// A step gain above this makes the lagged follow ring, and from 1 on diverge.
constexpr float kMaxFollowGain = 0.25f;

engine::Collider2D* AddColliderLike(engine::GameObject* go, const engine::Collider2D* like) {
    if (dynamic_cast<const engine::CircleCollider2D*>(like))
        return go->AddComponent<engine::CircleCollider2D>();
    if (dynamic_cast<const engine::PolygonCollider2D*>(like))
        return go->AddComponent<engine::PolygonCollider2D>();
    return go->AddComponent<engine::BoxCollider2D>();
}

bool SceneIsLoading() {
    SceneBuilder* builder = SceneBuilder::Instance();
    return builder && builder->isLoading;
}
} // namespace

void IObject::Awake() {
    IEntity::Awake();
    colliders.reserve(kOverlapBuffer);
    InteracteeCollider();
    StartPosition = transform()->position();
}

engine::Collider2D* IObject::MakeChildCollider(const char* childName, engine::Collider2D* shapeSource,
                                               const char* layer) {
    engine::Transform* child = transform()->Find(childName);
    if (!child)
        child = engine::GameObject::CreateChild(childName, transform())->transform();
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

engine::Collider2D* IObject::TouchCollider() {
    if (engine::Collider2D* known = touchCollider.Get())
        return known;
    touchCollider = MakeChildCollider("TouchCollider", MainCollider(), "Layer_Touchable");
    return touchCollider.Get();
}

engine::Collider2D* IObject::InteracteeCollider() {
    if (engine::Collider2D* known = interacteeCollider.Get())
        return known;
    engine::Collider2D* touch = TouchCollider();
    interacteeCollider = MakeChildCollider("InteracteeCollider", touch, "Layer_Interactable");
    return interacteeCollider.Get();
}

int IObject::GetTouchableInstanceID() {
    engine::Collider2D* touch = TouchCollider();
    return touch ? touch->GetInstanceID() : engine::Object::GetInstanceID();
}

engine::Vector3 IObject::Position() const {
    return transform()->position();
}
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
    transform()->SetLocalScale(scale);
}

IInputSystem* IObject::Router() const {
    InteractiveSystem* system = ISystem();
    return system ? system->iInputSystem.get() : nullptr;
}

void IObject::Init() {
    if (initialised_)
        return;
    initialised_ = true;
    IsRemovedFromPalette = true;
}

void IObject::OnRegistered() {
    if (InteractiveSystem* system = iSystem.Get()) {
        system->RegisterIObject(this);
        system->RegisterTouchCollider(TouchCollider(), this);
    }
    contactFilter.useTriggers = true;
}

void IObject::OnUnRegistered() {
    if (InteractiveSystem* system = iSystem.Get()) {
        system->UnRegisterIObject(this);
        system->UnRegisterTouchCollider(TouchCollider());
    }
}

int IObject::CompareTo(IObject& other) {
    const float mine = Position().z;
    const float theirs = other.Position().z;
    if (theirs > mine)
        return 1;
    if (theirs < mine)
        return -1;
    return 0;
}

float IObject::FollowGain(float multiplier, float frameTime) {
    const float gain = multiplier * frameTime;
    if (!(gain > 0.0f))
        return 0.0f;
    return std::min(gain, kMaxFollowGain);
}

void IObject::IUpdate() {
    if (IsSelected()) {
        IInputSystem* router = Router();
        const PointerEvent* record = router ? router->GetPointerEvent(draggingPointerId) : nullptr;
        if (!record || record->iObject.Get() != this) {
            draggingPointerId = EMPTY;
            if (!isStatic)
                OnReleased();
        }
    }
    if (isStatic || !IsSelected())
        return;
    IInputSystem* router = Router();
    if (!router)
        return;
    touchPoint = router->GetCurrentWorldPosition(draggingPointerId);
    currPos = touchPoint + offset;
    speed = currPos - prevPos;
    const engine::Vector3 position = Position();
    prevPos = {position.x, position.y};
    const float dt = engine::Time::deltaTime();
    SetPosition({position.x + speed.x * FollowGain(speedMultiplier.x, dt),
                 position.y + speed.y * FollowGain(speedMultiplier.y, dt), position.z});
}

engine::Vector3 IObject::OnPositionUpdate(engine::Vector3 newPosition) {
    // The dustbin's snap comes with build mode's dustbin; until then every position is clamped.
    engine::Vector3 result = newPosition;
    engine::BoxCollider2D* box = MainCollider();
    const float offsetY = box ? box->offset.y : 0.0f;
    result.y = std::min(newPosition.y, Height() / 2.0f - 0.25f - offsetY);
    const engine::Vector3 current = Position();
    OnMoved({result.x - current.x, result.y - current.y});
    return result;
}

IObject* IObject::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    if (IsSelected())
        return nullptr;
    const engine::Vector3 position = Position();
    touchPoint = worldPoint;
    offset = engine::Vector2{position.x, position.y} - worldPoint;
    prevPos = currPos = {position.x, position.y};
    draggingPointerId = pointerId;
    if (!isStatic)
        OnSelected();
    return this;
}

void IObject::OnSelected() {
    if (!IsGeneratedFromPalette)
        SendOnSelectEvent();
    SetParent(nullptr, nullptr);
    engine::Vector3 position = Position();
    position.z = InteractiveSystem::DRAG_Z_ORDER;
    SetPosition(position);
    if (moveRoutine) {
        StopRoutine(moveRoutine);
        moveRoutine = {};
    }
    StartRoutine(Elevation());
    // The build palette records its left edge here once build mode has one.
}

void IObject::SendOnSelectEvent() {
    gameObject()->SetName(ChangeObjectName(gameObject()->name()));
    InteractiveSystem* system = ISystem();
    const bool premade = system && system->townMode == "PR";
    AnalyticsManager::Builder(premade ? EventName::PR_Interaction : EventName::CR_Interaction)
        .Add(ParameterName::Entity, gameObject()->name())
        .Send();
}

engine::Routine IObject::Elevation() {
    co_await engine::WaitSeconds{0.2f};
    if (!IsSelected())
        co_return;
    const float start = offset.y;
    const float end = offset.y + elevationOffset;
    float progress = 0.0f;
    while (true) {
        offset.y = engine::EasingFunction::easeOutCirc(start, end, progress);
        if (progress >= 1.0f)
            co_return;
        progress = std::min(1.0f, progress + 0.1f);
        co_await engine::NextFrame{};
    }
}

IObject* IObject::OnPointerDrag(engine::Vector2 worldPoint, int pointerId) {
    if (pointerId != draggingPointerId)
        return nullptr;
    touchPoint = worldPoint;
    if (!isStatic)
        if (IInputSystem* router = Router())
            router->AutoScroll();
    return this;
}

void IObject::AutoScrolled() {
    const engine::Vector3 position = Position();
    const engine::Vector2 target = touchPoint + offset;
    SetPosition({position.x + (target.x - position.x) * 0.3f, position.y + (target.y - position.y) * 0.3f, position.z});
}

IObject* IObject::OnPointerUp(engine::Vector2 /*worldPoint*/, int pointerId) {
    if (pointerId != draggingPointerId)
        return nullptr;
    draggingPointerId = EMPTY;
    if (!isStatic)
        OnReleased();
    return this;
}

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
        if (onReleaseFilter.IsMatch(candidate->id) && OnHoverEnter(candidate)) {
            hoverInteractor = candidate;
            return;
        }
    }
}

std::vector<IEntity*> IObject::GetCastedInteractors() {
    std::vector<IEntity*> out;
    InteractiveSystem* system = ISystem();
    engine::Collider2D* interactee = InteracteeCollider();
    if (!system || !interactee)
        return out;
    engine::Physics2D::OverlapCollider(*interactee, contactFilter, colliders, kOverlapBuffer);
    // The physics world answers in instance-id order; depth order comes first, nearest first.
    std::stable_sort(colliders.begin(), colliders.end(), [](engine::Collider2D* a, engine::Collider2D* b) {
        return a->transform()->position().z < b->transform()->position().z;
    });
    // Level runs are ordered by distance to this object.
    const engine::Vector3 me = Position();
    auto distance = [&me](engine::Collider2D* c) { return (c->transform()->position() - me).magnitude(); };
    size_t runStart = 0;
    for (size_t i = 1; i <= colliders.size(); ++i) {
        const bool joins =
            i < colliders.size() &&
            colliders[i]->transform()->position().z - colliders[i - 1]->transform()->position().z < kDepthRun;
        if (joins)
            continue;
        for (size_t a = runStart; a + 1 < i; ++a)
            for (size_t b = a + 1; b < i; ++b)
                if (distance(colliders[b]) < distance(colliders[a]))
                    std::swap(colliders[a], colliders[b]);
        runStart = i;
    }
    for (engine::Collider2D* hit : colliders) {
        IEntity* entity = system->GetIEntityByInstanceId(hit->GetInstanceID());
        if (!entity || entity == this || entity->transform()->IsChildOf(transform()))
            continue;
        out.push_back(entity);
    }
    return out;
}

bool IObject::OnHoverEnter(IEntity* /*interactor*/) {
    // Only the build-mode dustbin takes a hover from a plain object; it comes with build mode.
    return false;
}

bool IObject::OnHandleInteractor(IEntity* interactor) {
    return interactor && interactor->OnHandleInteractee(this);
}

void IObject::OnReleased() {
    IsGeneratedFromPalette = false;
    if (isStatic)
        return;
    engine::Ref<IObject> self(this);
    if (IEntity* hovered = hoverInteractor.Get())
        OnHoverExit(hovered);
    IEntity* taker = nullptr;
    IEntity* obstacle = nullptr;
    if (IEntity* hovered = hoverInteractor.Get(); hovered && OnHandleInteractor(hovered))
        taker = hovered;
    if (!taker && self) {
        for (IEntity* entity : GetCastedInteractors()) {
            engine::Ref<IEntity> alive(entity);
            if (!alive)
                continue;
            if (onReleaseFilter.IsMatch(entity->id) && OnHandleInteractor(entity)) {
                taker = entity;
                break;
            }
            if (alive && entity->OnObstructInteractee(this)) {
                obstacle = entity;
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
        if (!SceneIsLoading()) {
            const std::string mode = system ? system->townMode : std::string("CR");
            AnalyticsManager::Builder(mode + "_" + EventName::Interaction)
                .Add(ParameterName::Interaction,
                     ChangeObjectName(gameObject()->name()) + " interacted with " + GetParentName(taker))
                .Send();
        }
        engine::Log::Info(gameObject()->name() + " handled By " + taker->ToString());
    } else if (obstacle) {
        engine::Log::Info(gameObject()->name() + " obstructed By " + obstacle->ToString());
    } else if (IEMainGround* ground = system ? system->mainGround.Get() : nullptr) {
        ground->OnHandleInteractee(this);
    }
    if (self)
        hoverInteractor = nullptr;
}

void IObject::DestroyObject() {
    engine::Destroy(gameObject());
}

void IObject::ToggleAllColliders(bool value) {
    for (engine::Collider2D* c : gameObject()->GetComponentsInChildren<engine::Collider2D>(true))
        c->SetEnabled(value);
}

} // namespace wobo
