// Layout, scroll position and hit-testing. Everything here walks only the
// fixed cells and the cells on screen, never the whole row count.
#include <algorithm>
#include <climits>

#include "platform/Grids.h"

namespace platform {

// --- One axis seen through the layout ---

int TCustomGrid::TAxisView::Start(int index) const {
    if (index < 0 || index >= Axis->Count()) return -1;
    if (index < Fixed) return static_cast<int>(std::min<long long>(Axis->Extent(0, index, Line), INT_MAX));
    if (index < First) return -1;
    const long long start = FixedExtent + Axis->Extent(First, index, Line);
    return start >= AreaEnd ? -1 : static_cast<int>(start);
}

int TCustomGrid::TAxisView::IndexAt(int pos) const {
    if (pos < 0 || pos >= AreaEnd) return -1;
    // Sizes may be as large as an int holds: the running ends are taken wide.
    long long x = 0;
    for (int i = 0; i < Fixed; ++i) {
        x += static_cast<long long>(Axis->Size(i)) + Line;
        if (pos < x) return i;
    }
    x = FixedExtent;
    for (int i = First; i < Axis->Count() && x < AreaEnd; ++i) {
        x += static_cast<long long>(Axis->Size(i)) + Line;
        if (pos < x) return i;
    }
    return -1;
}

int TCustomGrid::TAxisView::DrawnEnd() const {
    long long x = FixedExtent;
    for (int i = First; i < Axis->Count() && x < AreaEnd; ++i) x += static_cast<long long>(Axis->Size(i)) + Line;
    return static_cast<int>(std::min<long long>(x, AreaEnd));
}

int TCustomGrid::TAxisView::FullyVisible() const {
    int count = 0;
    long long x = FixedExtent;
    for (int i = First; i < Axis->Count(); ++i) {
        if (x + Axis->Size(i) > AreaEnd) break;
        x += static_cast<long long>(Axis->Size(i)) + Line;
        ++count;
    }
    return count;
}

int TCustomGrid::TAxisView::FirstShowing(int index) const {
    const long long room = static_cast<long long>(AreaEnd) - FixedExtent;
    // The scroll limit is asked after every change of the count: where the
    // cells above index all have the default size it is worked out instead of
    // walked, so a grid of a million rows that grows by one pays no screenful
    // of size look-ups. The result is the one the walk below gives.
    if (index > Fixed && Axis->DefaultSized(Fixed, index)) {
        const long long size = Axis->DefaultSize();
        const long long step = size + Line;
        const long long before = index - Fixed;
        long long more = 0;
        if (step == 0) {
            more = size <= room ? before : 0;
        } else if (room >= size + step) {
            more = std::min(before, (room - size) / step);
        }
        return static_cast<int>(index - more);
    }
    long long used = Axis->Size(index);
    int first = index;
    while (first - 1 >= Fixed) {
        const long long next = used + Axis->Size(first - 1) + static_cast<long long>(Line);
        if (next > room) break;
        used = next;
        --first;
    }
    return std::max(first, Fixed);
}

// --- Layout ---

const TCustomGrid::TLayout& TCustomGrid::Layout() const {
    if (m_layoutValid) return m_layout;
    TLayout layout;
    layout.ColLine = (m_options.Contains(goFixedVertLine) || m_options.Contains(goVertLine))
                    ? m_gridLineWidth : 0;
    layout.RowLine = (m_options.Contains(goFixedHorzLine) || m_options.Contains(goHorzLine))
                    ? m_gridLineWidth : 0;
    layout.FixedWidth = static_cast<int>(std::min<long long>(m_cols.Extent(0, m_fixedCols, layout.ColLine), INT_MAX));
    layout.FixedHeight = static_cast<int>(std::min<long long>(m_rows.Extent(0, m_fixedRows, layout.RowLine), INT_MAX));
    const long long totalWidth = m_cols.Extent(0, ColCount(), layout.ColLine);
    const long long totalHeight = m_rows.Extent(0, RowCount(), layout.RowLine);
    const bool horzAllowed = m_scrollBars == ssHorizontal || m_scrollBars == ssBoth;
    const bool vertAllowed = m_scrollBars == ssVertical || m_scrollBars == ssBoth;
    // The scroll bars and the client area share what the border leaves.
    layout.Border = BorderWidth();
    const int innerWidth = std::max(0, Width() - 2 * layout.Border);
    const int innerHeight = std::max(0, Height() - 2 * layout.Border);
    // A bar takes room from the other axis, so one bar can call for the other:
    // two rounds settle it.
    for (int round = 0; round < 2; ++round) {
        const int width = innerWidth - (layout.VertBar ? GridScrollBarSize : 0);
        const int height = innerHeight - (layout.HorzBar ? GridScrollBarSize : 0);
        layout.HorzBar = horzAllowed && totalWidth > width;
        layout.VertBar = vertAllowed && totalHeight > height;
    }
    layout.AreaWidth = std::max(0, innerWidth - (layout.VertBar ? GridScrollBarSize : 0));
    layout.AreaHeight = std::max(0, innerHeight - (layout.HorzBar ? GridScrollBarSize : 0));
    m_layout = layout;
    m_layoutValid = true;
    // The last cell decides how far the grid may scroll.
    m_layout.MaxLeftCol = ColumnView().FirstShowing(ColCount() - 1);
    m_layout.MaxTopRow = RowView().FirstShowing(RowCount() - 1);
    return m_layout;
}

void TCustomGrid::LayoutChanged() {
    m_layoutValid = false;
    m_limitsHoldForAppends = false;
}

// A size, line width or scroll-bar change: the layout is rebuilt first, since
// the scroll limits and the editor's place are read from it, and the repaint
// comes last so that it shows the clamped scroll position.
void TCustomGrid::GeometryChanged() {
    LayoutChanged();
    ClampTopLeft();
    PlaceEditor();
    InvalidateGrid();
}

// The client area is what the border and the scroll bars leave, so the
// margins follow the layout; a bar on the right or at the bottom is as wide
// as it is, even when the control is too small to show all of it.
TRect TCustomGrid::NonClientMargins() const {
    const TLayout& layout = Layout();
    return TRect{layout.Border, layout.Border, std::max(0, Width() - layout.Border - layout.AreaWidth),
                 std::max(0, Height() - layout.Border - layout.AreaHeight)};
}

void TCustomGrid::NonClientChanged() { GeometryChanged(); }

TCustomGrid::TAxisView TCustomGrid::ColumnView() const {
    const TLayout& layout = Layout();
    return TAxisView{&m_cols, m_fixedCols, m_topLeft.X, layout.ColLine, layout.FixedWidth, layout.AreaWidth};
}

TCustomGrid::TAxisView TCustomGrid::RowView() const {
    const TLayout& layout = Layout();
    return TAxisView{&m_rows, m_fixedRows, m_topLeft.Y, layout.RowLine, layout.FixedHeight, layout.AreaHeight};
}

// --- Scroll position ---

void TCustomGrid::SetTopRow(int Value) { SetTopLeft(m_topLeft.X, Value); }

void TCustomGrid::SetLeftCol(int Value) { SetTopLeft(Value, m_topLeft.Y); }

void TCustomGrid::SetTopLeft(int col, int row) {
    const TLayout& layout = Layout();
    col = std::clamp(col, m_fixedCols, std::max(m_fixedCols, layout.MaxLeftCol));
    row = std::clamp(row, m_fixedRows, std::max(m_fixedRows, layout.MaxTopRow));
    if (col == m_topLeft.X && row == m_topLeft.Y) return;
    m_topLeft = {col, row};
    InvalidateGrid();
    TopLeftChanged();
}

void TCustomGrid::ClampTopLeft() { ClampTopLeftFrom(m_topLeft); }

// Limits the scroll position; before is what it was when the change that
// calls for the limit began, so that one change reports one move.
void TCustomGrid::ClampTopLeftFrom(TGridCoord before) {
    const TLayout& layout = Layout();
    m_topLeft.X = std::clamp(m_topLeft.X, m_fixedCols, std::max(m_fixedCols, layout.MaxLeftCol));
    m_topLeft.Y = std::clamp(m_topLeft.Y, m_fixedRows, std::max(m_fixedRows, layout.MaxTopRow));
    if (m_topLeft != before) {
        InvalidateGrid();
        TopLeftChanged();
    }
}

void TCustomGrid::ScrollIntoView(int col, int row) {
    int left = m_topLeft.X;
    int top = m_topLeft.Y;
    if (col >= m_fixedCols && col < ColCount()) {
        const TAxisView view = ColumnView();
        if (col < left) left = col;
        else if (col >= left + std::max(1, view.FullyVisible())) left = view.FirstShowing(col);
    }
    if (row >= m_fixedRows && row < RowCount()) {
        const TAxisView view = RowView();
        if (row < top) top = row;
        else if (row >= top + std::max(1, view.FullyVisible())) top = view.FirstShowing(row);
    }
    SetTopLeft(left, top);
}

void TCustomGrid::TopLeftChanged() {
    PlaceEditor();
    if (OnTopLeftChanged) OnTopLeftChanged(this);
}

int TCustomGrid::VisibleRowCount() const { return RowView().FullyVisible(); }

int TCustomGrid::VisibleColCount() const { return ColumnView().FullyVisible(); }

// --- Hit-testing ---

TRect TCustomGrid::CellRect(int ACol, int ARow) const {
    const TAxisView cols = ColumnView();
    const TAxisView rows = RowView();
    const int left = cols.Start(ACol);
    const int top = rows.Start(ARow);
    if (left < 0 || top < 0) return TRect{};
    const int right = static_cast<int>(std::min<long long>(static_cast<long long>(left) + m_cols.Size(ACol), cols.AreaEnd));
    const int bottom = static_cast<int>(std::min<long long>(static_cast<long long>(top) + m_rows.Size(ARow), rows.AreaEnd));
    if (left >= cols.AreaEnd || top >= rows.AreaEnd) return TRect{};
    return Rect(left, top, right, bottom);
}

// A point above the first row or left of the first column counts as on it
// (a drag target asks about points half a row above the pointer); only a point
// beyond the last cell shown gives -1.
TGridCoord TCustomGrid::MouseCoord(int X, int Y) const {
    const int col = ColumnView().IndexAt(std::max(X, 0));
    const int row = RowView().IndexAt(std::max(Y, 0));
    if (col < 0 || row < 0) return TGridCoord{-1, -1};
    return TGridCoord{col, row};
}

int TCustomGrid::GridWidth() const { return ColumnView().DrawnEnd(); }

int TCustomGrid::GridHeight() const { return RowView().DrawnEnd(); }

}  // namespace platform
