/*
 * Builds colliders in one call and turns query results into lists of object names that a test can
 * compare directly. The shape helpers go through Add, which places the object before the collider
 * is attached, and write the shape fields afterwards, so what a query finds depends on those later
 * writes being noticed. At passes a point query's result through Names.
 */
#pragma once

#include "engine/object/Layers.h"
#include "engine/object/ObjectWorld.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {

// A fresh object world and physics world per test; colliders are made on named objects so
// results read as names.
class PhysicsTest : public ::testing::Test {
protected:
    template <typename T> T* Add(const std::string& name, Vector3 position, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        return go->AddComponent<T>();
    }
    BoxCollider2D* Box(const std::string& name, Vector3 position, Vector2 size, int layer = 0) {
        BoxCollider2D* box = Add<BoxCollider2D>(name, position, layer);
        box->size = size;
        return box;
    }
    CircleCollider2D* Circle(const std::string& name, Vector3 position, float radius, int layer = 0) {
        CircleCollider2D* circle = Add<CircleCollider2D>(name, position, layer);
        circle->radius = radius;
        return circle;
    }
    PolygonCollider2D* Polygon(const std::string& name, Vector3 position, std::vector<Vector2> points) {
        PolygonCollider2D* polygon = Add<PolygonCollider2D>(name, position);
        polygon->points = std::move(points);
        return polygon;
    }

    // Keeps the order of the query's results, and reads each entry's object, so no entry may be
    // null.
    static std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
        std::vector<std::string> names;
        for (const Collider2D* c : colliders)
            names.push_back(c->gameObject()->name());
        return names;
    }
    static std::vector<std::string> At(Vector2 point, uint32_t mask = Physics2D::kAllLayers) {
        return Names(Physics2D::OverlapPointAll(point, mask));
    }
    // Layer 3 gives 8. The layer must be 0 to 31, since a wider shift of a 32-bit value is
    // undefined.
    static uint32_t Mask(int layer) { return 1u << layer; }

    // Members are built in this order and destroyed in reverse, so physics goes before world does.
    ObjectWorld world;
    PhysicsWorld physics;
    const int touchable = Layers::NameToLayer("Layer_Touchable");
    const int interactable = Layers::NameToLayer("Layer_Interactable");
};

} // namespace engine
