// Construction and the count, size and option properties of the grid base.
#include <algorithm>

#include "platform/Grids.h"

namespace platform {

namespace {

constexpr int kInitialCount = 5;
constexpr int kInitialColWidth = 64;
constexpr int kInitialRowHeight = 24;
constexpr int kInitialWidth = 320;
constexpr int kInitialHeight = 120;

void CheckIndex(const detail::TGridAxis& axis, int index) {
    if (index < 0 || index >= axis.Count()) {
        throw EInvalidGridOperation("Grid index out of range");
    }
}

}  // namespace

TCustomGrid::TCustomGrid(TComponent* AOwner) : TCustomControl(AOwner) {
    m_cols.SetDefaultSize(kInitialColWidth);
    m_rows.SetDefaultSize(kInitialRowHeight);
    m_cols.SetCount(kInitialCount);
    m_rows.SetCount(kInitialCount);
    m_options = {goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
    // The grid raises Click itself when the current cell moves and DblClick on
    // the second press of a double-click, so the platform must not do either.
    SetControlStyle({csCaptureMouse, csDoubleClicks});
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    SetControlBorder(bsSingle);
    SetBounds(Left(), Top(), kInitialWidth, kInitialHeight);
}

TCustomGrid::~TCustomGrid() = default;

void TCustomGrid::SetColCount(int Value) {
    Value = std::max(Value, 1);
    if (Value == ColCount()) return;
    const int oldCols = ColCount();
    const bool hadEditor = CloseEditorForCountChange();
    if (m_fixedCols >= Value) m_fixedCols = Value - 1;
    const TGridCoord currentBefore = m_current;
    m_cols.SetCount(Value);
    CountChanged(oldCols, RowCount(), currentBefore, hadEditor);
}

void TCustomGrid::SetRowCount(int Value) {
    Value = std::max(Value, 1);
    if (Value == RowCount()) return;
    const int oldRows = RowCount();
    const bool hadEditor = CloseEditorForCountChange();
    if (m_fixedRows >= Value) m_fixedRows = Value - 1;
    const TGridCoord currentBefore = m_current;
    m_rows.SetCount(Value);
    CountChanged(ColCount(), oldRows, currentBefore, hadEditor);
}

void TCustomGrid::SetFixedCols(int Value) {
    if (Value < 0 || Value >= ColCount()) {
        throw EInvalidGridOperation("Fixed column count must be less than column count");
    }
    if (Value == m_fixedCols) return;
    const bool hadEditor = CloseEditorForCountChange();
    m_fixedCols = Value;
    const TGridCoord currentBefore = m_current;
    ResetToFixedCorner();
    CountChanged(ColCount(), RowCount(), currentBefore, hadEditor);
}

void TCustomGrid::SetFixedRows(int Value) {
    if (Value < 0 || Value >= RowCount()) {
        throw EInvalidGridOperation("Fixed row count must be less than row count");
    }
    if (Value == m_fixedRows) return;
    const bool hadEditor = CloseEditorForCountChange();
    m_fixedRows = Value;
    const TGridCoord currentBefore = m_current;
    ResetToFixedCorner();
    CountChanged(ColCount(), RowCount(), currentBefore, hadEditor);
}

// The editor reports its text before a count changes: a handler that throws
// there then leaves the grid with its old counts instead of a new count whose
// layout was never brought up to date. Returns whether the editor was open.
bool TCustomGrid::CloseEditorForCountChange() {
    const bool hadEditor = m_editorShowing;
    if (hadEditor) HideEditor();
    return hadEditor;
}

// A change of the fixed counts starts the grid afresh, as a classic grid does:
// the first scrollable cell is at the top left and is the current cell.
void TCustomGrid::ResetToFixedCorner() {
    m_topLeft = TGridCoord{m_fixedCols, m_fixedRows};
    m_current = m_topLeft;
    m_anchor = m_current;
}

// Keeps the scroll position, the current cell and the anchor consistent with
// new counts. Only a coordinate that was inside the grid and now lies beyond
// the new count moves, to the last row or column. One that the owner placed
// in the fixed cells or outside the grid (to show no current cell) stays.
// A current cell moved here, or by the fixed counts before, was not offered
// to SelectCell; the owner hears of it before the editor may open again.
void TCustomGrid::CountChanged(int oldColCount, int oldRowCount, TGridCoord currentBefore, bool hadEditor) {
    auto follow = [](int& value, int oldCount, int count) {
        if (value < oldCount && value >= count) value = count - 1;
    };
    follow(m_current.X, oldColCount, ColCount());
    follow(m_current.Y, oldRowCount, RowCount());
    follow(m_anchor.X, oldColCount, ColCount());
    follow(m_anchor.Y, oldRowCount, RowCount());
    // Rows added at the end only raise the scroll limits (a scroll bar they
    // bring leaves less room, so the last cells start later), so a scroll
    // position within the old limits stays within the new ones. The layout is
    // then worked out when it is next asked for, not once per added row; the
    // old limits stay good for the next rows added at the end.
    const bool limitsKnown = m_layoutValid || m_limitsHoldForAppends;
    const bool withinLimits = limitsKnown && ColCount() == oldColCount && RowCount() > oldRowCount &&
                              m_topLeft.X >= m_fixedCols && m_topLeft.X <= std::max(m_fixedCols, m_layout.MaxLeftCol) &&
                              m_topLeft.Y >= m_fixedRows && m_topLeft.Y <= std::max(m_fixedRows, m_layout.MaxTopRow);
    LayoutChanged();
    m_limitsHoldForAppends = withinLimits;
    if (!withinLimits) {
        const TGridCoord before = m_topLeft;
        m_topLeft.X = std::max(m_topLeft.X, m_fixedCols);
        m_topLeft.Y = std::max(m_topLeft.Y, m_fixedRows);
        ClampTopLeftFrom(before);
    }
    InvalidateGrid();
    if (m_current != currentBefore) CurrentCellRelocated();
    if (hadEditor) ShowEditor();
}

int TCustomGrid::ColWidths(int index) const {
    CheckIndex(m_cols, index);
    return m_cols.Size(index);
}

void TCustomGrid::SetColWidths(int index, int Value) {
    CheckIndex(m_cols, index);
    Value = std::max(Value, 0);
    if (Value == m_cols.Size(index)) return;
    m_cols.SetSize(index, Value);
    GeometryChanged();
}

int TCustomGrid::RowHeights(int index) const {
    CheckIndex(m_rows, index);
    return m_rows.Size(index);
}

void TCustomGrid::SetRowHeights(int index, int Value) {
    CheckIndex(m_rows, index);
    Value = std::max(Value, 0);
    if (Value == m_rows.Size(index)) return;
    m_rows.SetSize(index, Value);
    GeometryChanged();
}

void TCustomGrid::SetDefaultColWidth(int Value) {
    Value = std::max(Value, 0);
    m_cols.SetDefaultSize(Value);
    GeometryChanged();
}

void TCustomGrid::SetDefaultRowHeight(int Value) {
    Value = std::max(Value, 0);
    m_rows.SetDefaultSize(Value);
    GeometryChanged();
}

void TCustomGrid::SetGridLineWidth(int Value) {
    Value = std::max(Value, 0);
    if (Value == m_gridLineWidth) return;
    m_gridLineWidth = Value;
    GeometryChanged();
}

void TCustomGrid::SetScrollBars(TScrollStyle Value) {
    if (Value == m_scrollBars) return;
    m_scrollBars = Value;
    GeometryChanged();
}

void TCustomGrid::SetOptions(TGridOptions Value) {
    if (Value == m_options) return;
    const TGridOptions lineOptions{goFixedVertLine, goVertLine, goFixedHorzLine, goHorzLine};
    const bool linesChanged = (Value * lineOptions) != (m_options * lineOptions);
    m_options = Value;
    if (!m_options.Contains(goEditing) || m_options.Contains(goRowSelect)) {
        HideEditor();
    } else if (m_options.Contains(goAlwaysShowEditor) && (Focused() || EditorMode())) {
        ShowEditor();
    }
    if (linesChanged) {
        GeometryChanged();
    } else {
        InvalidateGrid();
    }
}

void TCustomGrid::SetDefaultDrawing(bool Value) {
    if (Value == m_defaultDrawing) return;
    m_defaultDrawing = Value;
    InvalidateGrid();
}

void TCustomGrid::SetFixedColor(TColor Value) {
    if (Value == m_fixedColor) return;
    m_fixedColor = Value;
    InvalidateGrid();
}

void TCustomGrid::InvalidateGrid() { Invalidate(); }

void TCustomGrid::InvalidateCell(int ACol, int ARow) {
    // The whole client area is one back buffer; invalidating more than the
    // cell costs a repaint of cells that look the same, never a wrong picture.
    if (!IsRectEmpty(CellRect(ACol, ARow))) Invalidate();
}

void TCustomGrid::InvalidateRow(int ARow) {
    if (ARow >= 0 && ARow < RowCount()) Invalidate();
}

void TCustomGrid::InvalidateCol(int ACol) {
    if (ACol >= 0 && ACol < ColCount()) Invalidate();
}

void TCustomGrid::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    // The control's SetBounds has already invalidated what a move or a new
    // size needs, so the grid's own repaint is left out here.
    LayoutChanged();
    ClampTopLeft();
    PlaceEditor();
}

void TCustomGrid::Resized() {
    LayoutChanged();
    TCustomControl::Resized();
}

void TCustomGrid::SetEnabled(bool Value) {
    if (!Value) HideEditor();
    TCustomControl::SetEnabled(Value);
    Invalidate();
}

void TCustomGrid::CreateWnd() { TCustomControl::CreateWnd(); }


}  // namespace platform
