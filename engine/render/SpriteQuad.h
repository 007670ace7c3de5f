#pragma once

#include "engine/base/Bounds.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Vector3.h"

#include <array>

namespace engine {

class Texture;
class Transform;

// How a transform places flat things on the screen: where the local origin lands, the turn of the
// local x axis, and the scale along it and across it. A mirrored transform (one negative scale,
// or a half turn about x or y) comes out as a negative acrossScale.
struct QuadFrame {
    Vector3 origin;
    float angle = 0.0f; // degrees counter-clockwise
    float alongScale = 1.0f;
    float acrossScale = 1.0f;

    static QuadFrame Of(const Transform& transform);
    // False when the transform squashes things flat (edge on), leaving nothing to draw.
    bool visible() const;
};

// One rectangle to draw, in world space. Drawables describe themselves as a list of these.
struct SpriteQuad {
    Texture* texture = nullptr; // null: a plain rectangle of colour
    Rect source;                // texture pixels, from the texture's bottom-left corner
    Vector3 pivot;              // the world point it turns around
    Rect local;                 // world units around the pivot before turning, y up
    float angle = 0.0f;         // degrees counter-clockwise
    bool flipX = false;
    bool flipY = false;
    Color color = Color::white();

    // A local rect (in the transform's units) placed by frame, mirroring included.
    static SpriteQuad Place(const QuadFrame& frame, Rect localRect, Texture* texture, Rect source, bool flipX,
                            bool flipY, Color color);

    std::array<Vector2, 4> Corners() const;
    Bounds WorldBounds() const;
    // The texture coordinates (0..1 across the source, flips applied) under a world point, or
    // nothing when the point is outside the quad.
    bool LocalUV(Vector2 world, Vector2& uv) const;
};

} // namespace engine
