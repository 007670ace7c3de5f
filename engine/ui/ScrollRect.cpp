/*
 * Moves a content rect inside a view rect by dragging, inertia and a spring at the edges. A drag
 * records where pointer and content began, and OnDrag places the content from those two;
 * LateUpdate then either measures the drag's speed or, once it is over, plays out the spring and
 * the glide. Edges are judged by CalculateOffset, which compares the two boxes in the view's local
 * space and returns the correction needed. Position changes end in ReportPosition, which tells
 * listeners when the normalized position differs from the last one reported.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/base/Clock.h"
#include "engine/base/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

namespace {

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(Vector3 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// The give past an edge: follows the finger at first, then ever more stiffly, never past the view.
float Resist(float over, float viewSize) {
    if (viewSize <= 0.0f)
        return 0.0f;
    // The result grows with the pull but stays below viewSize: in a view of 100, pulling 100 past
    // the edge gives about 35.5.
    return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(over);
}

} // namespace

// Copies the settings; drag state, velocity and the listeners of onValueChanged are not carried
// over.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Component(other), IBeginDragHandler(other), IDragHandler(other), IEndDragHandler(other), content(other.content),
      viewport(other.viewport), horizontal(other.horizontal), vertical(other.vertical),
      movementType(other.movementType), elasticity(other.elasticity), inertia(other.inertia),
      decelerationRate(other.decelerationRate) {}

void ScrollRect::Awake() {
    RectTransform::Ensure(gameObject());
}

void ScrollRect::OnDisable() {
    // A drag cut off by disabling must not resume, nor an old glide go on, when this is enabled
    // again.
    dragging_ = false;
    velocity_ = {};
}

// Without a viewport the object's own rect is the view; Awake makes sure it has one.
RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.Get())
        return v;
    return dynamic_cast<RectTransform*>(transform());
}

Camera* ScrollRect::EventCamera() const {
    Canvas* canvas = GetComponentInParent<Canvas>();
    return canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
}

Bounds ScrollRect::viewBounds() const {
    RectTransform* view = viewRect();
    if (!view)
        return {};
    Rect r = view->rect();
    Bounds b;
    b.SetMinMax({r.xMin(), r.yMin(), 0.0f}, {r.xMax(), r.yMax(), 0.0f});
    return b;
}

Bounds ScrollRect::contentBounds() const {
    RectTransform* c = content.Get();
    RectTransform* view = viewRect();
    if (!c || !view)
        return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Vector3 first = view->InverseTransformPoint(corners[0]);
    // Starts from a corner rather than an empty box at the origin, which would wrongly stretch the
    // bounds to include the origin. Taking in all the corners also covers content that is rotated
    // against the view.
    Bounds b({first.x, first.y, 0.0f}, Vector3::zero());
    for (const Vector3& corner : corners) {
        Vector3 p = view->InverseTransformPoint(corner);
        b.Encapsulate(Vector3{p.x, p.y, 0.0f});
    }
    return b;
}

// Content smaller than the view behaves as if it filled the view, from its pivot's side.
Bounds ScrollRect::ContentBoundsFilled() const {
    Bounds b = contentBounds();
    Bounds view = viewBounds();
    RectTransform* c = content.Get();
    if (!c)
        return b;
    Vector3 size = b.size();
    Vector3 centre = b.center;
    Vector2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = At(view.size(), axis) - At(size, axis);
        if (excess <= 0.0f)
            continue;
        float p = axis == 0 ? pivot.x : pivot.y;
        if (axis == 0) {
            // Shifting the centre keeps the pivot's side in place: content from 40 to 100 in a
            // view from 0 to 100 with pivot 1 has excess 40, so its centre goes from 70 to 50 and
            // its top stays at 100.
            centre.x -= excess * (p - 0.5f);
            size.x += excess;
        } else {
            centre.y -= excess * (p - 0.5f);
            size.y += excess;
        }
    }
    return Bounds(centre, size);
}

// delta is a move not yet made, so a caller can test a position before setting it. The result is
// what must be added to that move to close a gap at an edge, and zero where there is none.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == ScrollMovement::Unrestricted || !content)
        return offset;
    Bounds b = ContentBoundsFilled();
    Bounds view = viewBounds();
    const bool allowed[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!allowed[axis])
            continue;
        float lo = At(b.min(), axis) + At(delta, axis);
        float hi = At(b.max(), axis) + At(delta, axis);
        float toLo = At(view.min(), axis) - lo;
        float toHi = At(view.max(), axis) - hi;
        // A view from 0 to 100 and content from 10 to 210 give -10. One branch is enough since the
        // filled bounds are at least as large as the view, and the small tolerance keeps rounding
        // from counting as a gap.
        if (toLo < -0.001f)
            At(offset, axis) = toLo;
        else if (toHi > 0.001f)
            At(offset, axis) = toHi;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c)
        return;
    Vector2 current = c->anchoredPosition();
    // An axis that may not scroll keeps its current value, whatever the drag asked for.
    if (!horizontal)
        position.x = current.x;
    if (!vertical)
        position.y = current.y;
    if (position != current)
        c->SetAnchoredPosition(position);
    ReportPosition();
}

void ScrollRect::ReportPosition() {
    Vector2 now = normalizedPosition();
    if (now == lastReported_)
        return;
    // Stored before the call, so a listener that moves the content and comes back here is compared
    // with the current value.
    lastReported_ = now;
    onValueChanged.Invoke(now);
}

Vector2 ScrollRect::normalizedPosition() const {
    Vector2 out;
    if (!content)
        return out;
    Bounds b = ContentBoundsFilled();
    Bounds view = viewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = At(b.size(), axis) - At(view.size(), axis);
        float past = At(view.min(), axis) - At(b.min(), axis);
        // 0 is the left or bottom end and 1 the right or top. A view from 0 to 100 over content
        // from -150 to 150 hides 200 and is 150 past the start, so 0.75. Elastic overscroll goes
        // outside 0 to 1.
        At(out, axis) = hidden > 0.001f ? past / hidden : (past > 0.001f ? 1.0f : 0.0f);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPositionOnAxis(value.x, 0);
    SetNormalizedPositionOnAxis(value.y, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* c = content.Get();
    // An infinite or NaN value would end up in the content's position, so it is dropped.
    if (!c || !std::isfinite(value))
        return;
    Bounds b = ContentBoundsFilled();
    Bounds view = viewBounds();
    float hidden = At(b.size(), axis) - At(view.size(), axis);
    // The reverse of normalizedPosition: 0.75 with 200 hidden puts the content's lower edge 150
    // below the view's.
    float wantMin = At(view.min(), axis) - value * hidden;
    Vector2 position = c->anchoredPosition();
    float move = wantMin - At(b.min(), axis);
    if (std::fabs(move) > 0.001f) {
        At(position, axis) += move;
        c->SetAnchoredPosition(position);
        At(velocity_, axis) = 0.0f;
    }
    ReportPosition();
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    RectTransform* view = viewRect();
    RectTransform* c = content.Get();
    if (!isActiveAndEnabled() || !c || !view)
        return;
    // Measured in the view's space, which does not move with the content. If the point cannot be
    // converted, dragging_ stays as it was and no new start is recorded.
    if (!view->ScreenPointToLocalPoint(data.position, EventCamera(), pointerStartLocal_))
        return;
    contentStartPosition_ = c->anchoredPosition();
    previousPosition_ = contentStartPosition_;
    velocity_ = {};
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    RectTransform* view = viewRect();
    RectTransform* c = content.Get();
    if (!dragging_ || !isActiveAndEnabled() || !c || !view)
        return;
    Vector2 local;
    if (!view->ScreenPointToLocalPoint(data.position, EventCamera(), local))
        return;
    // Worked out from the start of the drag rather than added up step by step, so content held at
    // an edge picks up the finger again at the right place.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // The bounds reflect the content where it is now, so the move is taken from its current
    // position, not from the drag's start.
    Vector2 offset = CalculateOffset(position - c->anchoredPosition());
    position += offset;
    if (movementType == ScrollMovement::Elastic) {
        Bounds vb = viewBounds();
        // position is now exactly at the edge, and subtracting the resisted part lets some of the
        // pull back in: an offset of -100 in a view of 100 leaves the content about 35.5 past it.
        if (offset.x != 0.0f)
            position.x -= Resist(offset.x, vb.size().x);
        if (offset.y != 0.0f)
            position.y -= Resist(offset.y, vb.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c)
        return;
    const float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2::zero());
    if (!dragging_ && dt > 0.0f && (offset != Vector2::zero() || velocity_ != Vector2::zero())) {
        Vector2 position = c->anchoredPosition();
        const bool allowed[2] = {horizontal, vertical};
        for (int axis = 0; axis < 2; ++axis) {
            float& v = At(velocity_, axis);
            if (!allowed[axis]) {
                v = 0.0f;
                continue;
            }
            float& p = At(position, axis);
            float off = At(offset, axis);
            if (movementType == ScrollMovement::Elastic && off != 0.0f) {
                // The spring uses the same velocity as the glide, so a fling that crosses the edge
                // runs on into it smoothly. The floor on elasticity avoids a smoothing time of
                // zero.
                p = Mathf::SmoothDamp(p, p + off, v, std::max(elasticity, 1e-3f), dt);
                if (std::fabs(v) < 1.0f)
                    v = 0.0f;
            } else if (inertia) {
                // A power of the elapsed time makes the slowdown independent of the frame rate: at
                // a rate of 0.25 half the speed is left after half a second, however many frames
                // that took.
                v *= std::pow(Mathf::Clamp01(decelerationRate), dt);
                if (std::fabs(v) < 1.0f)
                    v = 0.0f;
                p += v * dt;
            } else {
                v = 0.0f;
            }
        }
        if (movementType == ScrollMovement::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0.0f) {
        Vector2 now = c->anchoredPosition();
        // Blends towards the latest speed, by 20% at a dt of 0.02, so one jerky frame does not
        // decide the fling and a finger held still lets the speed die away.
        velocity_ = Vector2::Lerp(velocity_, (now - previousPosition_) / dt, dt * 10.0f);
    }
    // Has to follow the speed measurement, which needs the position from the frame before.
    previousPosition_ = c->anchoredPosition();
    // Catches changes that did not pass through SetContentAnchoredPosition, such as a resized
    // content.
    ReportPosition();
}

} // namespace engine
