/*
 * Keeps the parent and child links and works out world poses from local ones. No world value is
 * stored: each read walks up through the parents, so it costs more the deeper the object sits. The
 * pose setters and SetParent end in Touch, which stamps the transform from one shared counter and
 * queues it once in a shared list, until TakeChanged hands that list over.
 */
#include "engine/object/Transform.h"

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"

#include <algorithm>

namespace engine {

namespace {
uint64_t gTouchCounter = 0;
std::vector<Transform*> gChanged;

// A rotation seen through a mirroring scale: M R M for the sign matrix M of the scale.
// Swapping the order lets a mirrored parent's scale be applied after the child's rotation,
// so a rotated child of a flipped parent turns the mirrored way.
Quaternion ThroughMirror(Quaternion q, Vector3 scale) {
    // A zero scale counts as positive. For scale (-1, 1, 1), x and w stay and y and z change sign,
    // so a turn of 30 degrees about z becomes -30. Applying it twice with the same scale gives
    // back the original.
    const float sx = scale.x < 0.0f ? -1.0f : 1.0f;
    const float sy = scale.y < 0.0f ? -1.0f : 1.0f;
    const float sz = scale.z < 0.0f ? -1.0f : 1.0f;
    const float det = sx * sy * sz;
    return {det * sx * q.x, det * sy * q.y, det * sz * q.z, q.w};
}
} // namespace

Transform::~Transform() {
    // Fills the gap with the last entry, so removal needs no search and the others keep their
    // places. When this is the last entry, it is written over itself and then popped.
    if (changedIndex_ >= 0) {
        Transform* last = gChanged.back();
        gChanged[static_cast<size_t>(changedIndex_)] = last;
        last->changedIndex_ = changedIndex_;
        gChanged.pop_back();
    }
}

void Transform::Touch() {
    localVersion_ = ++gTouchCounter;
    if (changedIndex_ < 0) {
        changedIndex_ = static_cast<int32_t>(gChanged.size());
        gChanged.push_back(this);
    }
}

void Transform::TakeChanged(std::vector<Transform*>& out) {
    out.clear();
    // The places are cleared so that the next Touch queues the transform again. From here on the
    // destructor no longer removes it from out, so callers must use the list before any of these
    // transforms is destroyed.
    out.swap(gChanged);
    for (Transform* t : out)
        t->changedIndex_ = -1;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped: "a//b" equals "a/b", and an empty path returns this transform.
        if (part.empty())
            continue;
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject()->name() == part && !child->gameObject()->IsDestroyed()) {
                next = child;
                break;
            }
        }
        if (!next)
            return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::FindOrCreateChild(std::string_view name) {
    if (Transform* existing = Find(name))
        return existing;
    return GameObject::CreateChild(std::string(name), this)->transform();
}

// A transform counts as a child of itself; SetParent relies on the walk to refuse a parent from
// its own subtree.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other)
            return true;
    return false;
}

// Afterwards the object is in neither a child list nor the root list, so the caller has to place
// it again.
void Transform::Detach() {
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    } else if (GameObject* go = gameObject(); go && go->scene()) {
        go->scene()->RemoveRoot(go);
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this)))
        return;
    GameObject* go = gameObject();
    // The activity and the world pose must be read before Detach, while the old parent still
    // determines them.
    bool wasActive = go->activeInHierarchy();
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    Detach();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        Scene* target = parent->gameObject()->scene();
        if (target != go->scene())
            GameObject::SetSceneRecursive(go, target);
    } else if (go->scene()) {
        go->scene()->AddRoot(go);
    }

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
        // A world scale of 2 under a parent scale of 4 becomes 0.5. On an axis where the parent's
        // scale is zero, the world value is kept as it is.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    // Needed even when the local values stay, since a new parent moves the object in the world.
    Touch();
    go->ActiveMaybeChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* list = nullptr;
    std::vector<Transform*> roots;
    if (parent_) {
        list = &parent_->children_;
    } else if (Scene* s = gameObject()->scene()) {
        for (GameObject* go : s->rootObjects())
            roots.push_back(go->transform());
        list = &roots;
    }
    if (!list)
        return 0;
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        if (Scene* s = gameObject()->scene()) {
            s->RemoveRoot(gameObject());
            s->AddRoot(gameObject(), index);
        }
        return;
    }
    auto& list = parent_->children_;
    // The index counts places after removal: moving A to 1 in A, B, C gives B, A, C.
    std::erase(list, this);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // Far beyond any list size, so a child is clamped to the end and a root is appended.
    SetSiblingIndex(1 << 30);
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * ThroughMirror(localRotation_, parent_->lossyScale()) : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    if (!parent_) {
        SetLocalRotation(q);
        return;
    }
    // Undoes rotation() in reverse: takes off the parent's rotation, then mirrors back with the
    // same signs.
    Quaternion local = (Quaternion::Inverse(parent_->rotation()) * q).normalized();
    SetLocalRotation(ThroughMirror(local, parent_->lossyScale()));
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then move: with x position 10, scale 2 and no rotation, local x 3 lands
    // at 16.
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 v = Quaternion::Inverse(rotation()) * (world - position());
    Vector3 s = lossyScale();
    // A zero scale flattens its axis, so no local value can be recovered there and 0 is used.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

uint64_t Transform::version() const {
    // The counter only rises, so a change anywhere up the chain exceeds every earlier stamp: own
    // stamp 5 under a parent stamped 7 gives 7.
    uint64_t v = localVersion_;
    for (const Transform* t = parent_; t; t = t->parent_)
        v = std::max(v, t->localVersion_);
    return v;
}

} // namespace engine
