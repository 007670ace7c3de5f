/*
 * Gives placed things their shared footing: membership of a room, world edges, change of holder
 * and placement arithmetic. An entity enters the room's registry when enabled or given a system,
 * and leaves it when disabled or moved to another. SetParent is the one path here between holders:
 * it moves the transform, tells the old holder, then records and tells the new one, which is how
 * beds and chairs learn that something left. The edge and placement methods all start from the
 * main collider, found on first use and cached.
 */
#include "game/world/objects/IEntity.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/base/Mathf.h"
#include "engine/object/GameObject.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/world/containers/IOWrapper.h"

#include <cctype>
#include <typeinfo>

namespace wobo {

namespace {
// Does not clamp t; the curve functions below do so before calling it.
engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) {
    return a + (b - a) * t;
}
} // namespace

// The scene's system is only a fallback for an entity that has none of its own; the result is null
// when there is no builder or its system is of another type.
InteractiveSystem* IEntity::ISystem() const {
    if (InteractiveSystem* own = iSystem.Get())
        return own;
    SceneBuilder* builder = SceneBuilder::Instance();
    return builder ? dynamic_cast<InteractiveSystem*>(builder->sceneDelegate.InteractiveSystem()) : nullptr;
}

InteractiveSystem* IEntity::OwnSystem() const {
    return iSystem.Get();
}

// On false both outputs are left as they were, so callers must test the result before using them.
bool IEntity::Box(engine::Vector2& centre, engine::Vector2& extents) {
    engine::BoxCollider2D* box = MainCollider();
    if (!box)
        return false;
    const engine::Bounds b = box->bounds();
    centre = {b.center.x, b.center.y};
    extents = {b.extents.x, b.extents.y};
    return true;
}

// The const_cast is needed because MainCollider is not const: it fills the cache. A box centred at
// x 3 with half width 0.5 gives Left 2.5 and Right 3.5.
float IEntity::Left() const {
    engine::Vector2 c, e;
    return const_cast<IEntity*>(this)->Box(c, e) ? c.x - e.x : 0.0f;
}
float IEntity::Right() const {
    engine::Vector2 c, e;
    return const_cast<IEntity*>(this)->Box(c, e) ? c.x + e.x : 0.0f;
}
float IEntity::Top() const {
    engine::Vector2 c, e;
    return const_cast<IEntity*>(this)->Box(c, e) ? c.y + e.y : 0.0f;
}
float IEntity::Bottom() const {
    engine::Vector2 c, e;
    return const_cast<IEntity*>(this)->Box(c, e) ? c.y - e.y : 0.0f;
}
float IEntity::Width() const {
    engine::Vector2 c, e;
    return const_cast<IEntity*>(this)->Box(c, e) ? 2.0f * e.x : 0.0f;
}
float IEntity::Height() const {
    engine::Vector2 c, e;
    return const_cast<IEntity*>(this)->Box(c, e) ? 2.0f * e.y : 0.0f;
}

std::string IEntity::PreferredGuid() const {
    return customizedGuid.empty() ? prefabGuid : customizedGuid;
}

// A miss is not remembered: while no box is found, each call searches again, so a box added later
// is picked up.
engine::BoxCollider2D* IEntity::MainCollider() {
    if (engine::BoxCollider2D* cached = mainCollider.Get())
        return cached;
    engine::BoxCollider2D* found = gameObject() ? gameObject()->GetComponent<engine::BoxCollider2D>() : nullptr;
    mainCollider = found;
    return found;
}

void IEntity::Awake() {
    gameObject()->SetLayer("Layer_Interactable");
}

// Uses the entity's own system without the scene fallback, so an entity enabled before it has one
// is registered later, by SetISystem.
void IEntity::OnEnable() {
    if (InteractiveSystem* system = iSystem.Get())
        system->RegisterIEntity(this);
}

void IEntity::OnDisable() {
    if (InteractiveSystem* system = iSystem.Get())
        system->UnRegisterIEntity(this);
}

// The early return keeps the same room from registering the entity twice. On a change, the old
// room drops it before the new one takes it; null only takes it out.
void IEntity::SetISystem(InteractiveSystem* system) {
    if (iSystem.Get() == system)
        return;
    if (InteractiveSystem* old = iSystem.Get())
        old->UnRegisterIEntity(this);
    iSystem = system;
    if (system)
        system->RegisterIEntity(this);
}

void IEntity::SetISystem() {
    SetISystem(GetComponentInParent<InteractiveSystem>());
}

// Physics hits report colliders, so keying by the box's id lets a hit be looked up directly, as
// EntitiesBelow does.
int IEntity::GetInstanceID() {
    if (engine::BoxCollider2D* box = MainCollider())
        return box->GetInstanceID();
    return engine::Object::GetInstanceID();
}

bool IEntity::IsOverlapPoint(engine::Vector2 worldPoint) {
    engine::BoxCollider2D* box = MainCollider();
    return box && box->OverlapPoint(worldPoint);
}

// parentTransform lets the entity hang on a part of the holder while newParent remains the holder
// that gets the calls. Without a new parent it goes under its room's transform, after searching
// for a system if it has none.
void IEntity::SetParent(IEntity* newParent, engine::Transform* parentTransform) {
    if (newParent) {
        transform()->SetParent(parentTransform ? parentTransform : newParent->transform(), true);
    } else {
        if (!iSystem)
            SetISystem();
        InteractiveSystem* system = iSystem.Get();
        transform()->SetParent(system ? system->transform() : nullptr, true);
    }
    // The old holder's callback may destroy this entity. The reference shows whether it survived,
    // and no member may be touched if it did not.
    engine::Ref<IEntity> self(this);
    if (IEntity* old = parent.Get())
        old->OnChildRemoved(this);
    if (!self)
        return;
    parent = newParent;
    if (newParent)
        newParent->OnChildAttached(this);
}

