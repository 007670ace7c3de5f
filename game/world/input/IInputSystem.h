#pragma once

#include "engine/base/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "game/world/input/TouchStatus.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace engine {
class Camera;
}

namespace wobo {

class InteractiveSystem;
class IObject;

// What the router knows of one pointer.
struct PointerEvent {
    engine::PointerEventData eventData;
    engine::Ref<IObject> iObject;
    TouchStatus status = TouchStatus::Down;
    engine::Vector2 startScreenPos;
    engine::Vector2 currentScreenPos;
    engine::Vector2 startWorldPos;
    engine::Vector2 currentWorldPos;
    float dragDistance = 0.0f;
    int startFrame = 0;
    int lastDragFrame = 0;
};

// The room's touch router: offers each pointer's events to the objects under the finger, remembers
// which one took the pointer, recognises taps and lets a dragged object scroll the view at the edge.
class IInputSystem {
public:
    static constexpr int kSlots = 10;
    static constexpr float kTapSeconds = 0.25f;
    static constexpr float kTapSquaredMovement = 10.0f;

    explicit IInputSystem(InteractiveSystem* room);
    virtual ~IInputSystem() = default;

    IObject* OnPointerDown(const engine::PointerEventData& event);
    IObject* OnDrag(const engine::PointerEventData& event);
    IObject* OnPointerUp(const engine::PointerEventData& event);

    // The candidates under a world point: the objects whose touch colliders hold it, then the scroller.
    virtual std::vector<engine::Ref<IObject>> OverlappingListeners(engine::Vector2 worldPoint);
    void OnTap(const PointerEvent& record);
    void AutoScroll();
    void AddExternalPointerEvents(const engine::PointerEventData& event, IObject* newListener);

    // By the engine's pointer id; none when that pointer has no slot.
    PointerEvent* GetPointerEvent(int pointerId);
    IObject* GetPointerEventListener(int pointerId);
    const engine::PointerEventData* GetPointerEventData(int pointerId);
    engine::Vector2 GetCurrentWorldPosition(int pointerId);
    const engine::PointerEventData* GetCurrentPointerEvent() const { return currentEventData; }
    const PointerEvent* LastPointerEvent() const { return lastPointerEvent; }
    int noOFTouches() const;

    void ReleaseAllPointers();
    void ReleaseStaticPointers();

    engine::Vector2 WorldPoint(engine::Vector2 screenPoint) const;

private:
    // The slot a pointer id holds, or a free one for a press; -1 when all ten are held.
    int SlotFor(int pointerId, bool press);
    PointerEvent* Record(TouchStatus status, engine::PointerEventData event, engine::Vector2 worldPoint,
                         IObject* listener);
    IObject* Route(const engine::PointerEventData& event, bool release);
    void ReleaseWhere(bool onlyWrappers);

    InteractiveSystem* iSystem;
    const std::map<int, engine::Ref<IObject>>* listeners;
    std::array<std::unique_ptr<PointerEvent>, kSlots> pointerEvents;
    // Pointer id of each slot, so that any engine id finds its own slot.
    std::array<int, kSlots> slotPointer;
    std::array<uint64_t, kSlots> slotUse{};
    uint64_t useCounter_ = 0;
    PointerEvent* lastPointerEvent = nullptr;
    // A record for a pointer without a slot: filled, never stored.
    PointerEvent unstored_;
    const engine::PointerEventData* currentEventData = nullptr;
    engine::Ref<engine::Camera> camera;
};

} // namespace wobo
