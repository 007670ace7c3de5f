/*
 * Runs the fixed time step and answers point, shape and ray queries about the registered
 * colliders. Registration and field changes only queue a collider. Before a query reads the trees
 * it calls Sync, which also queues colliders under moved transforms, refreshes the queued shapes
 * and files their boxes in Box2D trees split by layer. The query then walks the trees its mask
 * admits, tests the candidates exactly, sorts the matches and cuts them to max. The queries share
 * found_ and hits_ as scratch lists.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {

namespace {

PhysicsWorld* gCurrent = nullptr;
// shapeRevision_ counts up from 0, so this value does not match it and forces SyncProxy to file
// the collider afresh.
constexpr uint64_t kProxyStale = ~uint64_t{0};

// Adapter for Box2D, which calls QueryCallback by name and stops when it returns false. The user
// data is the collider pointer that SyncProxy passed to CreateProxy.
template <typename F> struct TreeQuery {
    const b2DynamicTree& tree;
    F& visit;
    bool QueryCallback(int32 proxyId) {
        visit(static_cast<Collider2D*>(tree.GetUserData(proxyId)));
        return true;
    }
};

template <typename F> struct TreeRayCast {
    const b2DynamicTree& tree;
    F& visit;
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        visit(static_cast<Collider2D*>(tree.GetUserData(proxyId)));
        return input.maxFraction; // keep going: every hit is wanted
    }
};

template <typename F> void QueryTree(const b2DynamicTree& tree, const b2AABB& box, F&& visit) {
    TreeQuery<F> query{tree, visit};
    tree.Query(&query, box);
}

// The layer was settled by the tree a collider is filed in; what is left is the trigger rule.
bool Accepts(const ContactFilter2D& filter, const Collider2D& c) {
    return filter.useTriggers || !c.isTrigger;
}

// How far along the ray it leaves the box; false when it never meets it.
bool ExitDistance(b2Vec2 origin, b2Vec2 dir, const b2AABB& box, double& exit) {
    // Starting at 0 rules out boxes behind the origin. From (0, 0) along (1, 0), a box with x from
    // 2 to 5 across the ray gives exit 5, while one from -5 to -2 gives exit -2, which is below
    // enter, so the result is false.
    double enter = 0.0;
    exit = std::numeric_limits<double>::infinity();
    const std::array<double, 2> o{origin.x, origin.y}, d{dir.x, dir.y};
    const std::array<double, 2> lo{box.lowerBound.x, box.lowerBound.y}, hi{box.upperBound.x, box.upperBound.y};
    for (size_t axis = 0; axis < 2; ++axis) {
        // A ray parallel to this axis never crosses its two sides, so it must already lie between
        // them. Dividing here could give 0/0 when the origin is on a side.
        if (d[axis] == 0.0) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis])
                return false;
            continue;
        }
        double t1 = (lo[axis] - o[axis]) / d[axis], t2 = (hi[axis] - o[axis]) / d[axis];
        // A negative direction meets the upper side first, so the two distances are put in order.
        if (t1 > t2)
            std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
        if (enter > exit)
            return false;
    }
    return true;
}

} // namespace

// The newest world becomes current and remembers the one before it. The destructor goes back to
// that pointer, so worlds must be destroyed in the reverse order of their creation.
PhysicsWorld::PhysicsWorld() : previous_(gCurrent) {
    gCurrent = this;
}

PhysicsWorld::~PhysicsWorld() {
    // Colliders may outlive the world (the object world is often torn down later).
    for (Collider2D* c : colliders_) {
        // With world_ null, a collider's later Unregister or field change no longer reaches this
        // world. The proxies need no separate removal, as the trees go with the world.
        c->world_ = nullptr;
        c->proxyId_ = b2_nullNode;
        c->proxyTree_ = -1;
        c->dirtyIndex_ = -1;
    }
    colliders_.clear();
    dirty_.clear();
    if (gCurrent == this)
        gCurrent = previous_;
}

PhysicsWorld* PhysicsWorld::Current() {
    return gCurrent;
}

bool PhysicsWorld::HasCurrent() {
    return gCurrent != nullptr;
}

// --- the fixed step -------------------------------------------------------------------

int PhysicsWorld::Advance(double frameDt) {
    const double step = fixedDeltaTime;
    if (!(step > 0.0) || !(frameDt > 0.0))
        return 0;
    // The cap keeps a long frame from causing a burst of steps, and is never below one step. With
    // a step of 0.02 and a maximum of 0.1, a frame of 0.25 adds 0.1 and runs five steps.
    accumulator_ += std::min(frameDt, std::max(double(maximumDeltaTime), step));
    // The step is a float setting and frame times are doubles: a step short only by rounding counts.
    const double slack = step * 1e-6;
    int steps = 0;
    while (accumulator_ + slack >= step) {
        // The slack can leave this very slightly negative; the remainder is carried over, so the
        // next frame makes up for it.
        accumulator_ -= step;
        ++steps;
        fixedStep_.Raise(static_cast<float>(step));
    }
    return steps;
}

EventToken PhysicsWorld::AddFixedStepListener(const Component* owner, std::function<void(float)> listener) {
    return owner ? fixedStep_.Add(owner, std::move(listener)) : fixedStep_.Add(std::move(listener));
}

void PhysicsWorld::RemoveFixedStepListener(EventToken token) {
    fixedStep_.Remove(token);
}

// --- registration ---------------------------------------------------------------------

size_t PhysicsWorld::TreeIndex(int layer) {
    // Every layer without a tree of its own, -1 included, shares the tree at kOtherLayersTree.
    return layer >= 0 && layer < static_cast<int>(kOtherLayersTree) ? static_cast<size_t>(layer) : kOtherLayersTree;
}

b2DynamicTree& PhysicsWorld::Tree(size_t index) {
    // Trees are created on first use; ForEachTree skips the slots that are still null.
    if (!trees_[index])
        trees_[index] = std::make_unique<b2DynamicTree>();
    return *trees_[index];
}

void PhysicsWorld::DestroyProxy(Collider2D* c) {
    if (c->proxyId_ != b2_nullNode)
        trees_[static_cast<size_t>(c->proxyTree_)]->DestroyProxy(c->proxyId_);
    c->proxyId_ = b2_nullNode;
    c->proxyTree_ = -1;
}

template <typename F> void PhysicsWorld::ForEachTree(const ContactFilter2D& filter, F&& visit) const {
    for (size_t index = 0; index < trees_.size(); ++index) {
        // Layers outside 0..31 pass only when no mask is used.
        const bool wanted = !filter.useLayerMask ||
                            (index < kOtherLayersTree && (filter.layerMask & (1u << index)) != 0);
        if (wanted && trees_[index])
            visit(*trees_[index]);
    }
}

void PhysicsWorld::Register(Collider2D* collider) {
    if (collider->world_ == this)
        return;
    // The index and proxy fields describe a place in one world only, so the old world must let go
    // before they are overwritten.
    if (collider->world_)
        collider->world_->Unregister(collider);
    collider->world_ = this;
    collider->worldIndex_ = colliders_.size();
    collider->proxyId_ = b2_nullNode;
    collider->proxyRevision_ = kProxyStale;
    colliders_.push_back(collider);
    // No proxy exists yet; the next Sync builds the shape and creates it.
    MarkDirty(collider);
}

void PhysicsWorld::Unregister(Collider2D* collider) {
    if (collider->world_ != this)
        return;
    // Both calls need the collider's bookkeeping intact, so they run before world_ is cleared.
    // Leaving it in dirty_ would have a later Sync use a collider that may be gone.
    RemoveDirty(collider);
    DestroyProxy(collider);
    const size_t index = collider->worldIndex_;
    // The last collider fills the gap: removing A from A, B, C leaves C, B. The order of
    // colliders_ therefore means nothing, and query results are sorted by instance id instead.
    colliders_[index] = colliders_.back();
    colliders_[index]->worldIndex_ = index;
    colliders_.pop_back();
    collider->world_ = nullptr;
}

void PhysicsWorld::MarkDirty(Collider2D* collider) {
    // A collider is queued at most once, however many of its fields change between two queries.
    if (collider->dirtyIndex_ >= 0)
        return;
    collider->dirtyIndex_ = static_cast<int32_t>(dirty_.size());
    dirty_.push_back(collider);
}

void PhysicsWorld::RemoveDirty(Collider2D* collider) {
    const int32_t index = collider->dirtyIndex_;
    if (index < 0)
        return;
    Collider2D* last = dirty_.back();
    dirty_[static_cast<size_t>(index)] = last;
    last->dirtyIndex_ = index;
    dirty_.pop_back();
    // This must come after the write to last->dirtyIndex_, because last is the collider itself
    // when it sits at the end of the list.
    collider->dirtyIndex_ = -1;
}

void PhysicsWorld::Sync() {
    // Every world's colliders under a moved transform are queued, whichever world asks first.
    static std::vector<Transform*> changed;
    static std::vector<Transform*> stack;
    // Moved transforms are taken first, since they add to the dirty_ list that is worked through
    // below. Colliders of another world stay in that world's list until it syncs.
    Transform::TakeChanged(changed);
    for (Transform* moved : changed) {
        stack.push_back(moved);
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            GameObject* go = t->gameObject();
            // Nothing under an inactive object is registered.
            if (!go || !go->activeSelf())
                continue;
            for (const auto& component : go->components()) {
                if (component->kind() != ComponentKind::Collider)
                    continue;
                // The kind check above is what makes this cast valid. Colliders without a world
                // are skipped, as Register queues them anyway.
                if (auto* c = static_cast<Collider2D*>(component.get()); c->world_)
                    c->world_->MarkDirty(c);
            }
            for (Transform* child : t->children())
                stack.push_back(child);
        }
    }
    changed.clear();
    for (Collider2D* c : dirty_) {
        // Left set, this index would make MarkDirty take the collider for queued and ignore its
        // later changes.
        c->dirtyIndex_ = -1;
        SyncProxy(c);
    }
    dirty_.clear();
}

void PhysicsWorld::SyncProxy(Collider2D* c) {
    c->Refresh();
    const size_t tree = TreeIndex(c->layer());
    // The trees stand for layers, so a collider whose layer changed must leave its old tree.
    // Marking the revision stale gets it filed in the new one even though its shape is the same.
    if (c->proxyId_ != b2_nullNode && static_cast<size_t>(c->proxyTree_) != tree) {
        DestroyProxy(c);
        c->proxyRevision_ = kProxyStale;
    }
    if (c->proxyRevision_ == c->shapeRevision_)
        return;
    // Recorded before the test for an empty shape, so a collapsed collider is not handled again
    // until its shape is rebuilt.
    c->proxyRevision_ = c->shapeRevision_;
    const ColliderShape& shape = c->shape_;
    if (shape.empty()) {
        DestroyProxy(c);
        return;
    }
    if (c->proxyId_ == b2_nullNode) {
        c->proxyId_ = Tree(tree).CreateProxy(shape.aabb(), c);
        c->proxyTree_ = static_cast<int32_t>(tree);
    } else {
        // The tree exists because the proxy is in it. Box2D enlarges a box along the displacement
        // given, and zero asks for no such prediction.
        trees_[tree]->MoveProxy(c->proxyId_, shape.aabb(), b2Vec2(0.0f, 0.0f));
    }
    GrowExtent(shape.aabb());
}

void PhysicsWorld::GrowExtent(const b2AABB& box) {
    if (!extentValid_)
        return;
    // The extent only grows here, so it still covers places that colliders have left. After enough
    // moves it is dropped and Extent measures it again: with 10 colliders, the 75th move does so.
    extent_.Combine(box);
    if (++movesSinceExtent_ > colliders_.size() + 64)
        extentValid_ = false;
}

// Reads the cached shapes directly, so Sync must have run. False means that no collider has a
// proxy and there is nothing to hit. An extent that is too large does no harm, as it only
// lengthens the clipped ray.
bool PhysicsWorld::Extent(b2AABB& extent) {
    if (!extentValid_) {
        bool any = false;
        for (const Collider2D* c : colliders_) {
            if (c->proxyId_ == b2_nullNode)
                continue;
            if (any) {
                extent_.Combine(c->shape_.aabb());
            } else {
                extent_ = c->shape_.aabb();
                any = true;
            }
        }
        if (!any)
            return false;
        extentValid_ = true;
        movesSinceExtent_ = 0;
    }
    extent = extent_;
    return true;
}

// --- queries --------------------------------------------------------------------------

size_t PhysicsWorld::Finish(std::vector<Collider2D*>& results, size_t max) {
    // Sorting before the cut makes the result independent of tree order: ids 7, 3, 5 with a max of
    // 2 give 3 and 5.
    std::sort(found_.begin(), found_.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    results.assign(found_.begin(), found_.begin() + static_cast<std::ptrdiff_t>(std::min(max, found_.size())));
    found_.clear();
    return results.size();
}

size_t PhysicsWorld::OverlapPoint(Vector2 point, const ContactFilter2D& filter, std::vector<Collider2D*>& results,
                                  size_t max) {
    Sync();
    found_.clear();
    const b2Vec2 p(point.x, point.y);
    ForEachTree(filter, [&](const b2DynamicTree& tree) {
        QueryTree(tree, b2AABB{p, p}, [&](Collider2D* c) {
            // The tree stores enlarged boxes, so a candidate may miss the point and has to be
            // tested against its real shape.
            if (Accepts(filter, *c) && c->shape_.ContainsPoint(p))
                found_.push_back(c);
        });
    });
    return Finish(results, max);
}

// Callers run Sync first, since c->shape_ is read without a refresh. An empty shape skips the
// search but still reaches Finish, which empties results.
size_t PhysicsWorld::OverlapShape(const ColliderShape& shape, const Collider2D* self, const ContactFilter2D& filter,
                                  std::vector<Collider2D*>& results, size_t max) {
    found_.clear();
    if (!shape.empty()) {
        ForEachTree(filter, [&](const b2DynamicTree& tree) {
            QueryTree(tree, shape.aabb(), [&](Collider2D* c) {
                if (c != self && Accepts(filter, *c) && c->shape_.Overlaps(shape))
                    found_.push_back(c);
            });
        });
    }
    return Finish(results, max);
}

size_t PhysicsWorld::OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                                     std::vector<Collider2D*>& results, size_t max) {
    // The early return below bypasses Finish, so results is cleared here.
    results.clear();
    if (!collider.isActiveAndEnabled())
        return 0;
    Sync();
    return OverlapShape(collider.worldShape(), &collider, filter, results, max);
}

size_t PhysicsWorld::OverlapBox(Vector2 center, Vector2 size, float angle, const ContactFilter2D& filter,
                                std::vector<Collider2D*>& results, size_t max) {
    const float radians = angle * 3.14159265358979f / 180.0f;
    ShapeTransform xf;
    xf.origin = center;
    xf.axisX = {std::cos(radians), std::sin(radians)};
    // axisX turned by a quarter, which keeps the box square-cornered and unmirrored. At 90 degrees
    // the axes are (0, 1) and (-1, 0), so a 4 by 2 box covers 2 across and 4 up.
    xf.axisY = {-xf.axisX.y, xf.axisX.x};
    const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    const std::array<Vector2, 4> corners{Vector2{-hx, -hy}, Vector2{hx, -hy}, Vector2{hx, hy}, Vector2{-hx, hy}};
    ColliderShape box;
    box.AddPolygon(corners, Vector2::zero(), xf);
    Sync();
    return OverlapShape(box, nullptr, filter, results, max);
}

size_t PhysicsWorld::OverlapCircle(Vector2 center, float radius, const ContactFilter2D& filter,
                                   std::vector<Collider2D*>& results, size_t max) {
    ColliderShape circle;
    // The default transform has its origin at zero and a scale of 1, so centre and radius are
    // taken as world values.
    circle.SetCircle(center, radius, ShapeTransform{});
    Sync();
    return OverlapShape(circle, nullptr, filter, results, max);
}

size_t PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, const ContactFilter2D& filter,
                             std::vector<RaycastHit2D>& results, size_t max) {
    results.clear();
    Sync();
    b2AABB extent{b2Vec2(0.0f, 0.0f), b2Vec2(0.0f, 0.0f)};
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !Extent(extent))
        return 0;
    const Vector2 dir = direction.normalized();
    const b2Vec2 p1(origin.x, origin.y), d(dir.x, dir.y);
    // A negative or NaN distance becomes 0, which turns the cast into a point test at the origin.
    double length = distance > 0.0f ? double(distance) : 0.0;
    if (length > 0.0 && dir != Vector2::zero()) {
        // Clipping to the shapes' extent makes endless rays finite.
        double exit = 0.0;
        if (!ExitDistance(p1, d, extent, exit))
            return 0;
        // The small margin keeps rounding from losing a hit on the far edge: an exit of 5 allows a
        // length of 5.0006. An infinite distance always ends up finite here, which the end point
        // of the ray needs.
        length = std::min(length, exit + 1e-4 * (1.0 + exit));
    }

    hits_.clear();
    const Vector2 backwards = -dir;
    auto hitAtOrigin = [&](Collider2D* c) { hits_.push_back({c, origin, backwards, 0.0f}); };
    if (length <= 0.0 || dir == Vector2::zero()) {
        ForEachTree(filter, [&](const b2DynamicTree& tree) {
            QueryTree(tree, b2AABB{p1, p1}, [&](Collider2D* c) {
                if (Accepts(filter, *c) && c->shape_.ContainsPoint(p1))
                    hitAtOrigin(c);
            });
        });
    } else {
        const float len = static_cast<float>(length);
        // The end point lies at the full length with a maxFraction of 1, so a fraction times len
        // is a distance: 0.4 of 5 is 2.
        const b2RayCastInput input{p1, p1 + len * d, 1.0f};
        auto visit = [&](Collider2D* c) {
            if (!Accepts(filter, *c))
                return;
            float fraction = 0.0f;
            b2Vec2 normal;
            // Box2D reports no hit for a ray that starts inside a shape, so that case is tested
            // first and counts as a hit at distance 0, facing back along the ray.
            if (c->shape_.ContainsPoint(p1)) {
                hitAtOrigin(c);
            } else if (c->shape_.RayCast(input, fraction, normal)) {
                const float at = fraction * len;
                hits_.push_back({c, origin + dir * at, {normal.x, normal.y}, at});
            }
        };
        ForEachTree(filter, [&](const b2DynamicTree& tree) {
            TreeRayCast<decltype(visit)> cast{tree, visit};
            tree.RayCast(&cast, input);
        });
    }

    // Colliders that contain the origin all tie at distance 0, so the instance id settles their
    // order. Cutting after the sort keeps the nearest hits.
    std::sort(hits_.begin(), hits_.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance)
            return a.distance < b.distance;
        return a.collider->GetInstanceID() < b.collider->GetInstanceID();
    });
    results.assign(hits_.begin(), hits_.begin() + static_cast<std::ptrdiff_t>(std::min(max, hits_.size())));
    hits_.clear();
    return results.size();
}

} // namespace engine
