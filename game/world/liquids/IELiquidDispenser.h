#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "game/world/liquids/ILiquidFiller.h"
#include "game/world/objects/IEntity.h"

namespace engine {
class Animator;
} // namespace engine

namespace wobo {

class IOLiquidFiller;

// A fixed juice dispenser: takes one glass, pours into it until it is full and keeps it in its own
// save node (the glass is never also a room item).
class IELiquidDispenser : public IEntity, public ILiquidFiller {
public:
    static constexpr float kPourDelay = 0.25f;
    static constexpr float kMoveStep = 0.075f;

    engine::Vector3 restPoint;
    engine::Color liquidColor = engine::Color::white();
    engine::RoutineHandle liquidFillRoutine;
    engine::Ref<IObject> childEntity;
    engine::Ref<engine::Animator> juiceFillAnimator;

    IELiquidDispenser() = default;
    IELiquidDispenser(const IELiquidDispenser& other)
        : IEntity(other), restPoint(other.restPoint), liquidColor(other.liquidColor),
          juiceFillAnimator(other.juiceFillAnimator) {}

    IEntity* GetEntity() override { return this; }
    engine::Color GetLiquidColor() override { return liquidColor; }
    bool IsPouring() const { return static_cast<bool>(liquidFillRoutine); }

    void Init() override;
    bool OnHandleInteractee(IObject* interactee) override;
    void OnObjectPlaced(IObject* glass);
    engine::Routine FillGlass(engine::Ref<IOLiquidFiller> glass);
    void TogglePourAnimation(bool value);
    void OnChildRemoved(IEntity* child) override;
    engine::Json ToJSON(engine::Json node) override;
    void FromJSON(const engine::Json* node) override;
    std::string_view HeldKey() const override { return "child"; }
    bool HandleEntityOnSceneLoad(IObject* interactee, const engine::Json* node) override;

private:
    void PlayState(const char* state);
    // The saved glass whose template is missing this visit, written back unchanged.
    engine::Json unresolvedChild_;
};

} // namespace wobo
