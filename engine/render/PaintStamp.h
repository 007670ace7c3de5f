#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include "engine/render/Image.h"
#include "engine/render/RectInt.h"

namespace engine {

// One brush stamp laid into a picture: the brush's alpha is how much of the stamp covers each pixel.
struct BrushStamp {
    Vector2 center;       // pixels from the picture's bottom-left corner
    float size = 1.0f;    // the stamp's side in pixels
    float rotation = 0.0f; // degrees, counter-clockwise
    Color color = Color::white();
    float opacity = 1.0f;
    bool erase = false; // takes the picture's alpha away where the stamp covers it
};

// Paints (or erases) one stamp into target, over what is there. Without a brush picture the stamp is a
// round disc with a soft edge. Gives the pixels it touched (empty when the stamp missed the picture), so
// a caller can tell what changed.
RectInt StampBrush(Image& target, const Image* brush, const BrushStamp& stamp);

} // namespace engine
