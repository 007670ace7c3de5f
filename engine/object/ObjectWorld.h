#pragma once

#include "engine/base/Quaternion.h"
#include "engine/base/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Scene.h"

#include "engine/base/Precondition.h"
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Owns every game object and every scene, and drives the component lifecycle.
// One per engine; the last one made is Current(). Objects and scenes know their own world, so
// engine code reaches for Current() only where nothing names a world.
class ObjectWorld {
public:
    ObjectWorld();
    ~ObjectWorld();
    ObjectWorld(const ObjectWorld&) = delete;
    ObjectWorld& operator=(const ObjectWorld&) = delete;

    // The last world made that still exists. Asking with none is a coding mistake: a failed
    // precondition naming the asking place, and nullptr, which callers refuse.
    static ObjectWorld* Current(CodePlace where = CodePlace::Here());
    static bool HasCurrent();
    // The world an object belongs to; nullptr for a component not attached to anything.
    static ObjectWorld* Of(Object* object);

    // --- scenes -----------------------------------------------------------------
    Scene* CreateScene(std::string name);
    // Destroys the scene's objects at the end of the frame and removes the scene then.
    void UnloadScene(Scene* scene);
    Scene* activeScene() const { return active_; }
    void SetActiveScene(Scene* scene);
    // Objects kept across scene loads live here.
    Scene* persistentScene() const { return persistent_; }
    // Holds dormant template trees; never listed, never updated.
    Scene* templateScene() const { return templates_; }
    Scene* FindScene(std::string_view name) const;
    std::vector<Scene*> scenes() const;
    void DontDestroyOnLoad(GameObject* go);
    void MoveToScene(GameObject* go, Scene* scene);

    // --- objects ----------------------------------------------------------------
    GameObject* NewObject(std::string name, Scene* scene, bool dormant = false);
    // Wakes a tree built dormant: Awake and OnEnable in depth-first order.
    void Activate(GameObject* root);
    // Marks now, frees at the end of the frame (or after delay seconds of game time).
    void Destroy(Object* object, float delay = 0.0f);
    void DestroyImmediate(Object* object);
    // Deep copy of original and its subtree; references inside the copied tree that are
    // registered fields point at the copies. The copy is named with the clone suffix.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                            std::optional<Vector3> position = std::nullopt,
                            std::optional<Quaternion> rotation = std::nullopt, bool worldPositionStays = false);
    int objectCount() const { return static_cast<int>(objects_.size()); }

    // --- live lists ---------------------------------------------------------------
    // The enabled and active components of a listed kind (drawables, masks, lights, sorting
    // groups), in the order they joined: a component joins when it is enabled and active, and
    // leaves when it is disabled, deactivated or destroyed, without reordering the others.
    std::vector<Component*> Live(ComponentKind kind) const;
    int liveCount(ComponentKind kind) const;
    // --- the frame --------------------------------------------------------------
    void UpdatePhase(); // Start for new components, then Update
    void LateUpdatePhase();
    void EndOfFramePhase(); // deferred destroys, then scenes that finished unloading
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // Destroys everything now, for engine shutdown.
    void Clear();

    static constexpr const char* kCloneSuffix = "(Clone)";

    // Lifecycle hooks used by GameObject and Component.
    void ComponentAttached(Component* c);
    void ComponentEnabledChanged(Component* c);
    void ActiveChanged(GameObject* go, bool wasActiveInHierarchy);

private:
    void Wake(Component* c);
    void Enable(Component* c);
    void Disable(Component* c);
    void FreeObject(GameObject* go);
    void DestroyObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void MarkDestroyed(GameObject* go);
    void List(Component* c);
    void Unlist(Component* c);
    void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) const;
    GameObject* CloneTree(const GameObject& source, Transform* parent, Scene* scene,
                          std::vector<std::pair<const Object*, Object*>>& map);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<Component*> behaviours_; // awake components in wake order; null when freed
    std::vector<Ref<Object>> destroyQueue_;
    // Per listed kind; an entry that left is empty until the frame's end closes the gap.
    std::array<std::vector<Ref<Component>>, kListedKindCount> live_;
    std::array<int, kListedKindCount> liveCounts_{};
    Scene* active_ = nullptr;
    Scene* persistent_ = nullptr;
    Scene* templates_ = nullptr;
    int nextSceneHandle_ = 1;
    bool clearing_ = false;
    ObjectWorld* previous_ = nullptr;
};

// The calls game code uses, on the world of the object they are given.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
void Destroy(Object* object, float delay = 0.0f);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject* go);

} // namespace engine
