/*
 * Turns anchors, pivot, size and offset into a transform's local position, and reads outside moves
 * back into the offset. Sizes are worked out on demand by climbing the parents, so rect() does not
 * depend on placement, whereas positions are stored and need refreshing. Setters go through
 * Change, which takes up an outside move, applies the new value and re-places the subtree; world
 * and screen queries place the chain of parents first. placed_ and placedAt_ tell an outside move
 * from the transform's own.
 */
#include "engine/ui/RectTransform.h"

#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/render/Camera.h"

#include <vector>

namespace engine {

RectTransform::~RectTransform() = default;

// Null gives null, and an object that already has a rect transform gets it back unchanged, so a
// repeated call does nothing.
RectTransform* RectTransform::Ensure(GameObject* go) {
    if (!go)
        return nullptr;
    if (auto* rt = dynamic_cast<RectTransform*>(go->transform()))
        return rt;
    auto* rt = go->ReplaceTransform<RectTransform>();
    // Stays where the plain transform had it.
    Rect parent;
    bool hasParent = rt->ParentRect(parent);
    Vector2 local = rt->localPosition().xy();
    // Solves local = anchor point + offset for the offset: local x 30 with the anchor point at x
    // 10 stores 20. Setting placedAt_ too keeps the next Follow from taking this position for a
    // move.
    rt->anchoredPosition_ = local - rt->AnchorPoint(hasParent ? &parent : nullptr);
    rt->placedAt_ = local;
    rt->placed_ = true;
    return rt;
}

// Without a parent the object goes into the current world with no scene; a null result means there
// was no world. Under a dormant parent the child is left dormant as well.
RectTransform* RectTransform::CreateChild(std::string name, Transform* parent) {
    ObjectWorld* world = parent ? parent->gameObject()->world() : ObjectWorld::Current();
    if (!world)
        return nullptr;
    Scene* scene = parent ? parent->gameObject()->scene() : nullptr;
    bool dormant = parent && parent->gameObject()->dormant();
    // Built dormant so the rect transform is in place before anything wakes.
    GameObject* go = world->NewObject(std::move(name), scene, true);
    auto* rt = go->ReplaceTransform<RectTransform>();
    if (parent)
        rt->SetParent(parent, false);
    rt->ForceUpdateRectTransforms();
    if (!dormant)
        world->Activate(go);
    return rt;
}

// Climbs recursively, since the parent's rect() asks for its own parent's rect. out is left
// untouched on false.
bool RectTransform::ParentRect(Rect& out) const {
    auto* p = dynamic_cast<const RectTransform*>(parent());
    if (!p)
        return false;
    out = p->rect();
    return true;
}

Rect RectTransform::RectIn(const Rect* parent) const {
    Vector2 size = sizeDelta_;
    // Anchors 0 to 1 in a parent 200 wide with sizeDelta -20 give a width of 180, and pivot 0.5
    // then puts the left edge at -90.
    if (parent)
        size += Vector2::Scale(anchorMax_ - anchorMin_, parent->size());
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorPoint(const Rect* parent) const {
    if (!parent)
        return {};
    // With a parent rect from x -100, 200 wide, anchors 0 to 1 and pivot 0.25, a is 0.25 and the
    // point lies at x -50.
    Vector2 a = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return parent->position() + Vector2::Scale(a, parent->size());
}

Rect RectTransform::rect() const {
    Rect parent;
    bool has = ParentRect(parent);
    return RectIn(has ? &parent : nullptr);
}

// Const because plain reads such as anchoredPosition() need it; the fields it writes are mutable.
// Before the first placement a differing local position is no move, so the stored offset wins,
// except for a root whose offset is zero.
void RectTransform::Follow(const Rect* parent) const {
    Vector2 local = localPosition().xy();
    if (!placed_) {
        // A root rect without an anchoredPosition of its own keeps the position its file gave it.
        if (!parent && anchoredPosition_ == Vector2::zero())
            anchoredPosition_ = local;
        return;
    }
    if (local != placedAt_) {
        anchoredPosition_ = local - AnchorPoint(parent);
        placedAt_ = local;
    }
}

void RectTransform::PlaceSelf(const Rect* parent) {
    // Has to come before the new position is worked out, or an outside move would be overwritten
    // instead of kept.
    Follow(parent);
    Vector3 local = localPosition();
    Vector2 want = AnchorPoint(parent) + anchoredPosition_;
    placed_ = true;
    placedAt_ = want;
    if (want != local.xy())
        SetLocalPosition({want.x, want.y, local.z});
}

// Hands its own rect down so that the children need not climb for it. The descent stops at a plain
// transform: rects beneath one are not reached from here.
void RectTransform::PlaceTree(const Rect* parent) {
    PlaceSelf(parent);
    Rect mine = RectIn(parent);
    for (Transform* child : children())
        if (auto* rt = dynamic_cast<RectTransform*>(child))
            rt->PlaceTree(&mine);
}

void RectTransform::ForceUpdateRectTransforms() {
    Rect parent;
    bool has = ParentRect(parent);
    PlaceTree(has ? &parent : nullptr);
}

// Settles any outside move under the old values before the change runs. Otherwise the Follow
// inside PlaceTree would still see that move and recompute anchoredPosition_ from it, losing a
// value just set or measuring it against the new anchors.
template <typename F> void RectTransform::Change(F&& change) {
    Rect parent;
    bool has = ParentRect(parent);
    if (placed_)
        Follow(has ? &parent : nullptr);
    else
        PlaceSelf(has ? &parent : nullptr);
    change();
    PlaceTree(has ? &parent : nullptr);
}

// The chain ends at the first parent that is no rect transform. Siblings and children are not
// placed.
void RectTransform::PlaceChain() const {
    std::vector<RectTransform*> chain;
    for (auto* t = const_cast<RectTransform*>(this); t; t = dynamic_cast<RectTransform*>(t->parent()))
        chain.push_back(t);
    // Lazy placement: a query made before the canvas's pass still sees the rect where it belongs.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        Rect parent;
        bool has = (*it)->ParentRect(parent);
        (*it)->PlaceSelf(has ? &parent : nullptr);
    }
}

void RectTransform::Awake() {
    ForceUpdateRectTransforms();
}

Vector2 RectTransform::anchoredPosition() const {
    Rect parent;
    bool has = ParentRect(parent);
    Follow(has ? &parent : nullptr);
    return anchoredPosition_;
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Change([&] { anchorMin_ = v; });
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Change([&] { anchorMax_ = v; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Change([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(Vector2 v) {
    Change([&] { pivot_ = v; });
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Change([&] { anchoredPosition_ = v; });
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Change([&] { sizeDelta_ = v; });
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

// Moves the lower-left corner and holds the upper-right. With sizeDelta 100, pivot 0.5 and
// anchoredPosition 0, going from -50 to -30 is a shift of 20: sizeDelta becomes 80 and
// anchoredPosition 10, so offsetMax stays 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    Change([&] {
        Vector2 shift = v - (anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_));
        sizeDelta_ -= shift;
        anchoredPosition_ += Vector2::Scale(shift, Vector2::one() - pivot_);
    });
}

// The mirror case: the size grows by the shift, and the position moves by the pivot's share of it,
// which holds offsetMin still.
void RectTransform::SetOffsetMax(Vector2 v) {
    Change([&] {
        Vector2 shift = v - (anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_));
        sizeDelta_ += shift;
        anchoredPosition_ += Vector2::Scale(shift, pivot_);
    });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect parent;
    bool has = ParentRect(parent);
    Vector2 parentSize = has ? parent.size() : Vector2::zero();
    Change([&] {
        // Takes the anchors' span off the wanted size: 200 wanted in a parent 300 wide with
        // anchors 0 to 1 stores -100.
        if (axis == Axis::Horizontal)
            sizeDelta_.x = size - (anchorMax_.x - anchorMin_.x) * parentSize.x;
        else
            sizeDelta_.y = size - (anchorMax_.y - anchorMin_.y) * parentSize.y;
    });
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0.0f};
    corners[1] = {r.xMin(), r.yMax(), 0.0f};
    corners[2] = {r.xMax(), r.yMax(), 0.0f};
    corners[3] = {r.xMax(), r.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    PlaceChain();
    GetLocalCorners(corners);
    for (int i = 0; i < 4; ++i)
        corners[i] = TransformPoint(corners[i]);
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, const Camera* cam, Vector2& local) const {
    PlaceChain();
    Vector3 world{screenPoint.x, screenPoint.y, position().z};
    if (cam) {
        Vector3 w = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
        world = {w.x, w.y, position().z};
    }
    // A scale of zero on x or y cannot be inverted, so there is no local point; local is then left
    // as it was.
    Vector3 s = lossyScale();
    if (s.x == 0.0f || s.y == 0.0f)
        return false;
    local = InverseTransformPoint(world).xy();
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint, const Camera* cam) const {
    Vector2 local;
    if (!ScreenPointToLocalPoint(screenPoint, cam, local))
        return false;
    Rect r = rect();
    // All four edges count as inside, so two rects that touch both contain a point on the shared
    // edge.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

} // namespace engine
