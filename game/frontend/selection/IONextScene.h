#pragma once

#include "game/world/objects/IObject.h"

namespace wobo {

// A placeholder of the selection scenes: it takes a tap and does nothing with it.
class IONextScene : public IObject {
public:
    void Init() override {}
    IObject* OnPointerDown(engine::Vector2, int) override { return nullptr; }
    IObject* OnPointerDrag(engine::Vector2, int) override { return nullptr; }
    IObject* OnPointerUp(engine::Vector2, int) override { return nullptr; }
    bool OnTap(engine::Vector2, int) override { return true; }
};

} // namespace wobo
