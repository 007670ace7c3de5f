/*
 * Keeps a number within two limits and mirrors it in the anchors of a fill and a handle. A press
 * or drag becomes a local point on the track, then a 0..1 fraction, then a value passed to Set,
 * which clamps it, stores it, moves the visuals and raises the event. UpdateVisuals goes the other
 * way, from the stored value to a fraction to anchors, so both paths must flip reversed directions
 * alike.
 */
#include "engine/ui/Slider.h"

#include "engine/base/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Clamped(float v) const {
    // The limits may be given in reverse order, so they are sorted for the clamp, while the Lerp
    // calls keep them as given.
    float lo = std::min(minValue, maxValue);
    float hi = std::max(minValue, maxValue);
    // NaN and both infinities become the low limit, so positive infinity does not end at the high
    // one.
    if (!std::isfinite(v))
        v = lo;
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    // With equal limits there is no span to divide by, so the fraction is taken as 0.
    if (Mathf::Approximately(minValue, maxValue))
        return 0.0f;
    return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float n) {
    SetValue(Mathf::Lerp(minValue, maxValue, n));
}

void Slider::Set(float v, bool notify) {
    float next = Clamped(v);
    // Compared after clamping: with limits 0 and 1, asking for 5 while at 1 raises no event. The
    // visuals are still refreshed, since the limits or direction may have changed.
    if (next == value_) {
        UpdateVisuals();
        return;
    }
    // Stored before the event, so a listener that reads value() sees the new number.
    value_ = next;
    UpdateVisuals();
    if (notify)
        onValueChanged.Invoke(next);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int axis = horizontal() ? 0 : 1;
    auto along = [axis](Vector2 v, float x) {
        if (axis == 0)
            v.x = x;
        else
            v.y = x;
        return v;
    };
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 lo = fill->anchorMin();
        Vector2 hi = fill->anchorMax();
        // Reversed, the fill hangs from the far end: at n = 0.25 its anchors run from 0.75 to 1
        // and the handle sits at 0.75.
        if (reversed()) {
            lo = along(lo, 1.0f - n);
            hi = along(hi, 1.0f);
        } else {
            lo = along(lo, 0.0f);
            hi = along(hi, n);
        }
        if (lo != fill->anchorMin() || hi != fill->anchorMax())
            fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        float at = reversed() ? 1.0f - n : n;
        Vector2 lo = along(handle->anchorMin(), at);
        Vector2 hi = along(handle->anchorMax(), at);
        if (lo != handle->anchorMin() || hi != handle->anchorMax())
            handle->SetAnchors(lo, hi);
    }
}

void Slider::SetFromPointer(const PointerEventData& data) {
    RectTransform* track = nullptr;
    if (RectTransform* h = handleRect.Get())
        track = dynamic_cast<RectTransform*>(h->parent());
    if (!track)
        if (RectTransform* f = fillRect.Get())
            track = dynamic_cast<RectTransform*>(f->parent());
    if (!track)
        track = rectTransform();
    Canvas* canvas = GetComponentInParent<Canvas>();
    Camera* cam = canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
    Vector2 local;
    if (!track || !track->ScreenPointToLocalPoint(data.position, cam, local))
        return;
    Rect r = track->rect();
    float n = horizontal() ? Mathf::InverseLerp(r.xMin(), r.xMax(), local.x)
                           : Mathf::InverseLerp(r.yMin(), r.yMax(), local.y);
    // Right to left over 10..20, a press a quarter of the way from the left edge gives n = 0.25,
    // flipped to 0.75, so the value is 17.5.
    SetNormalizedValue(reversed() ? 1.0f - n : n);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable())
        SetFromPointer(data);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (IsInteractable())
        SetFromPointer(data);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // The limits are public and can change without passing through Set, so the stored value is
    // brought back into range here, with no event raised.
    value_ = Clamped(value_);
    UpdateVisuals();
}

void Slider::Start() {
    UpdateVisuals();
}

} // namespace engine
