/*
 * Takes dropped objects in, holds them under a slot transform, and saves and restores them inside
 * the container's own node. A drop goes through OnHandleInteractee, which tests size and position,
 * reparents the object, lists it and starts the move and shrink; OnObjectPlaced follows when the
 * move finishes. Loading runs from FromJSON through HandleEntityOnSceneLoad, which places the
 * object without those tests or the animation. Contents are recorded twice, in the child list and
 * by their parent transform, so OnChildRemoved has to run when one leaves.
 */
#include "game/world/containers/IOContainer.h"

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/world/room/InteractiveSystem.h"

#include <algorithm>
#include <cmath>

namespace wobo {

void IOContainer::Init() {
    IObject::Init();
    if (!slot)
        slot = transform();
}

engine::Transform* IOContainer::Slot() const {
    engine::Transform* s = slot.Get();
    return s ? s : transform();
}

// Entries whose object is gone are skipped here but stay in the list until OnChildRemoved next
// sweeps it.
std::vector<IObject*> IOContainer::Children() const {
    std::vector<IObject*> out;
    for (const engine::Ref<IObject>& c : child)
        if (IObject* o = c.Get())
            out.push_back(o);
    return out;
}

float IOContainer::SlotScale(float widthShare, float heightShare) {
    // The larger share decides, so one uniform scale fits both width and height.
    const float larger = std::max(widthShare, heightShare);
    // The negated test also sends NaN to a scale of 1.
    if (!(larger > 1.0f) || !std::isfinite(larger))
        return 1.0f;
    // Past a share of 8 the authored shrink would reach zero; half the fitting scale still fits.
    return std::max(1.0f / larger - 0.125f, kSlotScaleShare / larger);
}

bool IOContainer::OnHandleInteractee(IObject* o) {
    if (!o)
        return false;
    engine::Collider2D* shape = o->InteracteeCollider();
    if (!shape)
        return false;
    const engine::Bounds b = shape->bounds();
    const float a = 2.0f * b.extents.x;
    const float h = 2.0f * b.extents.y;
    const float W = Width();
    const float H = Height();
    // Shares cannot pass matchPercentage, so at its default of 1 SlotScale returns 1 and nothing
    // shrinks. With 2, an object twice the container's width is still accepted and gets 0.5 -
    // 0.125 = 0.375.
    if (!(W > 0.0f) || !(H > 0.0f) || a > W * matchPercentage || h > H * matchPercentage)
        return false;
    // The object may stick out by boundaryOffset at either side and by 0.7 of it below: 0.6 and
    // 0.42 by default. Its top is not tested.
    if (o->Left() < Left() - boundaryOffset || o->Right() > Right() + boundaryOffset ||
        o->Bottom() < Bottom() - 0.7f * boundaryOffset)
        return false;
    const float s = SlotScale(a / W, h / H);
    engine::Transform* into = Slot();
    const engine::Vector3 slotAt = into->position();
    // The target is worked out for the final scale s, not the present size, because the object
    // shrinks while it moves.
    engine::Vector3 target = o->PositionAfterSettingBottom(slotAt.y, s);
    target.z = slotAt.z;
    if (o->Left() < Left())
        target.x = o->PositionAfterSettingLeft(Left(), s).x;
    else if (o->Right() > Right())
        target.x = o->PositionAfterSettingRight(Right(), s).x;
    else
        target.x = o->Position().x;
    // Taken first, so that what held it lets it go before the shrink starts.
    o->SetParent(this, into);
    child.emplace_back(o);
    o->SetLocalScaleLerped({s, s, 1.0f});
    LerpFunction in = LerpFunction::GetLerpFunction(engine::EasingFunction::linear, 0.1f);
    // The container may be destroyed before the move ends, so the callback holds a checked
    // reference and not this.
    engine::Ref<IOContainer> self(this);
    in.OnFinish = [self](IObject* moved) {
        if (IOContainer* container = self.Get())
            container->OnObjectPlaced(moved);
    };
    o->MoveTo(target, in, false);
    return true;
}

IObject* IOContainer::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    if (isStatic)
        return nullptr;
    // A touch on something inside does not pick up the container, which leaves that object free to
    // be grabbed itself.
    for (IObject* o : Children())
        if (o->IsOverlapPoint(worldPoint))
            return nullptr;
    return IObject::OnPointerDown(worldPoint, pointerId);
}

