/*
 * Creates, clones, wakes, updates and frees the game objects of a world. New components pass
 * through Wake and Enable, which enter them in the behaviour list the frame phases walk and in the
 * per-kind live lists. Destroy only marks and queues; EndOfFramePhase later sends the callbacks,
 * frees the objects and closes the gaps in both lists. Callbacks may destroy or deactivate nearly
 * anything, so loops that call them work on weak refs or on indices that stay put until the frame
 * ends. The phases are meant to run in the order update, late update, end of frame.
 */
#include "engine/object/ObjectWorld.h"

#include "engine/base/Log.h"
#include "engine/base/Precondition.h"
#include "engine/object/TypeRegistry.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {
ObjectWorld* gCurrent = nullptr;
// Marks a component as absent from a list; it serves for both behaviourIndex_ and liveIndex_.
constexpr size_t kNoBehaviour = static_cast<size_t>(-1);

// Ends the routines and delayed calls a component owns.
void StopOwnedWork(const Component* c) {
    // Work is found by instance id, not by pointer. Without a runner there is nothing to stop.
    if (RoutineRunner* runner = RoutineRunner::Current()) {
        runner->StopAllOwnedBy(c->GetInstanceID());
        runner->CancelTimersOwnedBy(c->GetInstanceID());
    }
}
} // namespace

// Worlds stack: with A made first and B second, B is current, and destroying B makes A current
// again. The three built-in scenes get handles 1, 2 and 3.
ObjectWorld::ObjectWorld() : previous_(gCurrent) {
    gCurrent = this;
    persistent_ = CreateScene("DontDestroyOnLoad");
    templates_ = CreateScene("Templates");
    active_ = CreateScene("Untitled");
}

ObjectWorld::~ObjectWorld() {
    Clear();
    if (gCurrent == this)
        gCurrent = previous_;
}

ObjectWorld* ObjectWorld::Current(CodePlace where) {
    Expect(gCurrent != nullptr, "a current object world (none was made)", where);
    return gCurrent;
}

bool ObjectWorld::HasCurrent() {
    return gCurrent != nullptr;
}

// A component has no world of its own and answers through its game object. An object that is
// neither kind gives nullptr.
ObjectWorld* ObjectWorld::Of(Object* object) {
    if (!object)
        return nullptr;
    if (GameObject* go = object->AsGameObject())
        return go->world_;
    Component* c = object->AsComponent();
    return c && c->gameObject_ ? c->gameObject_->world_ : nullptr;
}

// --- scenes -------------------------------------------------------------------------

Scene* ObjectWorld::CreateScene(std::string name) {
    auto scene = std::make_unique<Scene>();
    scene->name_ = std::move(name);
    scene->world_ = this;
    scene->handle_ = nextSceneHandle_++;
    scene->loaded_ = true;
    scenes_.push_back(std::move(scene));
    // The scene sits behind a unique_ptr, so this pointer stays valid when scenes_ grows.
    return scenes_.back().get();
}

// Only marks the objects; the scene stays in scenes_ until EndOfFramePhase finds its root list
// empty. The persistent and template scenes cannot be unloaded, and a second call does nothing.
void ObjectWorld::UnloadScene(Scene* scene) {
    if (!scene || scene == persistent_ || scene == templates_ || scene->unloading_)
        return;
    scene->unloading_ = true;
    scene->loaded_ = false;
    for (GameObject* root : std::vector<GameObject*>(scene->roots_))
        Destroy(root);
    // There is no break, so the newest eligible scene wins: with B and C left, C becomes active.
    // With none left active_ stays null, and NewObject falls back to the persistent scene.
    if (active_ == scene) {
        active_ = nullptr;
        for (auto& s : scenes_)
            if (s.get() != scene && s.get() != persistent_ && s.get() != templates_ && !s->unloading_)
                active_ = s.get();
    }
}

void ObjectWorld::SetActiveScene(Scene* scene) {
    if (scene && scene != templates_ && !scene->unloading_)
        active_ = scene;
}

