#pragma once

#include "engine/base/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridConstraint {
    Flexible,         // as many columns as fit the width
    FixedColumnCount, // constraintCount columns
    FixedRowCount,    // constraintCount rows
};

// Children in cells of one size, row by row from the top-left; the block of cells is placed in the
// rect by the alignment.
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    // Columns for n children in the current rect.
    int ColumnCount(int n) const;
    void SetLayout() override;
};

} // namespace engine
