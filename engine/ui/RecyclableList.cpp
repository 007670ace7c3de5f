/*
 * Shows a long list through a small pool of cells that are moved and refilled as the content
 * scrolls. ReloadData reads the item count, sizes the content for all the items and refills the
 * pool; after that LateUpdate lets the scroll view move the content and UpdateCells reassigns the
 * cells that left the window. cells_ and cellIndex_ run in parallel and must change together. The
 * geometry helpers ask Grid() first, so list and grid share one path in which a plain list has one
 * column. Callbacks into the data source may destroy the list or swap the source, so both are
 * checked after each.
 */
#include "engine/ui/RecyclableList.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Copies the settings only. The copy has no data source, cells or count, so it needs a
// SetDataSource of its own before it loads.
RecyclableList::RecyclableList(const RecyclableList& other)
    : ScrollRect(other), prototypeCell(other.prototypeCell), direction(other.direction), spacing(other.spacing),
      padding(other.padding) {}

// Does not reload: once the list has loaded, call ReloadData to read the new source's count. A
// source that is no component is held as a bare pointer, so it must outlive its use here or be
// replaced first.
void RecyclableList::SetDataSource(IRecyclableListDataSource* source) {
    source_ = source;
    auto* owner = dynamic_cast<Component*>(source);
    sourceIsComponent_ = owner != nullptr;
    sourceOwner_ = owner;
}

IRecyclableListDataSource* RecyclableList::dataSource() const {
    // Checks the Ref before handing out source_, which would dangle once its component is
    // destroyed.
    if (sourceIsComponent_ && !sourceOwner_.IsAlive())
        return nullptr;
    return source_;
}

// -1 stands both for a cell that is not in the pool and for one that shows no item.
int RecyclableList::IndexOfCell(const RectTransform* cell) const {
    for (size_t i = 0; i < cells_.size(); ++i)
        if (cells_[i].Get() == cell)
            return cellIndex_[i];
    return -1;
}

// Looked up afresh on each call, so a group added or removed later is picked up. Being const does
// not make it free of effects: it switches an enabled group off.
GridLayoutGroup* RecyclableList::Grid() const {
    RectTransform* c = content.Get();
    if (!c || direction != ListDirection::Vertical)
        return nullptr;
    GridLayoutGroup* grid = c->gameObject()->GetComponent<GridLayoutGroup>();
    // The list places the cells itself; the group only carries the settings.
    if (grid && grid->enabled())
        grid->SetEnabled(false);
    return grid;
}

int RecyclableList::Columns() const {
    GridLayoutGroup* grid = Grid();
    // Kept at 1 or more because callers divide by it.
    return grid ? std::max(grid->constraintCount, 1) : 1;
}

const RectOffset& RecyclableList::Padding() const {
    GridLayoutGroup* grid = Grid();
    return grid ? grid->padding : padding;
}

float RecyclableList::Spacing() const {
    GridLayoutGroup* grid = Grid();
    return grid ? grid->spacing.y : spacing;
}

int RecyclableList::RowCount() const {
    const int columns = Columns();
    // Rounds up so that a part-filled row counts: 10 items in 3 columns make 4 rows.
    return (count_ + columns - 1) / columns;
}

float RecyclableList::CellLength() const {
    if (GridLayoutGroup* grid = Grid())
        return grid->cellSize.y;
    RectTransform* proto = prototypeCell.Get();
    if (!proto)
        return 0.0f;
    Vector2 size = proto->rect().size();
    return direction == ListDirection::Vertical ? size.y : size.x;
}

float RecyclableList::ViewLength() const {
    Vector3 size = viewBounds().size();
    return direction == ListDirection::Vertical ? size.y : size.x;
}

float RecyclableList::ScrollOffset() const {
    Bounds c = contentBounds();
    Bounds v = viewBounds();
    // Measured between the start edges in the view's local space: content top at 150 over a view
    // top at 100 is an offset of 50. It is negative when the content is pulled past its start.
    return direction == ListDirection::Vertical ? c.max().y - v.max().y : v.min().x - c.min().x;
}

