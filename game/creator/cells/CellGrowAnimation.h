#pragma once

#include "engine/anim/Ease.h"

namespace engine {
class RectTransform;
}

namespace wobo {

// The cells' grow animation: the rect's running tweens complete, it shrinks to nothing about its centre and
// grows back to its size after startDelay.
void GrowCell(engine::RectTransform* rect, float startDelay, float duration, engine::Ease ease);

} // namespace wobo
