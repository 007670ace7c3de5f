#pragma once

#include "engine/base/Vector2.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace engine {

// What the event system knows of one pointer; every handler it calls gets this.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;      // screen pixels from the bottom-left corner
    Vector2 pressPosition; // where it went down
    Vector2 delta;         // since its previous event
    // The object that took the press; cleared when a drag by another object begins.
    Ref<GameObject> pointerPress;
    // The raycast target it went down on.
    Ref<GameObject> rawPointerPress;
    // The object dragging with it, if any.
    Ref<GameObject> pointerDrag;
    // The raycast target it is over now.
    Ref<GameObject> pointerEnter;
    bool dragging = false;
    bool eligibleForClick = false;
};

} // namespace engine