// The first match in creation order wins when names repeat. The template scene and scenes being
// unloaded are never found.
Scene* ObjectWorld::FindScene(std::string_view name) const {
    for (const auto& s : scenes_)
        if (s->name_ == name && !s->unloading_ && s.get() != templates_)
            return s.get();
    return nullptr;
}

std::vector<Scene*> ObjectWorld::scenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_)
        if (s.get() != templates_ && !s->unloading_)
            out.push_back(s.get());
    return out;
}

void ObjectWorld::DontDestroyOnLoad(GameObject* go) {
    if (!go)
        return;
    // Only a root can change scene, so the whole tree that holds the object moves.
    MoveToScene(go->transform()->root()->gameObject(), persistent_);
}

// Does nothing for an object with a parent, since a child has to stay in the scene of its root.
void ObjectWorld::MoveToScene(GameObject* go, Scene* scene) {
    if (!go || !scene || go->transform()->parent() || go->scene() == scene)
        return;
    // The old scene must drop the root before scene_ is overwritten, as that pointer is what leads
    // to it.
    if (go->scene_)
        go->scene_->RemoveRoot(go);
    GameObject::SetSceneRecursive(go, scene);
    scene->AddRoot(go);
}

// --- objects ------------------------------------------------------------------------

GameObject* ObjectWorld::NewObject(std::string name, Scene* scene, bool dormant) {
    if (!scene)
        scene = active_ ? active_ : persistent_;
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    go->world_ = this;
    go->dormant_ = dormant;
    go->scene_ = scene;
    go->worldIndex_ = objects_.size();
    scene->AddRoot(go.get());
    objects_.push_back(std::move(go));
    return objects_.back().get();
}

// Appends a parent before its children, depth first. Wake, disable and destroy callbacks follow
// this order.
void ObjectWorld::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) const {
    out.push_back(go);
    for (Transform* child : go->transform_->children())
        CollectSubtree(child->gameObject(), out);
}

void ObjectWorld::Activate(GameObject* root) {
    std::vector<GameObject*> tree;
    CollectSubtree(root, tree);
    // The whole tree stops being dormant before the first callback, because ComponentAttached and
    // ActiveChanged skip dormant objects. A component added during an Awake is then woken through
    // ComponentAttached.
    for (GameObject* go : tree)
        go->dormant_ = false;
    std::vector<Ref<GameObject>> refs(tree.begin(), tree.end());
    for (auto& ref : refs) {
        GameObject* go = ref.Get();
        if (!go || !go->activeInHierarchy())
            continue;
        // Components are gathered as weak refs because an Awake may remove others. In the
        // conditions below the ref has to be tested first: the game object owns its components, so
        // a live component proves that go can still be read.
        std::vector<Ref<Component>> comps;
        for (auto& c : go->components_)
            comps.emplace_back(c.get());
        // An Awake may deactivate its own object; the rest then wake when it is activated.
        for (auto& c : comps)
            if (Component* comp = c.Get(); comp && go->activeInHierarchy())
                Wake(comp);
        for (auto& c : comps)
            if (Component* comp = c.Get(); comp && comp->enabled_ && go->activeInHierarchy())
                Enable(comp);
    }
}

// Runs Awake at most once. The flag is set before the call, so an Awake that leads back here does
// not run again. Transforms are woken too but stay out of behaviours_, and so get no Start or
// Update.
void ObjectWorld::Wake(Component* c) {
    if (c->awoken_)
        return;
    c->awoken_ = true;
    if (c->kind_ != ComponentKind::Transform) {
        c->behaviourIndex_ = behaviours_.size();
        behaviours_.push_back(c);
    } else {
        c->behaviourIndex_ = kNoBehaviour;
    }
    c->Awake();
}

// Enters the enabled and active state once, and only after Awake. The component is listed first,
// so its OnEnable already finds it in Live.
void ObjectWorld::Enable(Component* c) {
    if (c->enabledActive_ || !c->awoken_)
        return;
    c->enabledActive_ = true;
    List(c);
    c->OnEnable();
}

