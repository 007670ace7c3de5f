#pragma once

#include "engine/base/Vector3.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "game/world/objects/IObject.h"

namespace engine {
class Animator;
class ParticleSystem;
} // namespace engine

namespace wobo {

// A seat: takes one object (a person, or anything whose release filter names chairs) onto its rest
// point, and blocks objects let go above its seat line.
class IOChair : public IObject {
public:
    static constexpr float kSeatStep = 0.1f;

    bool characterOnly = false;
    engine::Vector3 restPoint;
    float chairBaseLine = 0.0f;
    bool obstructHandle = true;
    float scaleFactor = 1.0f;
    bool playEffectOnObjectPlaced = false;
    engine::Ref<engine::ParticleSystem> effect;
    engine::Ref<IObject> child;
    engine::Ref<engine::Animator> animator;
    float newBottom = 0.0f;
    engine::Event<IObject*> OnObjectAdded;
    engine::Event<> OnObjectRemoved;

    IOChair() = default;
    IOChair(const IOChair& other)
        : IObject(other), characterOnly(other.characterOnly), restPoint(other.restPoint),
          chairBaseLine(other.chairBaseLine), obstructHandle(other.obstructHandle), scaleFactor(other.scaleFactor),
          playEffectOnObjectPlaced(other.playEffectOnObjectPlaced), effect(other.effect) {}

    IObject* Child() const { return child.Get(); }
    // Whether any direct child of the chair's object is an object.
    bool IsOccupied() const;
    // Whether something is seated.
    bool ISChild() const;

    void Init() override;
    bool OnHandleInteractee(IObject* interactee) override;
    bool OnObstructInteractee(IObject* interactee) override;
    void OnChildAttached(IEntity* attached) override;
    void OnChildRemoved(IEntity* removed) override;
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
    bool OnTap(engine::Vector2 /*worldPos*/, int /*pointerId*/) override { return true; }
    std::string GetPrefabGuidForStaticObject() override;
    engine::Json ToJSON(engine::Json node) override;
    void FromJSON(const engine::Json* node) override;
    std::string_view HeldKey() const override { return "child"; }
    bool HandleEntityOnSceneLoad(IObject* interactee, const engine::Json* node) override;

    // --- added after the object's operations ----------------------------------------------------------
    // The end of the seating move.
    virtual void OnObjectPlaced(IObject* interactee);
};

} // namespace wobo
