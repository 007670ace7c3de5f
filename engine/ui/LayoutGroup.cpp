/*
 * Gives layouts their shared steps: gathering the children to place, and turning a place measured
 * from the top-left corner into anchors, size and position.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Awake() {
    RectTransform::Ensure(gameObject());
}

RectTransform* LayoutGroup::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform()->children()) {
        auto* rt = dynamic_cast<RectTransform*>(child);
        if (rt && child->gameObject()->activeSelf() && !child->gameObject()->IsDestroyed())
            out.push_back(rt);
    }
    return out;
}

void LayoutGroup::PlaceChild(RectTransform* child, float x, float yFromTop, float w, float h) const {
    const Vector2 topLeft{0.0f, 1.0f};
    if (child->anchorMin() != topLeft || child->anchorMax() != topLeft)
        child->SetAnchors(topLeft, topLeft);
    Vector2 size{w, h};
    // Setters run only on a change, since layouts run every frame.
    if (child->sizeDelta() != size)
        child->SetSizeDelta(size);
    Vector2 p = child->pivot();
    // Anchored positions locate the pivot, with y upwards. A 100 by 40 child at x 10, y 20 with a
    // centred pivot gets (60, -40).
    Vector2 at{x + p.x * w, -(yFromTop + (1.0f - p.y) * h)};
    if (child->anchoredPosition() != at)
        child->SetAnchoredPosition(at);
}

} // namespace engine
