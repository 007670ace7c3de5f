#pragma once

#include "engine/object/Object.h"
#include "engine/routine/RoutineRunner.h"

#include <functional>

namespace engine {

class GameObject;
class Transform;
struct TypeInfo;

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
    // Copies the settings, not the identity or the lifecycle state.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

private:
    friend class GameObject;
    friend class ObjectWorld;
    friend class TypeRegistry;

    GameObject* gameObject_ = nullptr;
    const TypeInfo* typeInfo_ = nullptr;
    bool enabled_ = true;
    bool enabledActive_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool onDestroySent_ = false;
    size_t behaviourIndex_ = 0;
};

} // namespace engine
