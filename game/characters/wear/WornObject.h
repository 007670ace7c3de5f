#pragma once

#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/objects/IOSimple.h"

#include <string>

namespace wobo {

// What a wear slot puts in place on a character: a hat, glasses, a mask, neck wear, a pacifier, a
// band-aid. Worn, it is the character's child sorted at the slot's order; taken off, it turns upright
// and gets its own order back.
class WornObject : public IOSimple {
public:
    engine::Ref<engine::SpriteRenderer> renderer;
    int restingSortingOrder = 0;

    WornObject() = default;
    WornObject(const WornObject& other) : IOSimple(other), restingSortingOrder(other.restingSortingOrder) {}

    void Init() override;
    void SetParent(IEntity* newParent, engine::Transform* parentTransform) override;
    void OnReleased() override;
    virtual void SetSortingOrder(int sortingOrder);
    bool IsWorn() const;

protected:
    // Glasses and band-aids rest at the order their renderer has; the others at 0.
    virtual bool RestsAtOwnOrder() const { return false; }
    // Glasses and band-aids are let go like any object even while worn.
    virtual bool ReleaseInertWhileWorn() const { return true; }
    // The slot's sound once a character takes the item; none for most.
    void PlayAttachedSound(IEntity* receiver, const std::string& sound);
};

} // namespace wobo