void IOContainer::PlayGroundHitSound() {
    IObject::PlayGroundHitSound();
}

void IOContainer::OnChildRemoved(IEntity* removed) {
    // Dead references are swept out together with the removed object.
    std::erase_if(child, [removed](const engine::Ref<IObject>& c) { return !c || c.Get() == removed; });
    if (auto* o = dynamic_cast<IObject*>(removed)) {
        // Undoes the shrink from the drop, so the object leaves at full scale and upright.
        o->SetLocalScaleLerped({1.0f, 1.0f, 1.0f});
        o->SetLocalRotationLerped(engine::Quaternion::identity());
    }
}

engine::Json IOContainer::ToJSON(engine::Json node) {
    node = IObject::ToJSON(std::move(node));
    if (!node.is_object())
        node = engine::Json::object();
    node["name"] = gameObject()->name();
    engine::Json children = engine::Json::array();
    engine::Transform* into = Slot();
    for (IObject* o : Children()) {
        // A listed object that no longer sits directly under the slot is not written as a content.
        if (o->transform()->parent() != into)
            continue;
        engine::Json written = o->ToJSON(nullptr);
        if (!written.is_object() || written.empty())
            continue;
        // The shrunken scale is saved with the object because loading does not compute it again.
        written["scale"] = engine::ToJson(o->LocalScale());
        children.push_back(std::move(written));
    }
    for (const engine::Json& unresolved : unresolvedChildren)
        children.push_back(unresolved);
    node["children"] = std::move(children);
    return node;
}

void IOContainer::FromJSON(const engine::Json* node) {
    IObject::FromJSON(node);
    const engine::Json* children = node ? engine::FindMember(*node, "children") : nullptr;
    if (!children)
        return;
    if (!children->is_array()) {
        engine::Log::Warning("IOContainer: \"children\" of " + gameObject()->name() + " is not a list; none restored");
        NestedRestore::NoteCut();
        return;
    }
    NestedRestore nesting;
    if (nesting.TooDeep(gameObject()->name()))
        return;
    // Cleared only once the new list is about to be read; the early returns above leave the
    // entries kept from before.
    unresolvedChildren.clear();
    for (const engine::Json& element : *children) {
        IObject* made = GenerateIObject(ISystem(), element);
        if (!made) {
            // Kept to be written back, so a template missing for one visit loses nothing.
            const std::string guid = element.is_object() ? engine::GetString(element, "guid", "") : std::string();
            if (!guid.empty())
                unresolvedChildren.push_back(element);
            else
                NestedRestore::NoteCut();
            continue;
        }
        HandleEntityOnSceneLoad(made, &element);
        made->FromJSON(&element);
    }
}

// Accepts the object without a fit test, and OnObjectPlaced is not called. Without a node, or for
// a field the node lacks, the object keeps what it has after reparenting.
bool IOContainer::HandleEntityOnSceneLoad(IObject* o, const engine::Json* node) {
    if (!o)
        return false;
    engine::Transform* into = Slot();
    o->SetParent(this, into);
    if (node) {
        o->SetLocalPosition(IObject::LocalPositionFromNode(*node, into, o->LocalPosition()));
        if (const engine::Json* scale = engine::FindMember(*node, "scale")) {
            std::optional<engine::Vector3> read = engine::Vector3FromJson(*scale);
            // A zero x or y would flatten the object out of sight, so such a scale is refused; z
            // only has to be finite.
            if (read && std::isfinite(read->x) && std::isfinite(read->y) && std::isfinite(read->z) && read->x != 0.0f &&
                read->y != 0.0f)
                o->SetLocalScale(*read);
            else
                engine::Log::Warning("IOContainer: a saved \"scale\" in " + gameObject()->name() +
                                     " is not a usable scale; the object keeps its own");
        }
    }
    child.emplace_back(o);
    return true;
}

} // namespace wobo
