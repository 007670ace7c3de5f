#pragma once

#include "engine/base/Color.h"
#include "engine/render/ParticleSystem.h"
#include "game/world/objects/IOSimple.h"

namespace wobo {

// A pen, crayon or eraser: dragged over a drawing board it draws (or erases) along its tip's path, and
// leaves its colour and size on the board for the next finger stroke.
class IOChalk : public IOSimple {
public:
    engine::Color color = engine::Color::black();
    float brushScale = 0.05f;
    engine::Vector2 paintOffset;
    bool isMixedColor = false;
    bool isEraser = false;
    engine::Ref<engine::ParticleSystem> spray;
    engine::Vector2 lastPos;

    IOChalk() = default;
    IOChalk(const IOChalk& other)
        : IOSimple(other), color(other.color), brushScale(other.brushScale), paintOffset(other.paintOffset),
          isMixedColor(other.isMixedColor), isEraser(other.isEraser), spray(other.spray) {}

    void Init() override;
    bool OnHoverEnter(IEntity* interactor) override;
    bool OnHover(IEntity* interactor) override;
    void OnHoverExit(IEntity* interactor) override;

private:
    engine::Vector2 Tip() const;
};

} // namespace wobo
