#include "game/core/screens/ScreenManager.h"

#include "engine/base/Statics.h"
#include "engine/ui/Canvas.h"

namespace wobo {

void ScreenManager::Init(engine::Canvas* canvas) {
    if (!instance_) {
        instance_ = this;
        engine::Statics::Register(&instance_, [] {
            instance_.Reset();
            firstScreenLoaded_ = false;
        });
    }
    _canvas = canvas;
}

} // namespace wobo
