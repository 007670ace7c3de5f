#pragma once

#include "engine/object/Object.h"
#include "engine/routine/RoutineRunner.h"

#include <functional>

namespace engine {

class GameObject;
class ObjectWorld;
class Transform;
struct TypeInfo;

// The engine kinds its frame loops look for, so they need no casts. The listed kinds (from Drawable
// on) are kept by the world in live lists of the enabled and active ones (ObjectWorld::Live); UI
// graphics are found by the canvas walking its own tree, colliders by the physics world's own list.
enum class ComponentKind : uint8_t { Other, Transform, UiGraphic, Collider, Drawable, SpriteMask, Light, SortingGroup };
inline constexpr int kListedKindCount = 4;
// Index of a listed kind in the world's live lists; -1 for the others.
constexpr int ListedKindIndex(ComponentKind kind) {
    return kind >= ComponentKind::Drawable ? static_cast<int>(kind) - static_cast<int>(ComponentKind::Drawable) : -1;
}

// Something attached to a game object. The engine calls, in this order:
//   Awake        once, when the object is first active in the hierarchy (even if disabled)
//   OnEnable     each time it becomes enabled and active
//   Start        once, before its first Update (a frame's Starts all run before its Updates)
//   Update, LateUpdate   every frame while enabled and active, and not marked destroyed
//   OnDisable    each time it stops being enabled and active (its routines stop here)
//   OnDestroy    once, when it is freed at the end of the frame (only if it was awake)
// plus OnApplicationPause(paused) and OnApplicationQuit, sent to every awake component.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    Component* AsComponent() override { return this; }
    ComponentKind kind() const { return kind_; }

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabledActive_; }

    // The registered type name, or the C++ name for unregistered types.
    std::string TypeName() const;
    const TypeInfo* typeInfo() const { return typeInfo_; }

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;

    // Routines owned by this component: stopped when it is disabled or destroyed (at the
    // Destroy call, not the frame's end). Refused (logged, empty handle) while its object is
    // inactive or once it is destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;

    // Delayed and repeating calls, cancelled when the component is destroyed (at the Destroy
    // call; refused, id 0, after it).
    uint64_t Invoke(std::function<void()> call, float delay);
    uint64_t InvokeRepeating(std::function<void()> call, float delay, float interval);
    void CancelInvoke();
    void CancelInvoke(uint64_t id);
    bool IsInvoking() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    explicit Component(ComponentKind kind) : kind_(kind) {}
    // Copies the settings, not the identity or the lifecycle state.
    Component(const Component& other) : Object(other), kind_(other.kind_), enabled_(other.enabled_) {}

private:
    friend class GameObject;
    friend class ObjectWorld;
    friend class TypeRegistry;

    GameObject* gameObject_ = nullptr;
    const TypeInfo* typeInfo_ = nullptr;
    ComponentKind kind_ = ComponentKind::Other;
    bool enabled_ = true;
    bool enabledActive_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool onDestroySent_ = false;
    size_t behaviourIndex_ = 0;
    size_t liveIndex_ = static_cast<size_t>(-1); // place in its kind's live list
};

} // namespace engine
