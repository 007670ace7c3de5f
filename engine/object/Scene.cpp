/*
 * Keeps a scene's ordered list of root objects: lookup by name, removal and placement.
 */
#include "engine/object/Scene.h"

#include <algorithm>

namespace engine {

GameObject* Scene::FindRoot(std::string_view name) const {
    for (GameObject* go : roots_)
        if (go->name() == name && !go->IsDestroyed())
            return go;
    return nullptr;
}

void Scene::RemoveRoot(GameObject* go) { std::erase(roots_, go); }

void Scene::AddRoot(GameObject* go, int index) {
    // The default -1 and any index past the last root append.
    if (index < 0 || index >= static_cast<int>(roots_.size()))
        roots_.push_back(go);
    else
        roots_.insert(roots_.begin() + index, go);
}

} // namespace engine
