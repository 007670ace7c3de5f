/*
 * Builds game objects and changes their components, layer, active state and transform, telling the
 * owning ObjectWorld where it has to act. Creation goes through a world, so without one it gives
 * nullptr. An object holds its transform as its first component, with transform_ pointing at the
 * same instance. The AddComponent overloads end in Attach, which sets the back pointer and looks
 * up the type before the world hears of the component.
 */
#include "engine/object/GameObject.h"

#include "engine/base/Log.h"
#include "engine/object/Layers.h"
#include "engine/object/ObjectWorld.h"
#include "engine/object/Scene.h"
#include "engine/object/TypeRegistry.h"

namespace engine {

GameObject::GameObject(std::string name) {
    name_ = std::move(name);
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Scene* scene) {
    ObjectWorld* world = scene ? scene->world() : ObjectWorld::Current();
    return world ? world->NewObject(std::move(name), scene) : nullptr;
}

GameObject* GameObject::CreateChild(std::string name, Transform* parent) {
    ObjectWorld* world = parent ? parent->gameObject()->world() : ObjectWorld::Current();
    if (!world)
        return nullptr;
    Scene* scene = parent ? parent->gameObject()->scene() : nullptr;
    bool dormant = parent && parent->gameObject()->dormant();
    GameObject* go = world->NewObject(std::move(name), scene, true);
    if (parent)
        go->transform()->SetParent(parent, false);
    // Activation waits until the parent is set, so the child is already in its place in the
    // hierarchy when it happens. Under a dormant parent it is skipped, and the child is not
    // activated here.
    if (!dormant)
        world->Activate(go);
    return go;
}

void GameObject::SetLayer(int layer) {
    if (layer == layer_)
        return;
    layer_ = layer;
    // The physics world files colliders by layer: marking the pose changed has them filed again.
    if (transform_)
        transform_->Touch();
}

void GameObject::SetLayer(std::string_view layerName) {
    int layer = Layers::NameToLayer(layerName);
    if (layer >= 0)
        SetLayer(layer);
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_)
            return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    // Taken before the flag changes, so that only a real change in the hierarchy is reported:
    // switching an object under an inactive parent gives false both times and sends nothing.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    ActiveMaybeChanged(was);
}

void GameObject::ActiveMaybeChanged(bool wasActiveInHierarchy) {
    if (wasActiveInHierarchy != activeInHierarchy() && !dormant_ && world_)
        world_->ActiveChanged(this, wasActiveInHierarchy);
}

void GameObject::SetSceneRecursive(GameObject* go, Scene* scene) {
    go->scene_ = scene;
    for (Transform* child : go->transform_->children())
        SetSceneRecursive(child->gameObject(), scene);
}

Transform* GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    if (!replacement)
        return transform_;
    Transform* old = transform_;
    Transform* fresh = replacement.get();
    fresh->gameObject_ = this;
    fresh->typeInfo_ = TypeRegistry::Instance().Find(std::type_index(typeid(*fresh)));
    fresh->localPosition_ = old->localPosition_;
    fresh->localRotation_ = old->localRotation_;
    fresh->localScale_ = old->localScale_;
    // The children move over in their order, and each then has its parent pointer turned to the
    // new transform, since the old one is about to be freed.
    fresh->children_ = std::move(old->children_);
    for (Transform* child : fresh->children_)
        child->parent_ = fresh;
    fresh->parent_ = old->parent_;
    // Overwriting the parent's entry in place, rather than removing and adding, keeps the sibling
    // order.
    if (Transform* parent = old->parent_)
        for (Transform*& sibling : parent->children_)
            if (sibling == old)
                sibling = fresh;
    old->parent_ = nullptr;
    transform_ = fresh;
    fresh->Touch();
    // Done last because it frees the old transform, which the steps above still read. Index 0 is
    // where the constructor put the transform.
    components_[0] = std::move(replacement);
    return fresh;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    std::unique_ptr<Component> c = TypeRegistry::Instance().Create(typeName);
    if (!c) {
        Log::Error("Cannot add component \"" + std::string(typeName) + "\" to " + name_ + ": unknown type");
        return nullptr;
    }
    return Attach(std::move(c));
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component)
        return nullptr;
    return Attach(std::move(component));
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    if (!c->typeInfo_)
        c->typeInfo_ = TypeRegistry::Instance().Find(std::type_index(typeid(*c)));
    components_.push_back(std::move(component));
    if (world_)
        world_->ComponentAttached(c);
    return c;
}

} // namespace engine
