#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Component;
class GameObject;

// Everything with an identity: game objects and components. Instance ids are unique for
// the whole run and never reused; a slot and generation back the weak `Ref` handles.
class Object {
public:
    Object();
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    // What this is, without a cast: the engine's frame loops ask this.
    virtual GameObject* AsGameObject() { return nullptr; }
    virtual Component* AsComponent() { return nullptr; }

    // True from Destroy until the object is really freed at the end of the frame.
    bool IsDestroyed() const { return destroyed_; }

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

    // Looks a live object up by its slot; nullptr once it was freed.
    static Object* FromSlot(uint32_t slot, uint32_t generation);
    static int LiveObjectCount();

protected:
    // A copy is a new object: fresh id and slot, same name.
    Object(const Object& other) : Object() { name_ = other.name_; }

    std::string name_;
    bool destroyed_ = false;
    friend class ObjectWorld;

private:
    int instanceId_;
    uint32_t slot_;
    uint32_t generation_;
};

} // namespace engine
