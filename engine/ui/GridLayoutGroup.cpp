/*
 * Finds a column count from the constraint or the free width, aligns the whole block of cells
 * inside the padding, and hands each child its cell through PlaceChild.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

int GridLayoutGroup::ColumnCount(int n) const {
    if (n <= 0)
        return 1;
    const int count = std::max(constraintCount, 1);
    switch (constraint) {
    case GridConstraint::FixedColumnCount:
        return count;
    case GridConstraint::FixedRowCount:
        // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        return (n + count - 1) / count;
    case GridConstraint::Flexible:
        break;
    }
    RectTransform* self = rectTransform();
    float room = (self ? self->rect().width : 0.0f) - padding.horizontal();
    float step = cellSize.x + spacing.x;
    // The last column has no spacing after it, so one spacing is added to the room: 320 wide with
    // cells of 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps rounding from losing
    // an exact fit.
    int fit = step > 0.0f ? static_cast<int>(std::floor((room + spacing.x + 1e-3f) / step)) : n;
    return std::clamp(fit, 1, n);
}

void GridLayoutGroup::SetLayout() {
    RectTransform* self = rectTransform();
    if (!self)
        return;
    std::vector<RectTransform*> kids = LayoutChildren();
    if (kids.empty())
        return;
    const int n = static_cast<int>(kids.size());
    const int columns = ColumnCount(n);
    const int rows = (n + columns - 1) / columns;
    // With fewer children than columns, only the filled columns count towards the aligned width.
    const int usedColumns = std::min(columns, n);
    const Rect r = self->rect();
    const float blockW = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
    const float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    const float x0 = padding.left + (r.width - padding.horizontal() - blockW) * HorizontalFraction(childAlignment);
    const float y0 = padding.top + (r.height - padding.vertical() - blockH) * VerticalFractionFromTop(childAlignment);
    for (int i = 0; i < n; ++i) {
        int col = i % columns;
        int row = i / columns;
        PlaceChild(kids[static_cast<size_t>(i)], x0 + col * (cellSize.x + spacing.x),
                   y0 + row * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    }
}

} // namespace engine
