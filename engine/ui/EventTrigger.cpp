/*
 * Keeps callbacks tagged by event kind and, when a pointer callback arrives, runs those of its
 * kind in the order they were added.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/ui/RectTransform.h"

namespace engine {

EventTrigger::EventTrigger(const EventTrigger& other)
    : Component(other), IPointerEnterHandler(other), IPointerExitHandler(other), IPointerDownHandler(other),
      IPointerUpHandler(other), IPointerClickHandler(other), IBeginDragHandler(other), IDragHandler(other),
      IEndDragHandler(other) {}

void EventTrigger::Awake() {
    RectTransform::Ensure(gameObject());
}

UiEvent<const PointerEventData&>& EventTrigger::AddEntry(EventTriggerType type) {
    triggers_.push_back(Entry{type, {}});
    return triggers_.back().callback;
}

void EventTrigger::Raise(EventTriggerType type, const PointerEventData& data) {
    // By index: an entry's code may add entries, which a deque keeps in place.
    const size_t count = triggers_.size();
    // With two entries, a third added by the first one's callback is not visited here; it first
    // runs at the next event of its kind.
    for (size_t i = 0; i < count && i < triggers_.size(); ++i)
        if (triggers_[i].eventID == type)
            triggers_[i].callback.Invoke(data);
}

} // namespace engine
