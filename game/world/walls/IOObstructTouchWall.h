#pragma once

#include "game/world/objects/IObject.h"

namespace wobo {

// A wall a finger can touch: touches scroll the room, and what is let go over it falls to its bottom.
class IOObstructTouchWall : public IObject {
public:
    float width = 5.0f;
    float height = 5.0f;
    float depth = 1.0f;

    IOObstructTouchWall() = default;
    IOObstructTouchWall(const IOObstructTouchWall& other)
        : IObject(other), width(other.width), height(other.height), depth(other.depth) {}

    void Awake() override;
    void Init() override;
    bool OnHandleInteractee(IObject* interactee) override;
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId) override;
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId) override;
};

} // namespace wobo
