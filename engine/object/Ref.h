#pragma once

#include "engine/object/Object.h"

#include <type_traits>

namespace engine {

// A weak handle: reads as empty once the object it names has been freed. Hold these, not
// raw pointers, across frames.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {} // NOLINT: reads like a null pointer
    Ref(T* object) { // NOLINT: taking a raw pointer is the point
        if (object) {
            const Object* o = object;
            slot_ = o->slot();
            generation_ = o->generation();
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {} // NOLINT

    T* Get() const {
        Object* o = Object::FromSlot(slot_, generation_);
        return static_cast<T*>(o);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Alive and not marked for destruction.
    bool IsAlive() const {
        T* p = Get();
        return p && !static_cast<const Object*>(p)->IsDestroyed();
    }

    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { slot_ = generation_ = 0; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

} // namespace engine
