#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Canvas;
}

namespace wobo {

// The overlay screen manager, as far as the game manager needs it: the screens themselves
// are not built yet, so no screen is ever open.
class ScreenManager : public engine::Component {
public:
    engine::Ref<engine::Canvas> _canvas;

    static ScreenManager* Instance() { return instance_.Get(); }
    // True while a screen is open.
    static bool FirstScreenLoaded() { return firstScreenLoaded_; }

    void Init(engine::Canvas* canvas);
    void UIUpdate() {}
    // The open screen's back step; false when none is open.
    static bool OnBack() { return false; }

private:
    inline static engine::Ref<ScreenManager> instance_;
    inline static bool firstScreenLoaded_ = false;
};

} // namespace wobo