// Ends the component's routines but, unlike StopOwnedWork, does not cancel its delayed calls. The
// early return keeps OnDisable paired with an earlier OnEnable.
void ObjectWorld::Disable(Component* c) {
    if (!c->enabledActive_)
        return;
    c->enabledActive_ = false;
    Unlist(c);
    if (RoutineRunner* runner = RoutineRunner::Current())
        runner->StopAllOwnedBy(c->GetInstanceID());
    c->OnDisable();
}

// Appends to the list of the component's kind and keeps three records in step: its own index, the
// count per kind and the count on its game object. Kinds that are not listed, and components
// already in, are ignored.
void ObjectWorld::List(Component* c) {
    int kind = ListedKindIndex(c->kind_);
    if (kind < 0 || c->liveIndex_ != kNoBehaviour)
        return;
    c->liveIndex_ = live_[kind].size();
    live_[kind].emplace_back(c);
    ++liveCounts_[kind];
    ++c->gameObject_->liveListed_;
}

void ObjectWorld::Unlist(Component* c) {
    int kind = ListedKindIndex(c->kind_);
    if (kind < 0 || c->liveIndex_ == kNoBehaviour)
        return;
    // The entry is emptied, not erased, so the liveIndex_ of the others stays right until
    // EndOfFramePhase closes the gap.
    live_[kind][c->liveIndex_].Reset();
    c->liveIndex_ = kNoBehaviour;
    --liveCounts_[kind];
    --c->gameObject_->liveListed_;
}

// Returns a snapshot without the gaps. The pointers are raw, so a caller that runs callbacks while
// walking them has to allow for freed components.
std::vector<Component*> ObjectWorld::Live(ComponentKind kind) const {
    std::vector<Component*> out;
    int index = ListedKindIndex(kind);
    if (!Expect(index >= 0, "a listed component kind"))
        return out;
    out.reserve(static_cast<size_t>(liveCounts_[index]));
    for (const Ref<Component>& ref : live_[index])
        if (Component* c = ref.Get())
            out.push_back(c);
    return out;
}

int ObjectWorld::liveCount(ComponentKind kind) const {
    int index = ListedKindIndex(kind);
    return Expect(index >= 0, "a listed component kind") ? liveCounts_[index] : 0;
}

// On a dormant or inactive object nothing happens yet; Activate or ActiveChanged wakes the
// component later. A disabled component on an active object still gets its Awake, only not
// OnEnable.
void ObjectWorld::ComponentAttached(Component* c) {
    GameObject* go = c->gameObject_;
    if (go->dormant_ || !go->activeInHierarchy())
        return;
    // Awake may destroy the component, so it is checked before enabled_ is read.
    Ref<Component> ref(c);
    Wake(c);
    if (ref && c->enabled_ && go->activeInHierarchy())
        Enable(c);
}

void ObjectWorld::ComponentEnabledChanged(Component* c) {
    GameObject* go = c->gameObject_;
    if (go->dormant_ || !go->activeInHierarchy())
        return;
    if (c->enabled_) {
        Wake(c);
        Enable(c);
    } else {
        Disable(c);
    }
}

// Must be called after the active flag has changed, since the new state is read from root. Each
// component is woken and enabled before the next one, whereas Activate wakes all components of an
// object before it enables any.
void ObjectWorld::ActiveChanged(GameObject* root, bool /*wasActiveInHierarchy*/) {
    std::vector<GameObject*> tree;
    CollectSubtree(root, tree);
    std::vector<Ref<GameObject>> refs(tree.begin(), tree.end());
    const bool activating = root->activeInHierarchy();
    for (auto& ref : refs) {
        GameObject* go = ref.Get();
        // Leaves out a child that is switched off itself under a parent being activated. It also
        // stops this pass from going on when a callback has switched the tree back.
        if (!go || go->dormant_ || go->activeInHierarchy() != activating)
            continue;
        std::vector<Ref<Component>> comps;
        for (auto& c : go->components_)
            comps.emplace_back(c.get());
        for (auto& cref : comps) {
            Component* c = cref.Get();
            if (!c || go->activeInHierarchy() != activating)
                continue;
            if (activating) {
                Wake(c);
                if (cref && c->enabled_ && go->activeInHierarchy())
                    Enable(c);
            } else {
                Disable(c);
            }
        }
    }
}

