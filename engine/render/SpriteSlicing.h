#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"

#include <vector>

namespace engine {

class Sprite;

enum class SpriteDrawMode {
    Simple, // the sprite at its own size
    Sliced, // stretched to the box, the borders kept
    Tiled,  // the box filled with repeats of the middle, the borders kept
};

// One piece of a sprite drawn into a box.
struct SpriteSlice {
    Rect source; // texture pixels, from the texture's bottom-left corner
    Rect box;    // from the box's bottom-left corner, in the box's units
};

// Cuts a sprite into the pieces that fill a box of boxSize: one piece when simple; with borders
// sliced or tiled. unitsPerPixel sizes the borders (they shrink together when they do not fit).
void SliceSprite(const Sprite& sprite, Vector2 boxSize, float unitsPerPixel, SpriteDrawMode mode,
                 std::vector<SpriteSlice>& out);

} // namespace engine
