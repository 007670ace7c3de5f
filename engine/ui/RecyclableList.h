#pragma once

#include "engine/object/Ref.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/ScrollRect.h"

#include <vector>

namespace engine {

class GridLayoutGroup;
class RectTransform;

// What a recyclable list shows: how many items, and what each cell shows.
class IRecyclableListDataSource {
public:
    virtual ~IRecyclableListDataSource() = default;
    virtual int GetItemCount() = 0;
    // Once per cell, when it is made.
    virtual void InitCell(RectTransform* /*cell*/) {}
    // Whenever a cell comes to show item index.
    virtual void SetCell(RectTransform* cell, int index) = 0;
};

enum class ListDirection { Vertical, Horizontal };

// A scroll view over many items of one size that keeps only the cells in view, plus one, and hands
// them over to the items scrolling in. Cells are copies of prototypeCell (an inactive object, in or
// out of the content; a new prototype replaces the cells made from the old one) made under the content, which the list sizes and pins to its start edge;
// the content takes no layout group. Item 0 is at the top (vertical) or the left (horizontal).
// A vertical list whose content carries a GridLayoutGroup is a grid: constraintCount columns of cells of
// its cellSize, its spacing and padding in place of the list's own; the list switches the group off and
// places the cells itself.
class RecyclableList : public ScrollRect {
public:
    Ref<RectTransform> prototypeCell;
    ListDirection direction = ListDirection::Vertical;
    float spacing = 0.0f;
    RectOffset padding;

    RecyclableList() = default;
    RecyclableList(const RecyclableList& other);

    // A component as the source is forgotten when it is destroyed.
    void SetDataSource(IRecyclableListDataSource* source);
    IRecyclableListDataSource* dataSource() const;

    // Reads the item count again, resizes the content and refills every cell.
    void ReloadData();
    int itemCount() const { return count_; }
    // The cells that exist (shown or spare), and which item each shows (-1: none).
    const std::vector<Ref<RectTransform>>& cells() const { return cells_; }
    int IndexOfCell(const RectTransform* cell) const;
    // Scrolls so that item index sits at the start edge (as far as the content allows).
    void ScrollToIndex(int index);

    void Start() override;
    void LateUpdate() override;

private:
    GridLayoutGroup* Grid() const;
    int Columns() const;
    int RowCount() const;
    const RectOffset& Padding() const;
    float Spacing() const;
    float CellLength() const;
    float ViewLength() const;
    // How far the content has been scrolled from its start.
    float ScrollOffset() const;
    void PrepareContent();
    void PlaceCell(RectTransform* cell, int index) const;
    void UpdateCells(bool refillAll);

    IRecyclableListDataSource* source_ = nullptr;
    Ref<Component> sourceOwner_;
    bool sourceIsComponent_ = false;
    std::vector<Ref<RectTransform>> cells_;
    Ref<RectTransform> cellsMadeFrom_;
    std::vector<int> cellIndex_;
    int count_ = 0;
    bool loaded_ = false;
};

} // namespace engine
