#pragma once

#include "engine/base/Statics.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/object/Ref.h"

#include <string>
#include <typeinfo>

namespace wobo {

namespace detail {
// The registered type name when there is one, else the C++ name without its namespaces.
std::string SingletonTypeName(const std::type_info& type);
// The C++ name with its namespaces ("wobo::SoundManager").
std::string SingletonFullTypeName(const std::type_info& type);
void LogCreatingSingleton(const std::string& typeName);
} // namespace detail

// Base of scene components that exist once for the whole run: asking for the instance makes one
// when there is none, and a copy created later removes its own object.
template <typename T> class PersistentSingletonComponent : public engine::Component {
public:
    static T* Instance() {
        if (T* existing = _instance.Get())
            return existing;
        detail::LogCreatingSingleton(detail::SingletonTypeName(typeid(T)));
        engine::GameObject* go = engine::GameObject::Create(detail::SingletonFullTypeName(typeid(T)));
        T* created = go->AddComponent<T>();
        SetInstance(created);
        engine::DontDestroyOnLoad(go);
        return created;
    }

    void Awake() override {
        if (T* existing = _instance.Get(); existing && existing != this) {
            engine::Destroy(gameObject());
            return;
        }
        SetInstance(static_cast<T*>(this));
        engine::DontDestroyOnLoad(gameObject());
    }

protected:
    // Not cleared on destroy; a destroyed instance simply reads as none through the weak handle.
    inline static engine::Ref<T> _instance;

private:
    static void SetInstance(T* value) {
        _instance = value;
        engine::Statics::Register(&_instance, [] { _instance.Reset(); });
    }
};

} // namespace wobo
