/*
 * Flattens a 3D transform into an origin, one angle and two scales, then uses that frame to place
 * rectangles. Place bakes the scales into the local rect, leaving a quad that needs only a turn
 * about its pivot. Corners applies that turn and LocalUV undoes it, so the two must keep the same
 * angle convention.
 */
#include "engine/render/SpriteQuad.h"

#include "engine/base/Mathf.h"
#include "engine/object/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

QuadFrame QuadFrame::Of(const Transform& transform) {
    QuadFrame f;
    f.origin = transform.position();
    Vector3 x = transform.TransformVector(Vector3::right());
    Vector3 y = transform.TransformVector(Vector3::up());
    // Depth is ignored, so a unit x axis turned 60 degrees about y has length 0.5 and draws at
    // half width.
    float length = std::sqrt(x.x * x.x + x.y * x.y);
    if (length < 1e-6f) {
        // Zero makes visible() false; the angle of so short an axis would be meaningless.
        f.alongScale = 0.0f;
        return f;
    }
    float radians = std::atan2(x.y, x.x);
    f.angle = radians * Mathf::Rad2Deg;
    f.alongScale = length;
    // Only the part of the y axis square to x counts; shear is not drawn.
    f.acrossScale = -std::sin(radians) * y.x + std::cos(radians) * y.y;
    return f;
}

bool QuadFrame::visible() const {
    return std::fabs(alongScale) > 1e-6f && std::fabs(acrossScale) > 1e-6f;
}

SpriteQuad SpriteQuad::Place(const QuadFrame& frame, Rect localRect, Texture* texture, Rect source, bool flipX,
                             bool flipY, Color color) {
    SpriteQuad q;
    q.texture = texture;
    q.source = source;
    q.pivot = frame.origin;
    q.angle = frame.angle;
    q.color = color;
    float sx = frame.alongScale;
    float sy = std::fabs(frame.acrossScale);
    float x0 = localRect.xMin() * sx;
    float x1 = localRect.xMax() * sx;
    float y0 = localRect.yMin() * sy;
    float y1 = localRect.yMax() * sy;
    // Mirrors the rect about the pivot, swapping the edges so the height stays positive. For y
    // from 1 to 3 and a scale of -2, the edges 2 and 6 become -6 and -2; toggling flipY mirrors
    // the picture with them.
    if (frame.acrossScale < 0.0f) {
        std::swap(y0, y1);
        y0 = -y0;
        y1 = -y1;
        flipY = !flipY;
    }
    q.local = Rect(x0, y0, x1 - x0, y1 - y0);
    q.flipX = flipX;
    q.flipY = flipY;
    return q;
}

std::array<Vector2, 4> SpriteQuad::Corners() const {
    float radians = angle * Mathf::Deg2Rad;
    float c = std::cos(radians);
    float s = std::sin(radians);
    auto place = [&](float x, float y) { return Vector2(pivot.x + x * c - y * s, pivot.y + x * s + y * c); };
    // The order runs round the rectangle from its lower left corner, counter-clockwise before
    // turning.
    return {place(local.xMin(), local.yMin()), place(local.xMax(), local.yMin()), place(local.xMax(), local.yMax()),
            place(local.xMin(), local.yMax())};
}

Bounds SpriteQuad::WorldBounds() const {
    std::array<Vector2, 4> corners = Corners();
    Vector3 mn{corners[0].x, corners[0].y, pivot.z};
    Vector3 mx = mn;
    for (const Vector2& p : corners) {
        mn.x = std::min(mn.x, p.x);
        mn.y = std::min(mn.y, p.y);
        mx.x = std::max(mx.x, p.x);
        mx.y = std::max(mx.y, p.y);
    }
    Bounds b;
    b.SetMinMax(mn, mx);
    return b;
}

bool SpriteQuad::LocalUV(Vector2 world, Vector2& uv) const {
    if (local.width <= 0.0f || local.height <= 0.0f)
        return false;
    float radians = angle * Mathf::Deg2Rad;
    float c = std::cos(radians);
    float s = std::sin(radians);
    float dx = world.x - pivot.x;
    float dy = world.y - pivot.y;
    // The opposite turn to the one in Corners brings the point back into the unturned rect.
    float lx = dx * c + dy * s;
    float ly = -dx * s + dy * c;
    float u = (lx - local.x) / local.width;
    float v = (ly - local.y) / local.height;
    // The far edges are excluded, so quads that share an edge do not both claim a point on it.
    if (u < 0.0f || v < 0.0f || u >= 1.0f || v >= 1.0f)
        return false;
    uv = {flipX ? 1.0f - u : u, flipY ? 1.0f - v : v};
    return true;
}

} // namespace engine
