// Collision query costs among a room-sized crowd of colliders. Run from a release build:
//   cmake --preset release && cmake --build --preset release --target engine_bench
//   build/release/bench/engine_bench --benchmark_filter=Physics
#include "engine/object/ObjectWorld.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr int kColumns = 50;

// Objects as the game builds them: a root with a child carrying the collider, in rows of 50
// 1-unit cells, mixing boxes, circles and concave polygons, some turned.
struct Crowd {
    ObjectWorld world;
    PhysicsWorld physics;
    std::vector<Collider2D*> colliders;

    explicit Crowd(int count) {
        for (int i = 0; i < count; ++i) {
            GameObject* root = GameObject::Create("Entity " + std::to_string(i));
            root->transform()->SetPosition({static_cast<float>(i % kColumns), static_cast<float>(i / kColumns), 0});
            GameObject* child = GameObject::CreateChild("TouchCollider", root->transform());
            Collider2D* c = nullptr;
            switch (i % 4) {
            case 0:
            case 1: {
                auto* box = child->AddComponent<BoxCollider2D>();
                box->size = {1.4f, 1.2f};
                c = box;
                break;
            }
            case 2:
                c = child->AddComponent<CircleCollider2D>();
                static_cast<CircleCollider2D*>(c)->radius = 0.7f;
                break;
            default: {
                auto* polygon = child->AddComponent<PolygonCollider2D>();
                polygon->points = {{-0.7f, -0.7f}, {0.7f, -0.7f}, {0.7f, 0.7f},  {0.2f, 0.7f},
                                   {0.2f, 0.0f},   {-0.2f, 0.0f}, {-0.2f, 0.7f}, {-0.7f, 0.7f}};
                c = polygon;
                break;
            }
            }
            if (i % 3 == 0)
                root->transform()->SetRotation(Quaternion::EulerZ(30));
            colliders.push_back(c);
        }
        Physics2D::OverlapPoint({0, 0}); // first sync builds every shape
    }
};

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgName("colliders")->Arg(100)->Arg(1000)->Arg(5000);
}

// A row every crowd has, so each size finds the same hits.
constexpr float kRowY = 0.25f;

void BM_PhysicsPointQuery(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    std::vector<Collider2D*> hits;
    const ContactFilter2D filter = ContactFilter2D::NoFilter();
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 48.0f ? 0.3f : x + 0.7f;
        benchmark::DoNotOptimize(crowd.physics.OverlapPoint({x, kRowY}, filter, hits, 10));
    }
    state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_PhysicsPointQuery)->Apply(Sizes);

// The same through the facade, which allocates its result vector.
void BM_PhysicsOverlapPointAll(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 48.0f ? 0.3f : x + 0.7f;
        benchmark::DoNotOptimize(Physics2D::OverlapPointAll({x, kRowY}));
    }
}
BENCHMARK(BM_PhysicsOverlapPointAll)->Apply(Sizes);

// A dragged object's hover query: it moves, then asks what its collider overlaps.
void BM_PhysicsOverlapCollider(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    GameObject* dragged = GameObject::Create("Dragged");
    auto* box = dragged->AddComponent<BoxCollider2D>();
    box->size = {2.0f, 2.0f};
    std::vector<Collider2D*> hits;
    const ContactFilter2D filter = ContactFilter2D::NoFilter();
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 48.0f ? 0.3f : x + 0.7f;
        dragged->transform()->SetPosition({x, kRowY, 0});
        benchmark::DoNotOptimize(box->Overlap(filter, hits, 100));
    }
    state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_PhysicsOverlapCollider)->Apply(Sizes);

// Worst case for the lazy sync: every object moved since the last query.
void BM_PhysicsPointQueryAfterEverythingMoved(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    std::vector<Collider2D*> hits;
    const ContactFilter2D filter = ContactFilter2D::NoFilter();
    float dy = 0.0f;
    for (auto _ : state) {
        dy = dy > 0.5f ? 0.0f : dy + 0.01f;
        for (Collider2D* c : crowd.colliders)
            c->transform()->SetLocalPosition({0, dy, 0});
        benchmark::DoNotOptimize(crowd.physics.OverlapPoint({25.5f, kRowY}, filter, hits, 10));
    }
}
BENCHMARK(BM_PhysicsPointQueryAfterEverythingMoved)->Apply(Sizes);

} // namespace
