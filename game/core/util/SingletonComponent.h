#pragma once

#include "engine/base/Statics.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "game/core/util/ComponentExtensions.h"

#include <functional>
#include <utility>

namespace wobo {

// Base of scene components reached through a static instance: the last one created wins, and
// destroying any of them clears it. T is the deriving class.
//
//   class BannerViewer : public SingletonComponent<BannerViewer> {
//       void Awake() override { SingletonComponent::Awake(); ... }
//   };
template <typename T> class SingletonComponent : public engine::Component {
public:
    // The last instance created; nullptr once any instance has been destroyed.
    static T* Instance() { return instance_.Get(); }
    static void SetInstance(T* value) {
        instance_ = value;
        RegisterReset();
    }

    // The component's own transform, kept for quick access.
    engine::Transform* Transform = nullptr;

    // Waits `delay` seconds on a routine of this component, then runs `action`; a component
    // destroyed or disabled before then never runs it.
    engine::RoutineHandle Invoke(std::function<void()> action, float delay) {
        return ComponentExtensions::Invoke(this, std::move(action), delay);
    }

    // No duplicate check on purpose: derived classes that need one test Instance() first.
    void Awake() override {
        SetInstance(static_cast<T*>(this));
        Transform = transform();
    }

    // Whichever instance goes, the static goes with it.
    void OnDestroy() override { instance_.Reset(); }

private:
    static void RegisterReset() {
        engine::Statics::Register(&instance_, [] { instance_.Reset(); });
    }

    inline static engine::Ref<T> instance_;
};

} // namespace wobo
