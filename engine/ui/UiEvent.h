#pragma once

#include "engine/object/Event.h"

#include <utility>

namespace engine {

// The multicast event UI components expose. A copy starts empty: an instantiated button must
// not call the listeners code added to the original.
template <typename... Args> class UiEvent : public Event<Args...> {
public:
    using Handler = typename Event<Args...>::Handler;

    UiEvent() = default;
    UiEvent(const UiEvent&) : Event<Args...>() {}
    UiEvent& operator=(const UiEvent&) { return *this; }

    EventToken AddListener(Handler handler) { return this->Add(std::move(handler)); }
    // Dropped once owner is freed.
    EventToken AddListener(const Object* owner, Handler handler) { return this->Add(owner, std::move(handler)); }
    void RemoveListener(EventToken token) { this->Remove(token); }
    void RemoveAllListeners() { this->Clear(); }
    int listenerCount() const { return this->Count(); }
    void Invoke(Args... args) { this->Raise(args...); }
};

} // namespace engine
