/*
 * Seats one object at a time and carries it through play, saving and loading. A drop passes
 * OnHandleInteractee, which parents, scales and records the object, then moves it to the rest
 * point; OnObjectPlaced follows at the end of that move. Loading goes through FromJSON and
 * HandleEntityOnSceneLoad, which reach OnObjectPlaced without a move. Leaving is reported by
 * SetParent through OnChildRemoved, which empties the seat for the next drop.
 */
#include "game/world/objects/IOChair.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/world/containers/IOWrapper.h"
#include "game/world/objects/IOSimpleAdvanced.h"
#include "game/world/objects/RestPoint.h"

namespace wobo {

namespace {
bool IsCharacterKind(int id) {
    return id == ID::CHARACTER || id == ID::BABY_CHARACTER;
}
} // namespace

void IOChair::Init() {
    IObject::Init();
    id = ID::CHAIR;
    onReleaseFilter.AddInteractors({ID::GROUND, ID::WALL, ID::BOUNDARIES});
    animator = GetComponent<engine::Animator>();
}

// Searches the direct children of the transform and not the child reference, so an object parented
// there by another route counts as well.
bool IOChair::IsOccupied() const {
    for (engine::Transform* t : transform()->children())
        if (t->gameObject()->GetComponent<IObject>())
            return true;
    return false;
}

bool IOChair::ISChild() const {
    return static_cast<bool>(child);
}

bool IOChair::OnHandleInteractee(IObject* o) {
    if (!o || child)
        return false;
    if (characterOnly && !IsCharacterKind(o->id))
        return false;
    // The chair belongs to what is dropped on it.
    if (transform()->parent() == o->transform())
        return false;
    engine::Log::Info("OnHandleInteractee of IOChair :: " + gameObject()->name());
    o->SetParent(this, nullptr);
    o->SetLocalScale({scaleFactor, scaleFactor, 1.0f});
    // Recorded after SetParent: if this chair was already the object's holder, SetParent calls
    // OnChildRemoved here, which would clear a child set earlier.
    child = o;
    engine::Vector3 target = restPoint;
    // Brings the object's own rest point onto the chair's: a chair point (0.2, 0.5) and an object
    // point (0, -0.3) give the target (0.2, 0.8).
    if (RestPoint* rest = o->GetComponent<RestPoint>()) {
        target.x -= rest->restPoint.x;
        target.y -= rest->restPoint.y;
    }
    LerpFunction move = LerpFunction::GetLerpFunction(engine::EasingFunction::linear, kSeatStep);
    // The chair may be destroyed during the move, so the callback tests the reference before using
    // it.
    engine::Ref<IOChair> self(this);
    move.OnFinish = [self](IObject* seated) {
        if (IOChair* chair = self.Get())
            chair->OnObjectPlaced(seated);
    };
    o->MoveTo(target, move, true);
    return true;
}

void IOChair::OnObjectPlaced(IObject* interactee) {
    if (playEffectOnObjectPlaced)
        if (engine::ParticleSystem* particles = effect.Get())
            particles->Play();
    OnObjectAdded(interactee);
}

bool IOChair::OnObstructInteractee(IObject* o) {
    if (!o || !obstructHandle || o->id == ID::TOYCAR || o->GetComponent<IOWrapper>())
        return false;
    // Worked out on each call, because the chair can move. At y -1 with chairBaseLine 0.4 the line
    // is -0.6; an object whose bottom is at -0.8 is not caught.
    newBottom = Position().y + chairBaseLine;
    if (o->Bottom() < newBottom)
        return false;
    engine::Transform* holder = transform()->parent();
    IOWrapper* group = holder ? holder->gameObject()->GetComponent<IOWrapper>() : nullptr;
    // The depth is taken from the group when the chair's direct parent is one: group z 2 gives
    // 1.9, while a chair without a group at z 2 gives 1.
    o->DropTo(newBottom, group ? group->Position().z - 0.1f : Position().z - 1.0f);
    return true;
}

void IOChair::OnChildAttached(IEntity* attached) {
    IObject::OnChildAttached(attached);
    if (auto* object = dynamic_cast<IObject*>(attached))
        object->SetLocalRotationLerped(engine::Quaternion::identity());
}

void IOChair::OnChildRemoved(IEntity* removed) {
    IObject::OnChildRemoved(removed);
    // The seat is emptied before OnObjectRemoved, so that hook finds the chair free. Other
    // children leaving skip this block but still trigger "idle".
    if (IObject* seated = child.Get(); seated && seated == removed) {
        child = nullptr;
        seated->SetLocalRotation(engine::Quaternion::identity());
        seated->SetLocalScaleLerped({1.0f, 1.0f, 1.0f});
        OnObjectRemoved();
    }
    if (engine::Animator* a = animator.Get())
        a->SetTrigger("idle");
}

IObject* IOChair::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    if (isStatic)
        return nullptr;
    return IObject::OnPointerDown(worldPoint, pointerId);
}

// Looks only at the direct parent, unlike the IEntity version, and prefers a group to a compound
// object.
std::string IOChair::GetPrefabGuidForStaticObject() {
    if (engine::Transform* holder = transform()->parent()) {
        engine::GameObject* go = holder->gameObject();
        if (IObject* group = go->GetComponent<IOWrapper>())
            return group->prefabGuid;
        if (IObject* compound = go->GetComponent<IOSimpleAdvanced>())
            return compound->prefabGuid;
    }
    return prefabGuid;
}

engine::Json IOChair::ToJSON(engine::Json node) {
    // The chair's own node, so a chair standing in the room comes back; what it seats goes inside it
    // unless it is a character, whose own place is kept with the characters.
    node = IObject::ToJSON(std::move(node));
    IObject* seated = child.Get();
    if (!seated || IsCharacterKind(seated->id))
        return node;
    // A seated object that yields no JSON object has nothing to store, and the chair's node is
    // returned without a "child".
    engine::Json seatedNode = seated->ToJSON(nullptr);
    if (!seatedNode.is_object())
        return node;
    if (!node.is_object())
        node = engine::Json::object();
    node["child"] = std::move(seatedNode);
    return node;
}

void IOChair::FromJSON(const engine::Json* node) {
    IObject::FromJSON(node);
    const engine::Json* seatedNode = node ? engine::FindMember(*node, "child") : nullptr;
    if (!seatedNode || !seatedNode->is_object())
        return;
    // A seated object may restore something it holds in turn, so each level recurses through
    // FromJSON; this check ends the descent when a save nests too deep.
    NestedRestore nesting;
    if (nesting.TooDeep(gameObject()->name()))
        return;
    // The object is seated before its own contents are restored. If none can be made, the chair
    // stays empty.
    if (IObject* made = GenerateIObject(ISystem(), *seatedNode)) {
        HandleEntityOnSceneLoad(made, seatedNode);
        made->FromJSON(seatedNode);
    }
}

bool IOChair::HandleEntityOnSceneLoad(IObject* o, const engine::Json* node) {
    if (!o)
        return false;
    o->SetParent(this, nullptr);
    o->SetLocalScale({scaleFactor, scaleFactor, 1.0f});
    // The present local position is passed along as the fallback for the one read from the node.
    if (node)
        o->SetLocalPosition(IObject::LocalPositionFromNode(*node, transform(), o->LocalPosition()));
    child = o;
    // Called directly, since no move runs here whose end would call it.
    OnObjectPlaced(o);
    return true;
}

} // namespace wobo
