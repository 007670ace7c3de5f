#pragma once

#include "engine/object/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

#include <deque>

namespace engine {

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    BeginDrag,
    Drag,
    EndDrag
};

// Hands each pointer callback to the entries of its kind, added in code. It takes every kind of
// callback for its object, drags included, whether or not an entry wants them.
class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        UiEvent<const PointerEventData&> callback;
    };

    EventTrigger() = default;
    // A copy has no entries: they hold code of the original's.
    EventTrigger(const EventTrigger& other);

    // A new entry of that kind; the reference stays good while the trigger lives.
    UiEvent<const PointerEventData&>& AddEntry(EventTriggerType type);
    const std::deque<Entry>& triggers() const { return triggers_; }
    void ClearEntries() { triggers_.clear(); }

    void OnPointerEnter(const PointerEventData& data) override { Raise(EventTriggerType::PointerEnter, data); }
    void OnPointerExit(const PointerEventData& data) override { Raise(EventTriggerType::PointerExit, data); }
    void OnPointerDown(const PointerEventData& data) override { Raise(EventTriggerType::PointerDown, data); }
    void OnPointerUp(const PointerEventData& data) override { Raise(EventTriggerType::PointerUp, data); }
    void OnPointerClick(const PointerEventData& data) override { Raise(EventTriggerType::PointerClick, data); }
    void OnBeginDrag(const PointerEventData& data) override { Raise(EventTriggerType::BeginDrag, data); }
    void OnDrag(const PointerEventData& data) override { Raise(EventTriggerType::Drag, data); }
    void OnEndDrag(const PointerEventData& data) override { Raise(EventTriggerType::EndDrag, data); }

    void Awake() override;

private:
    void Raise(EventTriggerType type, const PointerEventData& data);

    std::deque<Entry> triggers_;
};

} // namespace engine
