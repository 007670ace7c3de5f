#pragma once

#include "engine/anim/Ease.h"

namespace engine {
class RectTransform;
}

namespace wobo {

// The cells' grow animation: the rect is centred on its place (size kept), its running tweens complete,
// and it grows from nothing back to its size after startDelay.
void GrowCell(engine::RectTransform* rect, float startDelay, float duration, engine::Ease ease);

} // namespace wobo
