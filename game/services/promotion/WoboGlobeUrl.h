#pragma once

#include "game/world/objects/IObject.h"

#include <string>

namespace wobo {

// A room thing a child taps to reach another app's store page (past the parental gate). It never
// lifts or drags, and it can stay out of play or build mode.
class WoboGlobeUrl : public IObject {
public:
    bool disableInPlayMode = false;
    bool disableInBuildMode = false;
    std::string iOSAppUrl;
    std::string amazonAppUrl;
    std::string androidAppUrl;
    std::string url;

    void Init() override;
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId) override;
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId) override;
};

} // namespace wobo
