/*
 * Routes pointer events to room objects and keeps a record per pointer in ten slots. A press is
 * offered to the objects under the finger in order until one answers, and Record stores that
 * answer as the pointer's listener. Route then sends drags and releases to the listener first and
 * falls back to whatever lies under the finger. Record also adds up movement and, on release,
 * decides whether the press was a tap. A released record stays in its slot until a press replaces
 * it, so lookups by pointer id still find it. currentEventData is set only while an event is being
 * handled.
 */
#include "game/world/input/IInputSystem.h"

#include "engine/base/Clock.h"
#include "engine/object/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/world/room/IOScrollingObject.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/containers/IOWrapper.h"
#include "game/world/objects/IObject.h"

namespace wobo {

// Holds a pointer to the room's collider map, not a copy, so objects registered later are found
// too, and the map must outlive this router.
IInputSystem::IInputSystem(InteractiveSystem* room)
    : iSystem(room), listeners(room ? &room->TouchColliders() : nullptr), camera(room ? room->Camera() : nullptr) {
    slotPointer.fill(IEntity::EMPTY);
}

// Without a living camera the screen point comes back unchanged.
engine::Vector2 IInputSystem::WorldPoint(engine::Vector2 screenPoint) const {
    engine::Camera* cam = camera.Get();
    if (!cam)
        return screenPoint;
    const engine::Vector3 world = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    return {world.x, world.y};
}

std::vector<engine::Ref<IObject>> IInputSystem::OverlappingListeners(engine::Vector2 worldPoint) {
    std::vector<engine::Ref<IObject>> out;
    if (listeners) {
        const uint32_t touchable = engine::Layers::GetMask({"Layer_Touchable"});
        for (engine::Collider2D* hit : engine::Physics2D::OverlapPointAll(worldPoint, touchable)) {
            // A hit counts only if its collider is registered with the room and the object behind
            // it still lives.
            auto it = listeners->find(hit->GetInstanceID());
            if (it != listeners->end() && it->second.IsAlive())
                out.push_back(it->second);
        }
    }
    // The scroller goes last, so it is offered the pointer only after the objects under the finger
    // have declined.
    if (iSystem && iSystem->Scroller())
        out.emplace_back(iSystem->Scroller());
    return out;
}

int IInputSystem::SlotFor(int pointerId, bool press) {
    // The id alone is not enough, since an unused slot has an id but no record. A released record
    // does match, so a finger pressing again with the same id gets its old slot back.
    for (int i = 0; i < kSlots; ++i)
        if (slotPointer[static_cast<size_t>(i)] == pointerId && pointerEvents[static_cast<size_t>(i)])
            return i;
    if (!press)
        return -1;
    // A press takes an empty slot, else the one released longest ago; ten fingers down hold them all.
    int best = -1;
    for (int i = 0; i < kSlots; ++i) {
        const auto& record = pointerEvents[static_cast<size_t>(i)];
        if (!record)
            return i;
        // slotUse is a running count taken at each recorded event. Of two released slots last used
        // at 12 and 7, the one at 7 is taken.
        if (record->status == TouchStatus::Up &&
            (best < 0 || slotUse[static_cast<size_t>(i)] < slotUse[static_cast<size_t>(best)]))
            best = i;
    }
    return best;
}

// The pointer goes straight into the slot and dies when a later press replaces that record, so it
// should not be kept across events.
PointerEvent* IInputSystem::GetPointerEvent(int pointerId) {
    const int slot = SlotFor(pointerId, false);
    return slot < 0 ? nullptr : pointerEvents[static_cast<size_t>(slot)].get();
}

IObject* IInputSystem::GetPointerEventListener(int pointerId) {
    PointerEvent* record = GetPointerEvent(pointerId);
    return record ? record->iObject.Get() : nullptr;
}

const engine::PointerEventData* IInputSystem::GetPointerEventData(int pointerId) {
    PointerEvent* record = GetPointerEvent(pointerId);
    return record && record->eventData.pointerId == pointerId ? &record->eventData : nullptr;
}

// Converts the last screen position anew, so the result follows a camera that has moved since the
// event, unlike the stored currentWorldPos. An unknown pointer gives the default vector.
engine::Vector2 IInputSystem::GetCurrentWorldPosition(int pointerId) {
    PointerEvent* record = GetPointerEvent(pointerId);
    return record ? WorldPoint(record->eventData.position) : engine::Vector2{};
}

// Pointers that found no slot are not counted, so the result is at most kSlots.
int IInputSystem::noOFTouches() const {
    int count = 0;
    for (const auto& record : pointerEvents)
        if (record && record->status != TouchStatus::Up)
            ++count;
    return count;
}

// Only a press may claim a slot. Drags and releases update the record their pointer already has,
// and a pointer without a slot is written to unstored_, which the next such event overwrites.
PointerEvent* IInputSystem::Record(TouchStatus status, engine::PointerEventData event, engine::Vector2 worldPoint,
                                   IObject* listener) {
    const int slot = SlotFor(event.pointerId, status == TouchStatus::Down);
    PointerEvent* record = nullptr;
    if (slot >= 0 && status == TouchStatus::Down) {
        // A fresh record clears the start points, distance and frames of the slot's previous
        // press.
        pointerEvents[static_cast<size_t>(slot)] = std::make_unique<PointerEvent>();
        slotPointer[static_cast<size_t>(slot)] = event.pointerId;
    }
    if (slot >= 0) {
        record = pointerEvents[static_cast<size_t>(slot)].get();
        slotUse[static_cast<size_t>(slot)] = ++useCounter_;
    } else {
        unstored_ = PointerEvent{};
        record = &unstored_;
    }
    record->eventData = event;
    record->iObject = listener;
    record->status = status;
    const int frame = engine::Time::frameCount();
    if (status == TouchStatus::Down) {
        record->startWorldPos = record->currentWorldPos = worldPoint;
        record->startScreenPos = record->currentScreenPos = event.position;
        record->startFrame = record->lastDragFrame = frame;
    } else {
        // Sums the squared length of each step, not the squared length of the whole path. Steps of
        // (3,0) and (1,1) give 9 + 2 = 11, which is already past kTapSquaredMovement.
        record->dragDistance += event.delta.x * event.delta.x + event.delta.y * event.delta.y;
        if (status == TouchStatus::Dragged) {
            record->currentWorldPos = worldPoint;
            record->currentScreenPos = event.position;
            record->lastDragFrame = frame;
        }
    }
    lastPointerEvent = slot >= 0 ? record : nullptr;
    if (status == TouchStatus::Up) {
        // Press time is estimated as the release frame's length times the frames held. At 1/60 s a
        // frame, 14 frames give about 0.233 s and can be a tap, while 16 give about 0.267 s and
        // cannot.
        const float pressLength = engine::Time::deltaTime() * static_cast<float>(frame - record->startFrame);
        if (pressLength < kTapSeconds && record->dragDistance < kTapSquaredMovement) {
            // The tap may route events of its own; it works on a copy of the record.
            const PointerEvent tapped = *record;
            OnTap(tapped);
        }
    }
    return record;
}

// The first object whose OnPointerDown returns a living object ends the search. The listener is
// the object returned, which need not be the one asked. A press nobody takes is recorded too, with
// no listener.
IObject* IInputSystem::OnPointerDown(const engine::PointerEventData& event) {
    currentEventData = &event;
    const engine::Vector2 w = WorldPoint(event.position);
    engine::Ref<IObject> listener;
    for (const engine::Ref<IObject>& candidate : OverlappingListeners(w)) {
        // An earlier candidate's handler may have destroyed this one, so it is checked again just
        // before the call.
        if (!candidate.IsAlive())
            continue;
        engine::Ref<IObject> answer(candidate->OnPointerDown(w, event.pointerId));
        if (answer.IsAlive()) {
            listener = answer;
            break;
        }
    }
    Record(TouchStatus::Down, event, w, listener.Get());
    currentEventData = nullptr;
    return listener.Get();
}

// Shared path of drags and releases. The listener is asked first, even when the finger has left
// it. If it is gone or returns nothing, the objects under the finger are asked in order, and
// whoever answers a drag becomes the new listener.
IObject* IInputSystem::Route(const engine::PointerEventData& event, bool release) {
    currentEventData = &event;
    const engine::Vector2 w = WorldPoint(event.position);
    const int id = event.pointerId;
    engine::Ref<IObject> result;
    if (PointerEvent* record = GetPointerEvent(id)) {
        // Copied out of the record because the handler may route events itself and replace the
        // record.
        engine::Ref<IObject> listener = record->iObject;
        if (listener.IsAlive())
            result = release ? listener->OnPointerUp(w, id) : listener->OnPointerDrag(w, id);
    }
    if (!result.IsAlive()) {
        result = nullptr;
        for (const engine::Ref<IObject>& candidate : OverlappingListeners(w)) {
            if (!candidate.IsAlive())
                continue;
            engine::Ref<IObject> answer(release ? candidate->OnPointerUp(w, id) : candidate->OnPointerDrag(w, id));
            if (answer.IsAlive()) {
                result = answer;
                break;
            }
        }
    }
    // A release clears the stored listener, so ReleaseWhere will not release the pointer twice,
    // yet the object that answered is still returned to the caller.
    Record(release ? TouchStatus::Up : TouchStatus::Dragged, event, w, release ? nullptr : result.Get());
    currentEventData = nullptr;
    return result.Get();
}

IObject* IInputSystem::OnDrag(const engine::PointerEventData& event) {
    return Route(event, false);
}

IObject* IInputSystem::OnPointerUp(const engine::PointerEventData& event) {
    return Route(event, true);
}

// Uses the point where the press began, not where it ended, and stops at the first object that
// accepts the tap.
void IInputSystem::OnTap(const PointerEvent& record) {
    const int id = record.eventData.pointerId;
    for (const engine::Ref<IObject>& candidate : OverlappingListeners(record.startWorldPos))
        if (candidate.IsAlive() && candidate->OnTap(record.startWorldPos, id))
            return;
}

// Works only when called from within a handler, because currentEventData is null at other times.
void IInputSystem::AutoScroll() {
    if (!currentEventData || !iSystem)
        return;
    IOScrollingObject* scroller = iSystem->Scroller();
    engine::Camera* cam = camera.Get();
    if (!scroller || !cam)
        return;
    const engine::Vector3 viewport =
        cam->ScreenToViewportPoint({currentEventData->position.x, currentEventData->position.y, 0.0f});
    // Shifts the viewport point so that the middle is zero: an x of 0.9 becomes 0.4 and 0.1
    // becomes -0.4.
    scroller->AutoScroll({viewport.x - 0.5f, viewport.y - 0.5f}, currentEventData->pointerId);
}

// Hands a pointer to an object without asking it. The record starts as a press, so later drags and
// the release go to newListener first.
void IInputSystem::AddExternalPointerEvents(const engine::PointerEventData& event, IObject* newListener) {
    Record(TouchStatus::Down, event, WorldPoint(event.position), newListener);
}

// Events are copied out first and released afterwards, since each release changes the records
// being walked and may run object code. Pointers without a living listener are left alone.
void IInputSystem::ReleaseWhere(bool onlyWrappers) {
    std::vector<engine::PointerEventData> held;
    for (const auto& record : pointerEvents) {
        if (!record || !record->iObject.IsAlive())
            continue;
        if (onlyWrappers && !dynamic_cast<IOWrapper*>(record->iObject.Get()))
            continue;
        held.push_back(record->eventData);
        // The finger has not moved since its last event.
        held.back().delta = {};
    }
    for (const engine::PointerEventData& event : held)
        OnPointerUp(event);
}

void IInputSystem::ReleaseAllPointers() {
    ReleaseWhere(false);
}

void IInputSystem::ReleaseStaticPointers() {
    ReleaseWhere(true);
}

} // namespace wobo
