/*
 * Holds objects as children of a surface, stacked slightly apart in depth, and saves and restores
 * them with it. A dropped object is parented first and then moved in local coordinates to the top
 * edge. Loading parents and positions each object before it reads its own data, and entries that
 * cannot be built are kept aside in unresolvedChildren, so that the next save can write them back
 * unchanged.
 */
#include "game/world/surfaces/IEGroundSurface.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "game/world/objects/IObject.h"

namespace wobo {

namespace {
bool IsPersonOrBaby(int kind) {
    return kind == ID::CHARACTER || kind == ID::BABY_CHARACTER || kind == ID::NEW_BORN_BABY_CHARACTER;
}
} // namespace

void IEGroundSurface::Init() {
    id = ID::GROUNDSURFACE;
}

bool IEGroundSurface::OnHandleInteractee(IObject* o) {
    if (!o || o->Bottom() < Bottom())
        return false;
    // The switch covers CHARACTER alone; both baby kinds are still accepted.
    if (!handleCharacter && o->id == ID::CHARACTER)
        return false;
    const bool pushedUp = o->Bottom() < Top();
    o->SetParent(this, nullptr);
    // The height is worked out in world space and then converted, because the move runs in the
    // surface's local space. For that reason the object must already be parented here.
    engine::Vector3 target = transform()->InverseTransformPoint(o->PositionAfterSettingBottom(Top() + localY));
    target.z = localZ;
    if (pushedUp)
        o->MoveTo(target, LerpFunction::GetDefaultLerpFunction(), true);
    else
        o->MoveTo(target, LerpFunction::GetGroundHitFunction(), true);
    StaggerChildren();
    return true;
}

bool IEGroundSurface::OnHandleInteracteeFromTop(IObject* interactee, engine::Vector3 /*raycastPoint*/) {
    // The call is virtual, so a derived surface with its own drop rules applies them to drops from
    // above too.
    return OnHandleInteractee(interactee);
}

void IEGroundSurface::StaggerChildren() {
    const auto& children = transform()->children();
    int k = 0;
    // Walks from the last child to the first, so the last keeps localZ, the depth a newly dropped
    // object is moved to. With three objects the offsets from last to first are 0, 1 and 2 times
    // kStagger; children without an IObject use up no step.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (!(*it)->gameObject()->GetComponent<IObject>())
            continue;
        engine::Vector3 local = (*it)->localPosition();
        local.z = localZ + static_cast<float>(k) * kStagger;
        (*it)->SetLocalPosition(local);
        ++k;
    }
}

engine::Json IEGroundSurface::ToJSON(engine::Json node) {
    if (!node.is_object())
        node = engine::Json::object();
    node["name"] = gameObject()->name();
    engine::Json children = engine::Json::array();
    for (engine::Transform* child : transform()->children()) {
        if (!child->gameObject()->activeInHierarchy())
            continue;
        IObject* object = child->gameObject()->GetComponent<IObject>();
        // People and babies standing here are left out of the surface's list.
        if (!object || IsPersonOrBaby(object->id))
            continue;
        engine::Json written = object->ToJSON(nullptr);
        if (written.is_object() && !written.empty())
            children.push_back(std::move(written));
    }
    // Entries that could not be built at load are appended after the live children, so their data
    // survives a save, though their place in the order may change.
    for (const engine::Json& unresolved : unresolvedChildren)
        children.push_back(unresolved);
    node["children"] = std::move(children);
    return node;
}

void IEGroundSurface::FromJSON(const engine::Json* node) {
    const engine::Json* children = node ? engine::FindMember(*node, "children") : nullptr;
    if (!children)
        return;
    if (!children->is_array()) {
        engine::Log::Warning("IEGroundSurface: \"children\" of " + gameObject()->name() +
                             " is not a list; none restored");
        IObject::NestedRestore::NoteCut();
        return;
    }
    // Counts this level of nesting until the function returns, since a child's FromJSON can come
    // back here through surfaces of its own.
    IObject::NestedRestore nesting;
    if (nesting.TooDeep(gameObject()->name()))
        return;
    // Cleared only once the list is known to be usable; an early return above leaves the earlier
    // entries in place.
    unresolvedChildren.clear();
    for (const engine::Json& element : *children) {
        IObject* object = IObject::GenerateIObject(ISystem(), element);
        if (!object) {
            const std::string guid = element.is_object() ? engine::GetString(element, "guid", "") : std::string();
            engine::Log::Info(guid + " Not Found");
            // Of three entries where one has a guid but yields no object, two are restored and the
            // third is kept for saving. An entry without a guid is not kept, and the loss is
            // reported through NoteCut.
            if (!guid.empty())
                unresolvedChildren.push_back(element);
            else
                IObject::NestedRestore::NoteCut();
            continue;
        }
        HandleEntityOnSceneLoad(object, &element);
        object->FromJSON(&element);
    }
}

bool IEGroundSurface::HandleEntityOnSceneLoad(IObject* o, const engine::Json* node) {
    o->SetParent(this, nullptr);
    // The current local position is the fallback handed to the reader, taken after parenting so
    // that it is relative to this surface.
    if (node)
        o->SetLocalPosition(IObject::LocalPositionFromNode(*node, transform(), o->LocalPosition()));
    return true;
}

} // namespace wobo
