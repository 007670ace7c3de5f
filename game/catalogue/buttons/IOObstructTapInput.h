#pragma once

#include "game/world/objects/IObject.h"

namespace wobo {

// Swallows taps so that nothing behind it gets them; drags go on to what lies behind it.
class IOObstructTapInput : public IObject {
public:
    void Init() override;
    IObject* OnPointerDown(engine::Vector2, int) override { return nullptr; }
    IObject* OnPointerDrag(engine::Vector2, int) override { return nullptr; }
    IObject* OnPointerUp(engine::Vector2, int) override { return nullptr; }
    bool OnTap(engine::Vector2, int) override { return true; }
};

} // namespace wobo