// The comparisons are strict, so boxes that merely touch, one ending at x 2 where the other
// starts, do not overlap.
bool IEntity::IsOverlapAABB(IEntity& other) {
    return other.Left() < Right() && other.Right() > Left() && other.Top() > Bottom() && other.Bottom() < Top();
}

engine::Vector3 IEntity::PositionAfterSettingBottom(float bottomInWorld) {
    return PositionAfterSettingBottom(bottomInWorld, 1.0f);
}
engine::Vector3 IEntity::PositionAfterSettingTop(float topInWorld) {
    return PositionAfterSettingTop(topInWorld, 1.0f);
}

// Only computes the position; nothing moves. The offset is taken off because the box need not be
// centred on the transform: bottom 1, height 2, scale 1 and offset 0.5 give y 1.5, which puts the
// box centre at 2 and its bottom at 1.
engine::Vector3 IEntity::PositionAfterSettingBottom(float bottomInWorld, float scale) {
    engine::Vector3 p = transform()->position();
    engine::BoxCollider2D* box = MainCollider();
    p.y = bottomInWorld + Height() * scale / 2.0f - (box ? box->offset.y : 0.0f);
    return p;
}

// Mirrors the bottom case: top 3, height 2, scale 1 and no offset give y 2.
engine::Vector3 IEntity::PositionAfterSettingTop(float topInWorld, float scale) {
    engine::Vector3 p = transform()->position();
    engine::BoxCollider2D* box = MainCollider();
    p.y = topInWorld - Height() * scale / 2.0f - (box ? box->offset.y : 0.0f);
    return p;
}

engine::Vector3 IEntity::PositionAfterSettingLeft(float leftInWorld) {
    return PositionAfterSettingLeft(leftInWorld, 1.0f);
}
engine::Vector3 IEntity::PositionAfterSettingRight(float rightInWorld) {
    return PositionAfterSettingRight(rightInWorld, 1.0f);
}

// The same arithmetic along x; y and z keep their present values.
engine::Vector3 IEntity::PositionAfterSettingLeft(float leftInWorld, float scale) {
    engine::Vector3 p = transform()->position();
    engine::BoxCollider2D* box = MainCollider();
    p.x = leftInWorld + Width() * scale / 2.0f - (box ? box->offset.x : 0.0f);
    return p;
}

engine::Vector3 IEntity::PositionAfterSettingRight(float rightInWorld, float scale) {
    engine::Vector3 p = transform()->position();
    engine::BoxCollider2D* box = MainCollider();
    p.x = rightInWorld - Width() * scale / 2.0f - (box ? box->offset.x : 0.0f);
    return p;
}

std::string IEntity::GetPrefabGuidForStaticObject() {
    if (IOWrapper* wrapper = GetComponentInParent<IOWrapper>())
        return wrapper->prefabGuid;
    return prefabGuid;
}

bool IEntity::IsReadyToUnload() {
    engine::Log::Info("Unloading IEntity " + prefabGuid + "\n" + prefabGuid);
    return true;
}

engine::RoutineHandle IEntity::LateExec(std::function<void()> action, float seconds) {
    return StartRoutine(LateExecRoutine(std::move(action), seconds));
}

// The coroutine owns its action by value, so the callable outlives the caller's copy during the
// wait. Calling an empty std::function would throw, hence the test.
engine::Routine IEntity::LateExecRoutine(std::function<void()> action, float seconds) {
    co_await engine::WaitSeconds{seconds};
    if (action)
        action();
}

std::string IEntity::ToString() const {
    return gameObject()->name() + " (" + TypeName() + ")";
}

// Maps a..b linearly onto c..d and extrapolates outside it: from 0..10 to 100..200, 2.5 gives 125
// and 12 gives 220.
float IEntity::RemapValue(float a, float b, float c, float d, float value) {
    if (b == a)
        return c;
    return c + (d - c) * (value - a) / (b - a);
}

// Needs a no greater than b. With the ranges 0..10 and 100..200, 12 is first cut to 10 and gives
// 200.
float IEntity::RemapValueClamped(float a, float b, float c, float d, float value) {
    value = value < a ? a : (value > b ? b : value);
    return RemapValue(a, b, c, d, value);
}

// A Bezier curve by repeated interpolation: it starts at a and ends at c, while b only pulls it.
// Values 0, 10, 0 at t 0.5 give 5.
engine::Vector3 IEntity::QuadraticLerp(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, float t) {
    t = engine::Mathf::Clamp01(t);
    return Lerp(Lerp(a, b, t), Lerp(b, c, t), t);
}

engine::Vector3 IEntity::CubicLerp(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d,
                                   float t) {
    // QuadraticLerp clamps only its own copy, so the outer Lerp needs t clamped here.
    t = engine::Mathf::Clamp01(t);
    return Lerp(QuadraticLerp(a, b, c, t), QuadraticLerp(b, c, d, t), t);
}

// Removes every "(Clone)" and then the outer spaces: "Chair(Clone) (Clone)" becomes "Chair".
std::string IEntity::ChangeObjectName(std::string_view name) {
    std::string out(name);
    static constexpr std::string_view kClone = "(Clone)";
    for (size_t at = out.find(kClone); at != std::string::npos; at = out.find(kClone))
        out.erase(at, kClone.size());
    return std::string(engine::TrimSpace(out));
}

std::string IEntity::GetParentName(IEntity* entity) {
    if (!entity)
        return "";
    if (IOWrapper* wrapper = entity->GetComponentInParent<IOWrapper>())
        return ChangeObjectName(wrapper->gameObject()->name());
    return ChangeObjectName(entity->gameObject()->name());
}

} // namespace wobo
