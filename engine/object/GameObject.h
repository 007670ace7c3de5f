#pragma once

#include "engine/object/Component.h"
#include "engine/object/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;

// A named object in a scene, with a transform and components. Created through Create or
// Instantiate and owned by the ObjectWorld; freed by Destroy at the end of the frame.
class GameObject : public Object {
public:
    // A new root object in the given scene (the active scene when null).
    static GameObject* Create(std::string name, Scene* scene = nullptr);
    // A new child object of parent, at the parent's origin.
    static GameObject* CreateChild(std::string name, Transform* parent);

    ~GameObject() override;

    GameObject* AsGameObject() override { return this; }
    // The world that owns it.
    ObjectWorld* world() const { return world_; }
    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    void SetLayer(std::string_view layerName);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    // Templates and objects still being built: the lifecycle does not run for them.
    bool dormant() const { return dormant_; }

    template <typename T> T* AddComponent();
    // By registered type name; nullptr (logged) when the name is unknown.
    Component* AddComponent(std::string_view typeName);
    Component* AddComponent(std::unique_ptr<Component> component);
    template <typename T> T* GetOrAddComponent() {
        T* c = GetComponent<T>();
        return c ? c : AddComponent<T>();
    }

    template <typename T> T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed())
                return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed())
                out.push_back(t);
        return out;
    }
    // Depth first in child order, this object first.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its ancestors.
    template <typename T> T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // How many of its components are in the world's live lists (enabled and active, of a listed
    // kind); the renderer looks no further into objects with none.
    int liveListedCount() const { return liveListed_; }

    // Swaps the transform for a derived kind (the UI's rect transform), keeping the local
    // pose, the parent, the children and the sibling place. Returns the new transform.
    Transform* ReplaceTransform(std::unique_ptr<Transform> replacement);
    template <typename T> T* ReplaceTransform() {
        static_assert(std::is_base_of_v<Transform, T>);
        return static_cast<T*>(ReplaceTransform(std::make_unique<T>()));
    }

private:
    friend class ObjectWorld;
    friend class Scene;
    friend class Transform;
    GameObject(std::string name);

    static void SetSceneRecursive(GameObject* go, Scene* scene);
    // Runs the enable or disable callbacks if activeInHierarchy changed.
    void ActiveMaybeChanged(bool wasActiveInHierarchy);
    template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
    Component* Attach(std::unique_ptr<Component> component);

    ObjectWorld* world_ = nullptr;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool dormant_ = false;
    size_t worldIndex_ = 0;
    int liveListed_ = 0;
};

template <typename T> T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    return static_cast<T*>(Attach(std::make_unique<T>()));
}

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy())
        return;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) {
            out.push_back(t);
            if (firstOnly)
                return;
        }
    }
    for (Transform* child : transform_->children()) {
        child->gameObject()->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty())
            return;
    }
}

template <typename T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <typename T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <typename T> T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>())
            return c;
    return nullptr;
}

template <typename T> T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

} // namespace engine
