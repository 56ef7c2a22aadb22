// The current cell, the anchor of the selection and the selection rectangle.
#include <algorithm>

#include "platform/Grids.h"
#include "platform/controls/ControlWatch.h"

namespace platform {

void TCustomGrid::SetCol(int Value) { FocusCell(Value, m_current.Y, TSelectionAnchor::Move); }

void TCustomGrid::SetRow(int Value) { FocusCell(m_current.X, Value, TSelectionAnchor::Move); }

void TCustomGrid::FocusCell(int ACol, int ARow, TSelectionAnchor anchor) {
    ACol = std::clamp(ACol, m_fixedCols, ColCount() - 1);
    ARow = std::clamp(ARow, m_fixedRows, RowCount() - 1);
    if (ACol == m_current.X && ARow == m_current.Y) {
        // Nothing moves, but the anchor may still have to follow.
        if (anchor == TSelectionAnchor::Move && m_anchor != m_current) {
            m_anchor = m_current;
            InvalidateGrid();
        }
        ScrollIntoView(ACol, ARow);
        return;
    }
    detail::TControlWatch alive(this);
    // OnSelectCell may free the grid.
    if (!SelectCell(ACol, ARow) || alive.Get() == nullptr) return;
    MoveCurrent(ACol, ARow, anchor);
}

// Moves without asking SelectCell: the caller has asked already. The editor
// reports its text to the cell it was opened on before the cell changes.
// The edit and click handlers may free the grid.
void TCustomGrid::MoveCurrent(int col, int row, TSelectionAnchor anchor) {
    detail::TControlWatch alive(this);
    const bool reopen = m_editorShowing || m_options.Contains(goAlwaysShowEditor);
    HideEditor();
    if (alive.Get() == nullptr) return;
    m_current = {col, row};
    if (anchor == TSelectionAnchor::Move || !m_options.Contains(goRangeSelect)) m_anchor = m_current;
    ScrollIntoView(col, row);
    InvalidateGrid();
    Click();
    if (alive.Get() == nullptr) return;
    if (reopen && m_options.Contains(goAlwaysShowEditor)) ShowEditor();
}

TGridRect TCustomGrid::Selection() const {
    TGridRect r;
    r.Left = std::min(m_anchor.X, m_current.X);
    r.Right = std::max(m_anchor.X, m_current.X);
    r.Top = std::min(m_anchor.Y, m_current.Y);
    r.Bottom = std::max(m_anchor.Y, m_current.Y);
    if (m_options.Contains(goRowSelect)) {
        r.Left = m_fixedCols;
        r.Right = ColCount() - 1;
    }
    return r;
}

void TCustomGrid::SetSelection(const TGridRect& Value) {
    const TGridCoord current{Value.Right, Value.Bottom};
    // The editor belongs to the current cell: it closes (reporting its text)
    // only when that cell changes.
    if (current != m_current) HideEditor();
    m_anchor = {Value.Left, Value.Top};
    m_current = current;
    InvalidateGrid();
}

TGridDrawState TCustomGrid::CellState(int ACol, int ARow) const {
    TGridDrawState state;
    if (ACol < m_fixedCols || ARow < m_fixedRows) {
        state.Include(gdFixed);
        return state;
    }
    const bool focusedCell = ACol == m_current.X && ARow == m_current.Y;
    if (focusedCell) state.Include(gdFocused);
    const TGridRect sel = Selection();
    const bool inside =
        ACol >= sel.Left && ACol <= sel.Right && ARow >= sel.Top && ARow <= sel.Bottom;
    // The focused cell shows as selected only when asked to, or when whole
    // rows are selected.
    if (inside && (!focusedCell || m_options.Contains(goDrawFocusSelected) ||
                   m_options.Contains(goRowSelect))) {
        state.Include(gdSelected);
    }
    return state;
}

bool TCustomGrid::SelectCell(int, int) { return true; }

void TCustomGrid::CurrentCellRelocated() {}

}  // namespace platform
