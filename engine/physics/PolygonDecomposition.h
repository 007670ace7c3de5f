#pragma once

#include "engine/base/Vector2.h"

#include <vector>

namespace engine {

// Splits a simple polygon (either winding, concave allowed) into convex pieces of at most
// maxVertices corners, each counter-clockwise, that tile it exactly. Repeated and collinear
// points are dropped; fewer than three corners or no area give no pieces. Self-intersecting
// input still terminates, but its pieces only approximate it.
std::vector<std::vector<Vector2>> DecomposeConvex(const std::vector<Vector2>& points, int maxVertices = 8);

} // namespace engine
