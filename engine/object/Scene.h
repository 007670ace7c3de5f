#pragma once

#include "engine/object/GameObject.h"

#include <string>
#include <vector>

namespace engine {

class ObjectWorld;

// A loaded scene: a name and its root objects in order. Scenes are made and removed by
// the ObjectWorld (the SceneManager loads their content).
class Scene {
public:
    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    bool IsValid() const { return handle_ != 0; }
    ObjectWorld* world() const { return world_; }

    const std::vector<GameObject*>& rootObjects() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

    // The first root object (in root order) carrying a T.
    template <typename T> T* FindRootComponent() const {
        for (GameObject* go : roots_)
            if (T* c = go->GetComponent<T>())
                return c;
        return nullptr;
    }
    // The first component of type T on any object of the scene, depth first.
    template <typename T> T* FindComponent(bool includeInactive = true) const {
        for (GameObject* go : roots_)
            if (T* c = go->GetComponentInChildren<T>(includeInactive))
                return c;
        return nullptr;
    }
    GameObject* FindRoot(std::string_view name) const;

private:
    friend class ObjectWorld;
    friend class GameObject;
    friend class Transform;
    void RemoveRoot(GameObject* go);
    void AddRoot(GameObject* go, int index = -1);

    ObjectWorld* world_ = nullptr;
    std::string name_;
    int handle_ = 0;
    bool loaded_ = false;
    bool unloading_ = false;
    std::vector<GameObject*> roots_;
};

} // namespace engine
