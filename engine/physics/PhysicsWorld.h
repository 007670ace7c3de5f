#pragma once

#include "engine/base/Vector2.h"
#include "engine/object/Event.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/RaycastHit2D.h"

#include <box2d/b2_dynamic_tree.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Collider2D;
class ColliderShape;
class Component;

// The registered colliders of one engine, their broad phase, the queries over them and the
// fixed step. Queries only, no dynamics. One per engine; the last one made is Current().
//
// Result order is fixed: point and overlap queries list colliders by ascending instance id
// (callers wanting depth order sort by z themselves); ray hits come nearest first, equal
// distances by ascending instance id. A query with a result limit keeps the first of that
// order. Colliders stay findable until they are disabled, which for a destroyed one is at
// the end of the frame.
//
// A query first re-syncs the colliders that changed since the last one: those under a
// transform that moved or whose object changed layer, whose shape fields were assigned, or that
// were just enabled. A room where nothing moved costs the tree's descent only. Each layer has a
// tree of its own, so a query with a layer mask never descends among the layers it leaves out
// (a touch does not meet the room's ground and bounds).
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Null with no engine: a query or a collider switched on then is a refused precondition.
    static PhysicsWorld* Current();
    static bool HasCurrent();

    // --- settings -----------------------------------------------------------------
    float fixedDeltaTime = 0.02f;
    // A longer frame (a stall, a pause) counts as this long, so steps never pile up.
    float maximumDeltaTime = 1.0f / 3.0f;
    // Whether the mask-only queries of Physics2D find trigger colliders.
    bool queriesHitTriggers = true;

    // --- the fixed step -----------------------------------------------------------
    // Runs as many fixed steps as the time accumulated so far holds; returns how many.
    int Advance(double frameDt);
    // Called with fixedDeltaTime once per fixed step, until removed or owner is freed.
    EventToken AddFixedStepListener(const Component* owner, std::function<void(float)> listener);
    void RemoveFixedStepListener(EventToken token);
    int fixedStepListenerCount() const { return fixedStep_.Count(); }

    // --- queries ------------------------------------------------------------------
    // Each clears results, writes at most max colliders and returns how many it wrote.
    size_t OverlapPoint(Vector2 point, const ContactFilter2D& filter, std::vector<Collider2D*>& results, size_t max);
    // Colliders overlapping the given one (never itself); nothing when it is disabled or inactive.
    size_t OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter, std::vector<Collider2D*>& results,
                           size_t max);
    // A box of the given size round center, turned by angle degrees.
    size_t OverlapBox(Vector2 center, Vector2 size, float angle, const ContactFilter2D& filter,
                      std::vector<Collider2D*>& results, size_t max);
    size_t OverlapCircle(Vector2 center, float radius, const ContactFilter2D& filter, std::vector<Collider2D*>& results,
                         size_t max);
    // A zero direction or distance makes it a point query: every hit at distance 0.
    size_t Raycast(Vector2 origin, Vector2 direction, float distance, const ContactFilter2D& filter,
                   std::vector<RaycastHit2D>& results, size_t max);

    int colliderCount() const { return static_cast<int>(colliders_.size()); }

private:
    friend class Collider2D;
    friend void NoteShapeFieldChange(Collider2D* owner);
    void Register(Collider2D* collider);
    void Unregister(Collider2D* collider);
    // Queues a registered collider to be re-synced before the next query.
    void MarkDirty(Collider2D* collider);
    void RemoveDirty(Collider2D* collider);
    // Brings the shapes and tree entries of the colliders that changed up to date.
    void Sync();
    void SyncProxy(Collider2D* collider);
    // A box round every shape in the tree (it may be larger); false when there is none.
    bool Extent(b2AABB& extent);
    void GrowExtent(const b2AABB& box);
    size_t OverlapShape(const ColliderShape& shape, const Collider2D* self, const ContactFilter2D& filter,
                        std::vector<Collider2D*>& results, size_t max);
    size_t Finish(std::vector<Collider2D*>& results, size_t max);
    // Layers 0..31 have a tree each; any other layer number shares the last one.
    static constexpr size_t kOtherLayersTree = 32;
    static size_t TreeIndex(int layer);
    b2DynamicTree& Tree(size_t index);
    void DestroyProxy(Collider2D* collider);
    // Calls visit(tree) for each tree the filter's layers can be in.
    template <typename F> void ForEachTree(const ContactFilter2D& filter, F&& visit) const;

    std::array<std::unique_ptr<b2DynamicTree>, kOtherLayersTree + 1> trees_;
    std::vector<Collider2D*> colliders_;
    std::vector<Collider2D*> dirty_;
    std::vector<Collider2D*> found_;
    std::vector<RaycastHit2D> hits_;
    // Grown as shapes move, recomputed once as many moves as there are colliders have made it loose.
    b2AABB extent_{b2Vec2(0.0f, 0.0f), b2Vec2(0.0f, 0.0f)};
    bool extentValid_ = false;
    size_t movesSinceExtent_ = 0;
    Event<float> fixedStep_;
    double accumulator_ = 0.0;
    PhysicsWorld* previous_ = nullptr;
};

} // namespace engine
