/*
 * Cuts an outline into convex counter-clockwise pieces in stages: clean the points, settle the
 * winding, clip ears into triangles unless the outline is already convex and small enough, then
 * merge neighbours. Between cleaning and output, pieces are rings of indices into one point list,
 * so shared edges are matched by comparing integers. The convexity and ear tests read a positive
 * cross product as a left turn, so the winding must be settled before they run.
 */
#include "engine/physics/PolygonDecomposition.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

namespace {

using Ring = std::vector<int>;

// In double so the sign of small corners survives float inputs.
double Cross(Vector2 o, Vector2 a, Vector2 b) {
    // Positive for a left turn, zero when collinear: o (0,0), a (1,0), b (1,1) gives 1.
    return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

// Shoelace sum, positive for counter-clockwise: the unit square from (0,0) through (1,0) sums to
// 2, so its area is 1.
double SignedArea(const std::vector<Vector2>& p) {
    double sum = 0.0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vector2 a = p[i];
        const Vector2 b = p[(i + 1) % n];
        sum += double(a.x) * b.y - double(b.x) * a.y;
    }
    return sum * 0.5;
}

std::vector<Vector2> Clean(const std::vector<Vector2>& input) {
    std::vector<Vector2> pts;
    for (Vector2 p : input)
        if (std::isfinite(p.x) && std::isfinite(p.y) && (pts.empty() || p != pts.back()))
            pts.push_back(p);
    // The ring closes implicitly, so a repeated first point at the end is dropped.
    while (pts.size() > 1 && pts.front() == pts.back())
        pts.pop_back();
    // Collinear corners and zero-width spikes add nothing but degenerate triangles.
    for (bool removed = true; removed && pts.size() >= 3;) {
        removed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3;) {
            const size_t n = pts.size();
            if (Cross(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n]) == 0.0) {
                pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
                // The index stays put, so the next point is tested against its new neighbours.
                // Earlier points may have become collinear too, hence another full pass.
                removed = true;
            } else {
                ++i;
            }
        }
    }
    return pts;
}

bool IsConvex(const std::vector<Vector2>& p, const Ring& ring) {
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross(p[ring[(i + n - 1) % n]], p[ring[i]], p[ring[(i + 1) % n]]) < 0.0)
            return false;
    return true;
}

bool InTriangle(Vector2 q, Vector2 a, Vector2 b, Vector2 c) {
    // Edges count as inside, so a point touching the triangle's border blocks the ear.
    return Cross(a, b, q) >= 0.0 && Cross(b, c, q) >= 0.0 && Cross(c, a, q) >= 0.0;
}

// Needs a counter-clockwise outline. Each pass removes one corner, so n corners give at most n - 2
// triangles: five take two clips plus the final three.
std::vector<Ring> EarClip(const std::vector<Vector2>& p) {
    Ring ring(p.size());
    std::iota(ring.begin(), ring.end(), 0);
    std::vector<Ring> triangles;
    while (ring.size() > 3) {
        const size_t m = ring.size();
        size_t ear = m;
        double bestCorner = 0.0;
        size_t bestIndex = 0;
        for (size_t k = 0; k < m && ear == m; ++k) {
            const int a = ring[(k + m - 1) % m], b = ring[k], c = ring[(k + 1) % m];
            const double corner = Cross(p[a], p[b], p[c]);
            // Kept as the fallback: the cross product is twice the area of the corner's triangle.
            if (corner > bestCorner) {
                bestCorner = corner;
                bestIndex = k;
            }
            if (corner <= 0.0)
                continue;
            bool blocked = false;
            for (int j : ring) {
                // Points coinciding with a corner are skipped, since the inclusive test would
                // otherwise let an outline that touches itself there block its own ears.
                if (j == a || j == b || j == c || p[j] == p[a] || p[j] == p[b] || p[j] == p[c])
                    continue;
                if (InTriangle(p[j], p[a], p[b], p[c])) {
                    blocked = true;
                    break;
                }
            }
            if (!blocked)
                ear = k;
        }
        // No clean ear means the outline crosses itself; clipping the widest corner still
        // ends the loop with a usable approximation.
        if (ear == m && bestCorner <= 0.0) {
            // No left turn remains, so a corner goes without a triangle; shrinking the ring still
            // ends the loop.
            ring.erase(ring.begin());
            continue;
        }
        if (ear == m)
            ear = bestIndex;
        triangles.push_back({ring[(ear + m - 1) % m], ring[ear], ring[(ear + 1) % m]});
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    if (ring.size() == 3 && Cross(p[ring[0]], p[ring[1]], p[ring[2]]) > 0.0)
        triangles.push_back(ring);
    return triangles;
}

// Joins two pieces along a shared edge when the result stays convex and small enough.
bool TryMerge(const std::vector<Vector2>& p, const Ring& a, const Ring& b, size_t maxVertices, Ring& out) {
    const size_t na = a.size(), nb = b.size();
    // The two corners of the shared edge are counted once: two triangles make 3 + 3 - 2 = 4
    // corners.
    if (na + nb - 2 > maxVertices)
        return false;
    for (size_t i = 0; i < na; ++i) {
        const int from = a[i], to = a[(i + 1) % na];
        for (size_t j = 0; j < nb; ++j) {
            // Both rings run counter-clockwise, so a shared edge appears in opposite directions.
            if (b[j] != to || b[(j + 1) % nb] != from)
                continue;
            // Walks a from the edge's end round to its start, then adds b's remaining corners:
            // [0,1,2] and [0,2,3] share 2-0 and give [0,1,2,3].
            out.clear();
            for (size_t k = 0; k < na; ++k)
                out.push_back(a[(i + 1 + k) % na]);
            for (size_t k = 2; k < nb; ++k)
                out.push_back(b[(j + k) % nb]);
            return IsConvex(p, out);
        }
    }
    return false;
}

} // namespace

std::vector<std::vector<Vector2>> DecomposeConvex(const std::vector<Vector2>& points, int maxVertices) {
    std::vector<Vector2> p = Clean(points);
    const size_t maxCorners = static_cast<size_t>(std::max(3, maxVertices));
    if (p.size() < 3)
        return {};
    const double area = SignedArea(p);
    // Crossing outlines can cancel out to zero as well, as a symmetric bow-tie does.
    if (area == 0.0 || !std::isfinite(area))
        return {};
    if (area < 0.0)
        std::reverse(p.begin(), p.end());

    Ring all(p.size());
    std::iota(all.begin(), all.end(), 0);
    std::vector<Ring> pieces;
    if (p.size() <= maxCorners && IsConvex(p, all))
        pieces.push_back(all);
    else
        pieces = EarClip(p);

    Ring merged;
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < pieces.size(); ++i) {
            for (size_t j = i + 1; j < pieces.size();) {
                if (TryMerge(p, pieces[i], pieces[j], maxCorners, merged)) {
                    pieces[i] = merged;
                    // j now names the next piece, so it isn't advanced. The grown piece may fit
                    // ones refused earlier, so passes repeat until one merges nothing.
                    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                    changed = true;
                } else {
                    ++j;
                }
            }
        }
    }

    std::vector<std::vector<Vector2>> out;
    out.reserve(pieces.size());
    for (const Ring& ring : pieces) {
        std::vector<Vector2>& piece = out.emplace_back();
        for (int index : ring)
            piece.push_back(p[static_cast<size_t>(index)]);
    }
    return out;
}

} // namespace engine
