#pragma once

#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "game/world/objects/IObject.h"

#include <vector>

namespace wobo {

// An object things are dropped into: it shrinks them to fit, keeps them in its slot, carries them and
// saves them inside its own node.
class IOContainer : public IObject {
public:
    // Below this a shrunk object would vanish, or turn inside out at zero and below.
    static constexpr float kSlotScaleShare = 0.5f;

    engine::Ref<engine::Transform> slot;
    float matchPercentage = 1.0f;
    float boundaryOffset = 0.6f;
    std::vector<engine::Ref<IObject>> child;

    IOContainer() = default;
    IOContainer(const IOContainer& other)
        : IObject(other), slot(other.slot), matchPercentage(other.matchPercentage),
          boundaryOffset(other.boundaryOffset) {}

    engine::Transform* Slot() const;
    std::vector<IObject*> Children() const;

    void Init() override;
    bool OnHandleInteractee(IObject* interactee) override;
    // Called when an object's move into the container ends.
    virtual void OnObjectPlaced(IObject* /*interactee*/) {}
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
    void PlayGroundHitSound() override;
    void OnChildRemoved(IEntity* child) override;
    engine::Json ToJSON(engine::Json node) override;
    void FromJSON(const engine::Json* node) override;
    std::string_view HeldKey() const override { return "children"; }
    bool HandleEntityOnSceneLoad(IObject* interactee, const engine::Json* node) override;

    // The scale an object of that share of the container's size is shrunk to.
    static float SlotScale(float widthShare, float heightShare);

protected:
    // Saved contents whose template could not be found: written back unchanged.
    std::vector<engine::Json> unresolvedChildren;
};

} // namespace wobo
