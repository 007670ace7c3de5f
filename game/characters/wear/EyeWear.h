#pragma once

#include "engine/object/Ref.h"
#include "game/characters/wear/WornObject.h"

#include <vector>

namespace engine {
class Animator;
} // namespace engine

namespace wobo {

// Worn over a character's eyes; the eye slot takes it when it is dropped on the character.
class EyeWear : public WornObject {
public:
    void Init() override;

protected:
    bool RestsAtOwnOrder() const override { return true; }
    bool ReleaseInertWhileWorn() const override { return false; }
};

// Glasses that play an animation when put on; worn, every picture of them sorts at one order.
class EyeWearAdvance : public EyeWear {
public:
    static constexpr int kWornOrder = 22;
    engine::Ref<engine::Animator> animator;
    std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
    int animatingSortingOrder = kWornOrder;

    EyeWearAdvance() = default;
    EyeWearAdvance(const EyeWearAdvance& other)
        : EyeWear(other), animator(other.animator), animatingSortingOrder(other.animatingSortingOrder) {}

    void Init() override;
    void SetSortingOrder(int sortingOrder) override;
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
};

} // namespace wobo
