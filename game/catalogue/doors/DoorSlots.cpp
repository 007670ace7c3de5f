/*
 * Hides and shows what lies in a door's slots and carries touch shapes from one collider to
 * another. Close and Open are a pair built on Contents: for a basket, Close switches colliders
 * off, shrinks the slot and then deactivates the objects, and Open reverses this; for another slot
 * only colliders change. TakeShape, CallOn and PendingSteps are independent helpers for the door
 * classes.
 */
#include "game/catalogue/doors/DoorSlots.h"

#include "engine/anim/Tweens.h"
#include "engine/base/Log.h"
#include "engine/object/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "game/world/containers/IOBasket.h"
#include "game/world/objects/IObject.h"

namespace wobo::doorslots {

namespace {
constexpr float kShrinkSeconds = 0.3f;
const engine::Vector3 kShrunk{0.75f, 0.5f, 1.0f};
} // namespace

std::vector<IObject*> Contents(engine::GameObject* slot, bool includeInactive) {
    if (!slot)
        return {};
    IOBasket* basket = slot->GetComponent<IOBasket>();
    engine::GameObject* under = basket ? basket->Slot()->gameObject() : slot;
    std::vector<IObject*> out;
    // The basket is an IObject too and is left out, so callers switch its own colliders
    // separately.
    for (IObject* o : under->GetComponentsInChildren<IObject>(includeInactive))
        if (o != basket)
            out.push_back(o);
    return out;
}

void Close(engine::GameObject* slot) {
    if (!slot)
        return;
    if (IOBasket* basket = slot->GetComponent<IOBasket>()) {
        basket->ToggleAllColliders(false);
        // The tween ends after this call has returned, so the objects are held as references and
        // one destroyed meanwhile is skipped.
        std::vector<engine::Ref<IObject>> contents;
        for (IObject* o : Contents(slot, false)) {
            o->ToggleAllColliders(false);
            contents.emplace_back(o);
        }
        // Deactivation waits for the end of the shrink so the objects stay visible while it plays;
        // their colliders are already off.
        engine::Tweens::Scale(basket->Slot(), kShrunk, kShrinkSeconds).OnComplete([contents] {
            for (const engine::Ref<IObject>& o : contents)
                if (IObject* object = o.Get())
                    object->gameObject()->SetActive(false);
        });
        return;
    }
    for (IObject* o : Contents(slot, false))
        o->ToggleAllColliders(false);
}

void Open(engine::GameObject* slot) {
    if (!slot)
        return;
    if (IOBasket* basket = slot->GetComponent<IOBasket>()) {
        basket->ToggleAllColliders(true);
        // Close left these objects inactive, so the search has to include inactive ones or they
        // would stay hidden.
        const std::vector<IObject*> contents = Contents(slot, true);
        for (IObject* o : contents)
            o->gameObject()->SetActive(true);
        engine::Tweens::Scale(basket->Slot(), engine::Vector3(1.0f, 1.0f, 1.0f), kShrinkSeconds);
        for (IObject* o : contents)
            o->ToggleAllColliders(true);
        return;
    }
    for (IObject* o : Contents(slot, false))
        o->ToggleAllColliders(true);
}

bool TakeShape(engine::Collider2D* collider, const engine::Collider2D* shape) {
    if (!collider || !shape || collider == shape)
        return false;
    if (collider->CopyShapeFrom(*shape))
        return true;
    if (auto* polygon = dynamic_cast<engine::PolygonCollider2D*>(collider)) {
        if (const auto* box = dynamic_cast<const engine::BoxCollider2D*>(shape)) {
            const engine::Vector2 h{box->size.get().x / 2.0f, box->size.get().y / 2.0f};
            const engine::Vector2 o = box->offset;
            // The box's offset goes into the points, so the polygon's own must be zero or it would
            // count twice. A box of size (2, 1) at offset (0.5, 0) has half sizes (1, 0.5) and
            // gives corners from (-0.5, -0.5) to (1.5, 0.5).
            polygon->offset = engine::Vector2{};
            polygon->points = std::vector<engine::Vector2>{
                {o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
            return true;
        }
    }
    if (auto* box = dynamic_cast<engine::BoxCollider2D*>(collider)) {
        if (const auto* polygon = dynamic_cast<const engine::PolygonCollider2D*>(shape)) {
            const std::vector<engine::Vector2>& points = polygon->points;
            if (points.empty())
                return false;
            // Starting from the first point instead of zero keeps the origin out of the bounds of
            // a shape that lies away from it.
            engine::Vector2 lo = points.front();
            engine::Vector2 hi = points.front();
            for (const engine::Vector2& p : points) {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
            const engine::Vector2 o = polygon->offset;
            // The new offset is the polygon's offset plus the middle of its span: points from (0,
            // 0) to (4, 2) with offset (1, 0) give size (4, 2) and offset (3, 1).
            box->size = engine::Vector2{hi.x - lo.x, hi.y - lo.y};
            box->offset = engine::Vector2{o.x + (lo.x + hi.x) / 2.0f, o.y + (lo.y + hi.y) / 2.0f};
            return true;
        }
    }
    return false;
}

void CallOn(engine::GameObject* target, const char* operation) {
    if (!target || target->IsDestroyed())
        return;
    // Operations are found by name at run time, so a name that no component knows still compiles
    // and shows up only as the warning below.
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    for (const auto& c : target->components())
        if (!c->IsDestroyed() && registry.HasOperation(*c, operation)) {
            registry.Call(*c, operation);
            return;
        }
    engine::Log::Warning("Door: the lamp \"" + target->name() + "\" has no operation \"" + operation + "\"");
}

void PendingSteps::Cancel(IEntity& owner) {
    // Handles stay listed after their steps have run, so finished ones are passed here too. The
    // owner must be the entity that started the routines.
    for (engine::RoutineHandle handle : handles_)
        owner.StopRoutine(handle);
    handles_.clear();
}

} // namespace wobo::doorslots
