#pragma once

#include "engine/base/Color.h"
#include "engine/object/Ref.h"
#include "game/world/objects/IOStack.h"

namespace engine {
class SpriteRenderer;
} // namespace engine

namespace wobo {

// Food: a character eats it, and it opens a character's mouth while it is held over it.
class IOEatable : public IOStack {
public:
    engine::Color eatableColor = engine::Color::white();
    engine::Ref<engine::SpriteRenderer> eatableRenderer;

    IOEatable() = default;
    IOEatable(const IOEatable& other)
        : IOStack(other), eatableColor(other.eatableColor), eatableRenderer(other.eatableRenderer) {}

    engine::Color EatableColor() const { return eatableColor; }

    void Init() override;
    bool OnHoverEnter(IEntity* interactor) override;
    void OnHoverExit(IEntity* interactor) override;
    // Shows the food cut; the least form has no cut picture yet.
    virtual void ChangeSpriteOnStacked() {}
};

} // namespace wobo