// Leaves anchoredPosition alone, so a reload does not by itself reset the scroll. Each value is
// compared before it is set because a setter re-places the whole tree below the content.
void RecyclableList::PrepareContent() {
    RectTransform* c = content.Get();
    if (!c)
        return;
    const bool v = direction == ListDirection::Vertical;
    float length = CellLength();
    const RectOffset& pad = Padding();
    float start = v ? pad.top : pad.left;
    float end = v ? pad.bottom : pad.right;
    const int rows = RowCount();
    // Gaps lie between rows, one fewer than the rows: 4 rows of 50 with spacing 10 and padding 5
    // at both ends come to 10 + 200 + 30 = 240.
    float total = start + end + rows * length + std::max(rows - 1, 0) * Spacing();
    Vector2 lo = v ? Vector2(0.0f, 1.0f) : Vector2(0.0f, 0.0f);
    Vector2 hi = v ? Vector2(1.0f, 1.0f) : Vector2(0.0f, 1.0f);
    Vector2 pivot = v ? Vector2(0.5f, 1.0f) : Vector2(0.0f, 0.5f);
    if (c->anchorMin() != lo || c->anchorMax() != hi)
        c->SetAnchors(lo, hi);
    if (c->pivot() != pivot)
        c->SetPivot(pivot);
    Vector2 size = v ? Vector2(0.0f, total) : Vector2(total, 0.0f);
    if (c->sizeDelta() != size)
        c->SetSizeDelta(size);
}

void RecyclableList::PlaceCell(RectTransform* cell, int index) const {
    if (GridLayoutGroup* grid = Grid()) {
        const int columns = Columns();
        const int row = index / columns;
        const int column = index % columns;
        const Vector2 corner(0.0f, 1.0f);
        // Item 7 in 3 columns is row 2, column 1; with cells 100 wide, spacing 10 and left padding
        // 5 its x is 115. y is negated because rows run down from the top-left corner.
        Vector2 position(grid->padding.left + column * (grid->cellSize.x + grid->spacing.x),
                         -(grid->padding.top + row * (grid->cellSize.y + grid->spacing.y)));
        if (cell->anchorMin() != corner || cell->anchorMax() != corner)
            cell->SetAnchors(corner, corner);
        if (cell->pivot() != corner)
            cell->SetPivot(corner);
        if (cell->sizeDelta() != grid->cellSize)
            cell->SetSizeDelta(grid->cellSize);
        if (cell->anchoredPosition() != position)
            cell->SetAnchoredPosition(position);
        return;
    }
    const bool v = direction == ListDirection::Vertical;
    float length = CellLength();
    float at = (v ? padding.top : padding.left) + index * (length + spacing);
    Vector2 lo = v ? Vector2(0.0f, 1.0f) : Vector2(0.0f, 0.0f);
    Vector2 hi = v ? Vector2(1.0f, 1.0f) : Vector2(0.0f, 1.0f);
    Vector2 pivot = v ? Vector2(0.5f, 1.0f) : Vector2(0.0f, 0.5f);
    // Across the list the cell stretches with the content, less the padding. Left 20 and right 10
    // give a size of -30 and a shift of 5, which leaves exactly 20 and 10 at the sides.
    Vector2 size = v ? Vector2(-padding.horizontal(), length) : Vector2(length, -padding.vertical());
    Vector2 position =
        v ? Vector2((padding.left - padding.right) * 0.5f, -at) : Vector2(at, (padding.bottom - padding.top) * 0.5f);
    if (cell->anchorMin() != lo || cell->anchorMax() != hi)
        cell->SetAnchors(lo, hi);
    if (cell->pivot() != pivot)
        cell->SetPivot(pivot);
    if (cell->sizeDelta() != size)
        cell->SetSizeDelta(size);
    if (cell->anchoredPosition() != position)
        cell->SetAnchoredPosition(position);
}

void RecyclableList::ReloadData() {
    IRecyclableListDataSource* source = dataSource();
    count_ = source ? std::max(source->GetItemCount(), 0) : 0;
    // Set even without a source, so the automatic first load does not run after this.
    loaded_ = true;
    PrepareContent();
    UpdateCells(true);
}