// Unlists the tree's components but leaves enabledActive_ set, so the later Disable still sends
// OnDisable. The frame phases skip them by destroyed_ until then.
void ObjectWorld::MarkDestroyed(GameObject* go) {
    std::vector<GameObject*> tree;
    CollectSubtree(go, tree);
    std::vector<Ref<Component>> comps;
    for (GameObject* o : tree) {
        o->destroyed_ = true;
        for (auto& c : o->components_) {
            c->destroyed_ = true;
            Unlist(c.get());
            comps.emplace_back(c.get());
        }
    }
    // A destroyed component is dead to game logic: no more Updates, routines or invokes.
    for (auto& ref : comps)
        if (Component* c = ref.Get())
            StopOwnedWork(c);
}

void ObjectWorld::Destroy(Object* object, float delay) {
    if (!object || object->destroyed_)
        return;
    // The object is not marked while the delay runs, so it keeps updating. When the timer fires,
    // the ref is empty if the object was freed meanwhile, and an object already marked is ignored
    // by the second call.
    if (delay > 0.0f) {
        // Not bound to this world: the runner may outlive it.
        Ref<Object> ref(object);
        RoutineRunner* runner = RoutineRunner::Current();
        if (!Expect(runner != nullptr, "a routine runner (an engine) for a delayed destroy"))
            return;
        runner->AddTimer(0, delay, -1.0f, [ref] {
            if (Object* o = ref.Get())
                if (ObjectWorld* world = ObjectWorld::Of(o))
                    world->Destroy(o);
        });
        return;
    }
    Component* c = object->AsComponent();
    if (GameObject* go = object->AsGameObject()) {
        MarkDestroyed(go);
    } else if (!Expect(!c || c->kind_ != ComponentKind::Transform,
                       "not a transform (destroy its game object instead)")) {
        return;
    } else {
        object->destroyed_ = true;
        if (c) {
            Unlist(c);
            StopOwnedWork(c);
        }
    }
    // Queued as a weak ref, since DestroyImmediate may free the object before the queue is worked
    // through.
    destroyQueue_.emplace_back(object);
}

// Does not look at destroyed_, so it can also free an object that already waits in the queue.
// Transforms are ignored, as they live and die with their game object.
void ObjectWorld::DestroyImmediate(Object* object) {
    if (!object)
        return;
    if (GameObject* go = object->AsGameObject()) {
        MarkDestroyed(go);
        DestroyObjectNow(go);
    } else if (Component* c = object->AsComponent(); c && c->kind_ != ComponentKind::Transform) {
        c->destroyed_ = true;
        StopOwnedWork(c);
        DestroyComponentNow(c);
    }
}

// Works in passes over the whole tree: every OnDisable comes before the first OnDestroy, and every
// OnDestroy before anything is freed here. A callback can thus still reach the other objects of
// the tree.
void ObjectWorld::DestroyObjectNow(GameObject* go) {
    Ref<GameObject> root(go);
    std::vector<GameObject*> tree;
    CollectSubtree(go, tree);
    std::vector<Ref<Component>> comps;
    for (GameObject* o : tree)
        for (auto& c : o->components_)
            comps.emplace_back(c.get());
    for (auto& ref : comps)
        if (Component* c = ref.Get())
            Disable(c);
    for (auto& ref : comps) {
        Component* c = ref.Get();
        // A component that never woke gets no OnDestroy. The flag is set before the call, so a
        // callback that destroys the same object again does not cause a second one.
        if (c && c->awoken_ && !c->onDestroySent_) {
            c->onDestroySent_ = true;
            c->OnDestroy();
        }
    }
    // What they own ends while they are still whole, not in the base destructor.
    for (auto& ref : comps)
        if (Component* c = ref.Get())
            StopOwnedWork(c);
    // A callback may have freed the root itself, and then go must not be touched.
    if (!root)
        return;
    go->transform_->Detach();
    FreeObject(go);
}

