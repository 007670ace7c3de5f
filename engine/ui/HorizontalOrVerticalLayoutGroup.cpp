/*
 * Lays children out along a main axis, chosen by vertical_, in two passes. The first gives each
 * child a size and a slot and adds up the slots; the second walks the slots from the aligned start
 * and places each child in its own. Values named main run along the row or column, those named
 * cross run across it.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* self = rectTransform();
    if (!self)
        return;
    std::vector<RectTransform*> kids = LayoutChildren();
    if (kids.empty())
        return;
    const Rect r = self->rect();
    const bool v = vertical_;
    const float mainStart = v ? padding.top : padding.left;
    const float crossStart = v ? padding.left : padding.top;
    const float mainRoom = (v ? r.height : r.width) - (v ? padding.vertical() : padding.horizontal());
    const float crossRoom = (v ? r.width : r.height) - (v ? padding.horizontal() : padding.vertical());
    const bool controlMain = v ? childControlHeight : childControlWidth;
    const bool controlCross = v ? childControlWidth : childControlHeight;
    const bool expandMain = v ? childForceExpandHeight : childForceExpandWidth;
    const float mainFraction = v ? VerticalFractionFromTop(childAlignment) : HorizontalFraction(childAlignment);
    const float crossFraction = v ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);

    const size_t n = kids.size();
    const float gaps = spacing * static_cast<float>(n - 1);
    // The early return keeps n at 1 or more. A room of 320 with spacing 10 and three children
    // gives (320 - 20) / 3 = 100 each.
    const float share = (mainRoom - gaps) / static_cast<float>(n);
    std::vector<float> sizes(n);
    std::vector<float> slots(n);
    float total = gaps;
    for (size_t i = 0; i < n; ++i) {
        Vector2 own = kids[i]->rect().size();
        sizes[i] = controlMain ? share : (v ? own.y : own.x);
        // A child larger than its share keeps its size, so the total can exceed the room.
        slots[i] = controlMain || !expandMain ? sizes[i] : std::max(sizes[i], share);
        total += slots[i];
    }

    float at = mainStart + (mainRoom - total) * mainFraction;
    for (size_t i = 0; i < n; ++i) {
        Vector2 own = kids[i]->rect().size();
        float crossSize = controlCross ? crossRoom : (v ? own.x : own.y);
        float crossAt = crossStart + (crossRoom - crossSize) * crossFraction;
        // In a slot of 100, a centred child of 50 starts 25 in.
        float mainAt = at + (slots[i] - sizes[i]) * mainFraction;
        if (v)
            PlaceChild(kids[i], crossAt, mainAt, crossSize, sizes[i]);
        else
            PlaceChild(kids[i], mainAt, crossAt, sizes[i], crossSize);
        at += slots[i] + spacing;
    }
}

} // namespace engine
