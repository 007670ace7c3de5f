#pragma once

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/object/Transform.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace wobo {

// Searches below a transform, and its local pose as JSON.
class TransformExtension {
public:
    // The parent's own lookup (a child name or a relative path) first, then each child's
    // search in child order; the first match or nullptr.
    static engine::Transform* FindDeepChild(const engine::Transform& parent, std::string_view name);
    // At each node, what its own lookup finds, then the results of each child's subtree in order.
    static std::vector<engine::Transform*> FindAllDeepChildren(const engine::Transform& parent, std::string_view name);
    // The first direct child named exactly so, active or not.
    static engine::Transform* FindChildIncludingInactive(const engine::Transform& parent, std::string_view name);
    // One name a level; the parent itself for no names, nullptr as soon as a step finds nothing.
    static engine::Transform* FindByHierarchy(engine::Transform& parent, const std::vector<std::string>& names);

    // Adds "localPosition", "localScale" ([x, y, z]) and "localRotation" ([x, y, z, w]) to node.
    static engine::Json& ToJSON(const engine::Transform& transform, engine::Json& node);
    static engine::Json ToJSON(const engine::Transform& transform);
    // Reads the three back; a missing or malformed one is logged and that part of the pose kept.
    static void FromJSON(engine::Transform& transform, const engine::Json& node);

    // The direct child of that name (made, at local zero, when there is none) and its T, added
    // when missing: of the registered type defType when given, else a T. True when one was added.
    template <typename T>
    static bool FetchComponentInChild(engine::Transform& parent, std::string_view childName, T*& component,
                                      std::string_view defType = {});

    // The first T on the transform's object or an ancestor, walking up.
    template <typename T> static T* GetComponentInParentRecursivly(const engine::Transform& transform);

    // Appends each descendant's T, depth first, each child before its own subtree; children
    // listed in excludeParents are skipped together with their subtrees.
    template <typename T>
    static void GetComponentsInChildren(const engine::Transform& transform,
                                        const std::vector<const engine::Transform*>& excludeParents,
                                        std::vector<T*>& list);
};

template <typename T>
bool TransformExtension::FetchComponentInChild(engine::Transform& parent, std::string_view childName, T*& component,
                                               std::string_view defType) {
    engine::Transform* child = FindChildIncludingInactive(parent, childName);
    if (!child) {
        child = engine::GameObject::CreateChild(std::string(childName), &parent)->transform();
        child->SetLocalPosition(engine::Vector3::zero());
    }
    component = child->gameObject()->GetComponent<T>();
    if (component)
        return false;
    if (!defType.empty()) {
        engine::Component* added = child->gameObject()->AddComponent(defType);
        component = dynamic_cast<T*>(added);
        if (component)
            return true;
        engine::Log::Warning("FetchComponentInChild: \"" + std::string(defType) + "\" is no usable type for \"" +
                             std::string(childName) + "\"; adding the plain kind");
        if (added)
            engine::Destroy(added);
    }
    component = child->gameObject()->AddComponent<T>();
    return true;
}

template <typename T> T* TransformExtension::GetComponentInParentRecursivly(const engine::Transform& transform) {
    for (const engine::Transform* t = &transform; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>())
            return c;
    return nullptr;
}

template <typename T>
void TransformExtension::GetComponentsInChildren(const engine::Transform& transform,
                                                 const std::vector<const engine::Transform*>& excludeParents,
                                                 std::vector<T*>& list) {
    for (engine::Transform* child : transform.children()) {
        if (std::find(excludeParents.begin(), excludeParents.end(), child) != excludeParents.end())
            continue;
        if (T* c = child->gameObject()->GetComponent<T>())
            list.push_back(c);
        GetComponentsInChildren(*child, excludeParents, list);
    }
}

} // namespace wobo