void ObjectWorld::DestroyComponentNow(Component* c) {
    Ref<Component> ref(c);
    Disable(c);
    if (ref && c->awoken_ && !c->onDestroySent_) {
        c->onDestroySent_ = true;
        c->OnDestroy();
    }
    if (!ref)
        return;
    StopOwnedWork(c);
    Unlist(c);
    // The slot is nulled before the component is freed, so that the frame phases skip it.
    // behaviourIndex_ is set only by Wake, hence the test of awoken_ first.
    if (c->awoken_ && c->behaviourIndex_ != kNoBehaviour)
        behaviours_[c->behaviourIndex_] = nullptr;
    auto& list = c->gameObject_->components_;
    std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
}

// Sends no lifecycle callbacks; those belong to DestroyObjectNow. Children go first, over a copy
// of the list, so changes to the original cannot upset the loop.
void ObjectWorld::FreeObject(GameObject* go) {
    std::vector<Transform*> children = go->transform_->children();
    for (Transform* child : children)
        FreeObject(child->gameObject());
    for (auto& c : go->components_) {
        Unlist(c.get());
        if (c->awoken_ && c->behaviourIndex_ != kNoBehaviour)
            behaviours_[c->behaviourIndex_] = nullptr;
    }
    // Children still have their parent here, so only the detached top of the tree is taken off the
    // scene's roots.
    if (go->scene_ && !go->transform_->parent())
        go->scene_->RemoveRoot(go);
    // Read only after the children are gone, because freeing them may have moved this object. The
    // last object fills the gap: with five objects and index 1, the one at 4 moves to 1 and its
    // worldIndex_ becomes 1.
    size_t index = go->worldIndex_;
    if (index != objects_.size() - 1) {
        std::swap(objects_[index], objects_.back());
        objects_[index]->worldIndex_ = index;
    }
    objects_.pop_back();
}

// Builds the copy dormant, so no callback runs on a half-made tree, and records each source and
// copy pair in map for Instantiate to redirect references. Destroyed components and children are
// left out.
GameObject* ObjectWorld::CloneTree(const GameObject& source, Transform* parent, Scene* scene,
                                   std::vector<std::pair<const Object*, Object*>>& map) {
    GameObject* go = NewObject(source.name_, scene, true);
    if (typeid(*source.transform_) != typeid(Transform)) {
        // A derived transform (the UI's) is copied as its own kind.
        const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(typeid(*source.transform_)));
        if (info && info->clone) {
            std::unique_ptr<Component> copy = info->clone(*source.transform_);
            go->ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(copy.release())));
        }
    }
    go->tag_ = source.tag_;
    go->layer_ = source.layer_;
    go->activeSelf_ = source.activeSelf_;
    if (parent)
        go->transform_->SetParent(parent, false);
    Transform* st = source.transform_;
    // The local pose is written after parenting, so the copy ends with the source's local values.
    go->transform_->localPosition_ = st->localPosition_;
    go->transform_->localRotation_ = st->localRotation_;
    go->transform_->localScale_ = st->localScale_;
    map.emplace_back(&source, go);
    map.emplace_back(st, go->transform_);
    // Index 0 is the transform, which the steps above have already copied.
    for (size_t i = 1; i < source.components_.size(); ++i) {
        const Component& c = *source.components_[i];
        if (c.destroyed_)
            continue;
        const TypeInfo* info = c.typeInfo_ ? c.typeInfo_ : TypeRegistry::Instance().Find(std::type_index(typeid(c)));
        if (!info || !info->clone) {
            Log::Error("Cannot copy component " + c.TypeName() + " of " + source.name_ +
                       ": its type is not registered as copyable");
            continue;
        }
        std::unique_ptr<Component> copy = info->clone(c);
        copy->typeInfo_ = info;
        Component* added = go->Attach(std::move(copy));
        map.emplace_back(&c, added);
    }
    for (Transform* child : st->children())
        if (!child->gameObject()->destroyed_)
            CloneTree(*child->gameObject(), go->transform_, scene, map);
    return go;
}