void RecyclableList::UpdateCells(bool refillAll) {
    IRecyclableListDataSource* source = dataSource();
    RectTransform* c = content.Get();
    RectTransform* proto = prototypeCell.Get();
    if (!source || !c)
        return;
    if (!proto) {
        Log::Warning("RecyclableList \"" + gameObject()->name() + "\" has no prototype cell; it shows nothing");
        return;
    }
    const float step = CellLength() + Spacing();
    // Written as a negation so that NaN is turned away along with zero and negative steps, before
    // anything is divided by it.
    if (!(step > 0.0f))
        return;
    const int columns = Columns();
    // Cells of another prototype are not reused: a new prototype gets cells of its own.
    if (cellsMadeFrom_.Get() != proto) {
        for (const Ref<RectTransform>& cell : cells_)
            if (cell)
                Destroy(cell->gameObject());
        cells_.clear();
        cellIndex_.clear();
        cellsMadeFrom_ = proto;
    }
    // Cells destroyed by someone else are forgotten.
    for (size_t i = cells_.size(); i-- > 0;) {
        if (!cells_[i].IsAlive()) {
            cells_.erase(cells_.begin() + static_cast<std::ptrdiff_t>(i));
            cellIndex_.erase(cellIndex_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    const int visible = static_cast<int>(std::ceil(ViewLength() / step));
    // One row more than fits, because a part-scrolled view touches an extra one: a view of 300
    // with step 60 needs 5 + 1 rows, so 18 cells in 3 columns, capped at the item count.
    const int pool = count_ == 0 ? 0 : std::min(count_, (std::max(visible, 0) + 1) * columns);
    Ref<RecyclableList> self(this);
    while (static_cast<int>(cells_.size()) < pool) {
        GameObject* go = proto->gameObject()->world()->Instantiate(*proto->gameObject(), c);
        RectTransform* cell = RectTransform::Ensure(go);
        go->SetActive(true);
        cells_.emplace_back(cell);
        // Added before InitCell so that the two vectors already match if the callback looks at the
        // list.
        cellIndex_.push_back(-1);
        source->InitCell(cell);
        if (!self || dataSource() != source)
            return;
    }
    const float start = direction == ListDirection::Vertical ? Padding().top : Padding().left;
    // The first shown item starts a row, so a grid's cells keep their columns while it scrolls.
    const int lastFirstRow = std::max(RowCount() - (pool + columns - 1) / columns, 0);
    // With offset 130, start 10 and step 60 the first row is 2, which in 3 columns is item 6. The
    // clamp keeps the window on real rows while the content is pulled past either end.
    const int first =
        std::clamp(static_cast<int>(std::floor((ScrollOffset() - start) / step)), 0, lastFirstRow) * columns;
    std::vector<size_t> spare;
    for (size_t i = 0; i < cells_.size(); ++i) {
        int index = cellIndex_[i];
        bool inPool = static_cast<int>(i) < pool;
        if (!inPool) {
            cellIndex_[i] = -1;
            if (GameObject* go = cells_[i]->gameObject(); go->activeSelf())
                go->SetActive(false);
            continue;
        }
        // Index -1 is below first, so idle cells become spare by the same test.
        if (refillAll || index < first || index >= std::min(first + pool, count_)) {
            cellIndex_[i] = -1;
            spare.push_back(i);
        }
    }
    for (int index = first; index < std::min(first + pool, count_); ++index) {
        // An item that kept its cell is skipped, so a plain scroll calls SetCell just for items
        // that come into the window.
        if (std::find(cellIndex_.begin(), cellIndex_.end(), index) != cellIndex_.end() || spare.empty())
            continue;
        size_t i = spare.back();
        spare.pop_back();
        RectTransform* cell = cells_[i].Get();
        // Recorded before SetCell so that IndexOfCell already answers for this cell inside the
        // callback.
        cellIndex_[i] = index;
        if (!cell->gameObject()->activeSelf())
            cell->gameObject()->SetActive(true);
        PlaceCell(cell, index);
        source->SetCell(cell, index);
        if (!self || dataSource() != source)
            return;
    }
    // A grid's last row may leave cells of the pool with nothing to show.
    for (size_t i : spare)
        if (GameObject* go = cells_[i]->gameObject(); cellIndex_[i] < 0 && go->activeSelf())
            go->SetActive(false);
}

// Out-of-range indexes are clamped to the first or last item, and in a grid the item's row is what
// gets aligned.
void RecyclableList::ScrollToIndex(int index) {
    RectTransform* c = content.Get();
    if (!c || count_ == 0)
        return;
    const float step = CellLength() + Spacing();
    const bool v = direction == ListDirection::Vertical;
    float contentLength = v ? contentBounds().size().y : contentBounds().size().x;
    float maxOffset = std::max(contentLength - ViewLength(), 0.0f);
    const int line = std::clamp(index, 0, count_ - 1) / Columns();
    float target = std::clamp((v ? Padding().top : Padding().left) + line * step, 0.0f, maxOffset);
    // With step 60 and padding 5, item 3 starts at 185; from offset 50 that is a move of 135.
    // Vertical content goes up to scroll on, horizontal content goes left, hence the opposite
    // signs below.
    float move = target - ScrollOffset();
    Vector2 position = c->anchoredPosition();
    if (v)
        position.y += move;
    else
        position.x -= move;
    c->SetAnchoredPosition(position);
    StopMovement();
    // Refills at once rather than waiting for LateUpdate, so the cells match the new position
    // before listeners hear of it.
    UpdateCells(false);
    ReportPosition();
}

void RecyclableList::Start() {
    // The direction overrides whatever the two axis flags were set to.
    vertical = direction == ListDirection::Vertical;
    horizontal = !vertical;
    if (!loaded_ && dataSource())
        ReloadData();
}

void RecyclableList::LateUpdate() {
    // Goes first because it moves the content; the cells are then chosen from this frame's offset.
    ScrollRect::LateUpdate();
    if (!loaded_ && dataSource())
        ReloadData();
    else
        UpdateCells(false);
}

} // namespace engine
