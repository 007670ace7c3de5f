#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

#include <functional>
#include <vector>

namespace wobo {

// The direct children of an object, in child order.
class CustomExtensions {
public:
    static std::vector<engine::GameObject*> GetChildObjects(const engine::GameObject& object) {
        return FetchChildObjects(*object.transform());
    }
    static std::vector<engine::GameObject*> GetChildObjects(const engine::Transform& transform) {
        return FetchChildObjects(transform);
    }
    static std::vector<engine::GameObject*> FetchChildObjects(const engine::Transform& transform) {
        std::vector<engine::GameObject*> out;
        for (engine::Transform* child : transform.children())
            out.push_back(child->gameObject());
        return out;
    }

    // One entry per child, nullptr for a child without a T, so indices match the children.
    template <typename T> static std::vector<T*> GetChildComponents(const engine::GameObject& object) {
        return FetchChildComponents<T>(*object.transform());
    }
    template <typename T> static std::vector<T*> GetChildComponents(const engine::Transform& transform) {
        return FetchChildComponents<T>(transform);
    }
    template <typename T> static std::vector<T*> FetchChildComponents(const engine::Transform& transform) {
        std::vector<T*> out;
        for (engine::Transform* child : transform.children())
            out.push_back(child->gameObject()->GetComponent<T>());
        return out;
    }

    // The object's T; a new one, handed to initializer, when it has none.
    template <typename T>
    static T* GetOrAddComponent(engine::GameObject& object, const std::function<void(T*)>& initializer = {}) {
        if (T* existing = object.GetComponent<T>())
            return existing;
        T* added = object.AddComponent<T>();
        if (initializer && added)
            initializer(added);
        return added;
    }
};

} // namespace wobo