GameObject* ObjectWorld::Instantiate(const GameObject& original, Transform* parent, std::optional<Vector3> position,
                                     std::optional<Quaternion> rotation, bool worldPositionStays) {
    Scene* scene = parent ? parent->gameObject()->scene_ : active_;
    if (scene == templates_ && !parent)
        scene = active_;
    std::vector<std::pair<const Object*, Object*>> pairs;
    // The tree is built without a parent; Instantiate attaches it once all references are
    // redirected.
    GameObject* copy = CloneTree(original, nullptr, scene, pairs);
    copy->name_ = original.name_ + kCloneSuffix;

    std::unordered_map<const Object*, Object*> map(pairs.begin(), pairs.end());
    // A reference into the copied tree is swapped for its copy, and one to anything outside stays
    // as it is. A copied component that pointed at its own child points at the new child, but
    // still at the same outside object.
    RefRemap remap = [&map](Object* o) -> Object* {
        auto it = map.find(o);
        return it == map.end() ? o : it->second;
    };
    for (auto& [src, dst] : pairs) {
        Component* c = dst->AsComponent();
        if (!c || !c->typeInfo_)
            continue;
        for (const FieldInfo& f : c->typeInfo_->fields)
            if (f.remap)
                f.remap(*c, remap);
    }

    if (parent)
        copy->transform_->SetParent(parent, worldPositionStays);
    // Set after parenting, so joining the parent cannot change a position or rotation the caller
    // asked for.
    if (position)
        copy->transform_->SetPosition(*position);
    if (rotation)
        copy->transform_->SetRotation(*rotation);
    // Comes last, so Awake already sees the final pose and references. Under a dormant parent the
    // copy stays dormant until that tree is activated.
    if (!parent || !parent->gameObject()->dormant_)
        Activate(copy);
    return copy;
}

// --- the frame ----------------------------------------------------------------------

void ObjectWorld::UpdatePhase() {
    // Every component new to this frame gets Start before any Update runs; those woken
    // during this phase wait for the next frame.
    const size_t count = behaviours_.size();
    // Walks by index because a callback may wake components and make the vector reallocate. Slots
    // are nulled but not removed during the frame, so an index keeps meaning the same component.
    for (size_t i = 0; i < count; ++i) {
        Component* c = behaviours_[i];
        if (c && !c->started_ && c->enabledActive_ && !c->destroyed_) {
            c->started_ = true;
            c->Start();
        }
    }
    for (size_t i = 0; i < count; ++i) {
        Component* c = behaviours_[i];
        if (!c || !c->enabledActive_ || c->destroyed_)
            continue;
        if (!c->started_) { // enabled after the Start pass went by it
            c->started_ = true;
            c->Start();
            // Start may have freed the component, which nulls its slot, so the pointer is read
            // again.
            c = behaviours_[i];
            if (!c || !c->enabledActive_ || c->destroyed_)
                continue;
        }
        c->Update();
    }
}

void ObjectWorld::LateUpdatePhase() {
    // This count takes in components woken during UpdatePhase, but started_ keeps them out until
    // they have had their Start.
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = behaviours_[i];
        if (c && c->started_ && c->enabledActive_ && !c->destroyed_)
            c->LateUpdate();
    }
}

