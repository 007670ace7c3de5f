#pragma once

#include "engine/base/Color.h"
#include "engine/object/AssetRef.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "game/world/food/EatableState.h"
#include "game/world/objects/IOStack.h"

namespace engine {
class SpriteRenderer;
} // namespace engine

namespace wobo {

// Food: a character eats it, and it opens a character's mouth while it is held over it. It darkens a
// step at a time while an oven or a pan cooks it, shows its cut look once cut or stacked on other food,
// and leaves pairs the merger knows to the merger. How far it cooked and its cut look are saved with it.
class IOEatable : public IOStack {
public:
    static constexpr float kCookingInterval = 1.4f;

    int eatableState = EatableState::Raw;
    engine::Color eatableColor = engine::Color::white();
    engine::Ref<engine::SpriteRenderer> eatableRenderer;
    engine::AssetRef cuttingSprite;
    engine::RoutineHandle prepareRoutine;
    bool isCooked = false;

    IOEatable() = default;
    IOEatable(const IOEatable& other)
        : IOStack(other), eatableState(other.eatableState), eatableColor(other.eatableColor),
          eatableRenderer(other.eatableRenderer), cuttingSprite(other.cuttingSprite) {}

    engine::Color EatableColor() const { return eatableColor; }
    bool IsCut() const { return isCut_; }

    void Init() override;
    bool OnHoverEnter(IEntity* interactor) override;
    void OnHoverExit(IEntity* interactor) override;
    bool OnHandleInteractee(IObject* interactee) override;
    engine::Json ToJSON(engine::Json node) override;
    void FromJSON(const engine::Json* node) override;

    // Ovens and pans call these while the food is in them.
    void StartPreparing();
    void StopPreparing();
    void UpdateEatableState(int state);
    void StackEatableItems(IOEatable* other);
    // The cut look; the cutting tool calls it too.
    void ChangeSpriteOnStacked();
    void SetColliderSize();

private:
    engine::Routine Prepare();
    engine::SpriteRenderer* Renderer();

    bool stateShown_ = false;
    bool isCut_ = false;
};

} // namespace wobo