void ObjectWorld::EndOfFramePhase() {
    // Destroy callbacks may destroy more; keep going until nothing is left.
    while (!destroyQueue_.empty()) {
        // The queue is moved out first, so what callbacks destroy lands in a fresh queue and is
        // handled by the next turn of the outer loop.
        std::vector<Ref<Object>> queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue) {
            Object* o = ref.Get();
            if (!o)
                continue;
            if (GameObject* go = o->AsGameObject())
                DestroyObjectNow(go);
            else if (Component* c = o->AsComponent())
                DestroyComponentNow(c);
        }
    }
    // Runs after the destroys, as only they empty the root lists. The active scene is kept even
    // when it is empty.
    std::erase_if(scenes_, [this](const std::unique_ptr<Scene>& s) {
        return s->unloading_ && s->roots_.empty() && s.get() != active_;
    });
    // The nulls can go now that no phase is walking the list, but every later index shifts and has
    // to be written again.
    if (std::find(behaviours_.begin(), behaviours_.end(), nullptr) != behaviours_.end()) {
        std::erase(behaviours_, nullptr);
        for (size_t i = 0; i < behaviours_.size(); ++i)
            behaviours_[i]->behaviourIndex_ = i;
    }
    // Close the gaps left this frame, keeping the order of those that stay.
    for (int kind = 0; kind < kListedKindCount; ++kind) {
        std::vector<Ref<Component>>& list = live_[kind];
        // Equal numbers mean no gaps. A list holding A, a gap and C has count 2 and size 3; C
        // moves from index 2 to 1 and the size becomes 2.
        if (static_cast<size_t>(liveCounts_[kind]) == list.size())
            continue;
        size_t kept = 0;
        for (const Ref<Component>& ref : list) {
            if (Component* c = ref.Get()) {
                c->liveIndex_ = kept;
                list[kept++] = ref;
            }
        }
        list.resize(kept);
    }
}

// Reaches awake components, disabled ones included, as long as their game object is active.
void ObjectWorld::SendApplicationPause(bool paused) {
    std::vector<Ref<Component>> targets(behaviours_.begin(), behaviours_.end());
    for (auto& ref : targets)
        if (Component* c = ref.Get(); c && !c->destroyed_ && c->gameObject_->activeInHierarchy())
            c->OnApplicationPause(paused);
}

// Unlike the pause message, this one also goes to components on inactive objects.
void ObjectWorld::SendApplicationQuit() {
    std::vector<Ref<Component>> targets(behaviours_.begin(), behaviours_.end());
    for (auto& ref : targets)
        if (Component* c = ref.Get(); c && !c->destroyed_)
            c->OnApplicationQuit();
}

void ObjectWorld::Clear() {
    if (clearing_)
        return;
    // Stops a callback that calls Clear from starting a second pass.
    clearing_ = true;
    for (auto& s : scenes_) {
        if (s.get() == templates_)
            continue;
        for (GameObject* root : std::vector<GameObject*>(s->roots_))
            if (Ref<GameObject> ref(root); ref) {
                MarkDestroyed(root);
                DestroyObjectNow(root);
            }
    }
    destroyQueue_.clear();
    // Frees what is left, template trees above all. This has to precede the clearing below,
    // because FreeObject still uses behaviours_, the live lists and the scenes.
    while (!objects_.empty()) {
        GameObject* go = objects_.back().get();
        go->transform_->Detach();
        FreeObject(go);
    }
    behaviours_.clear();
    for (auto& list : live_)
        list.clear();
    liveCounts_.fill(0);
    scenes_.clear();
    active_ = persistent_ = templates_ = nullptr;
    clearing_ = false;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    return original.world()->Instantiate(original, parent);
}

GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    return original.world()->Instantiate(original, parent, position, rotation, true);
}

// A null object is ignored quietly, while one without a world, such as an unattached component,
// fails the precondition.
void Destroy(Object* object, float delay) {
    if (!object)
        return;
    if (ObjectWorld* world = ObjectWorld::Of(object); Expect(world != nullptr, "an object that belongs to a world"))
        world->Destroy(object, delay);
}

void DestroyImmediate(Object* object) {
    if (!object)
        return;
    if (ObjectWorld* world = ObjectWorld::Of(object); Expect(world != nullptr, "an object that belongs to a world"))
        world->DestroyImmediate(object);
}

void DontDestroyOnLoad(GameObject* go) {
    if (go)
        go->world()->DontDestroyOnLoad(go);
}

} // namespace engine
