// Keyboard and wheel: the On... handler first, then the move of the current
// cell, which scrolls it into view. A handler may free the grid; nothing of
// it is touched after that.
#include <algorithm>

#include "platform/Grids.h"
#include "platform/controls/ControlWatch.h"

namespace platform {

void TCustomGrid::KeyDown(std::uint16_t& Key, TShiftState Shift) {
    detail::TControlWatch alive(this);
    TCustomControl::KeyDown(Key, Shift);
    if (alive.Get() == nullptr || Key == 0) return;
    MoveByKey(Key, Shift);
}

void TCustomGrid::MoveByKey(std::uint16_t key, TShiftState Shift) {
    const bool ctrl = Shift.Contains(ssCtrl);
    const bool rowSelect = m_options.Contains(goRowSelect);
    const int firstCol = m_fixedCols;
    const int lastCol = ColCount() - 1;
    const int firstRow = m_fixedRows;
    const int lastRow = RowCount() - 1;
    // A current cell that the owner parked in the fixed cells or outside the
    // grid moves from where it is and is then limited to the scrollable
    // cells: Down from the header row lands on the first data row.
    int col = m_current.X;
    int row = m_current.Y;
    int left = m_topLeft.X;
    int top = m_topLeft.Y;
    const int page = std::max(1, VisibleRowCount());
    switch (key) {
        case VK_UP: --row; break;
        case VK_DOWN: ++row; break;
        case VK_LEFT:
            // Whole rows are selected: Left and Right scroll instead.
            if (rowSelect) --left;
            else --col;
            break;
        case VK_RIGHT:
            if (rowSelect) ++left;
            else ++col;
            break;
        case VK_PRIOR:
            row -= page;
            top -= page;
            break;
        case VK_NEXT:
            row += page;
            top += page;
            break;
        case VK_HOME:
            if (ctrl || rowSelect) row = firstRow;
            if (ctrl || !rowSelect) col = firstCol;
            break;
        case VK_END:
            if (ctrl || rowSelect) row = lastRow;
            if (ctrl || !rowSelect) col = lastCol;
            break;
        case VK_TAB:
            if (!m_options.Contains(goTabs)) return;
            // Tab walks the cells in reading order, from a cell inside them.
            col = std::clamp(col, firstCol, lastCol);
            row = std::clamp(row, firstRow, lastRow);
            if (Shift.Contains(ssShift)) {
                if (col > firstCol) --col;
                else if (row > firstRow) {
                    col = lastCol;
                    --row;
                }
            } else if (col < lastCol) {
                ++col;
            } else if (row < lastRow) {
                col = firstCol;
                ++row;
            }
            break;
        case VK_F2:
            ShowEditor();
            return;
        default:
            return;
    }
    if (left != m_topLeft.X || top != m_topLeft.Y) {
        detail::TControlWatch alive(this);
        SetTopLeft(left, top);
        if (alive.Get() == nullptr) return;
    }
    col = std::clamp(col, firstCol, lastCol);
    row = std::clamp(row, firstRow, lastRow);
    const bool extend = Shift.Contains(ssShift) && key != VK_TAB && m_options.Contains(goRangeSelect);
    FocusCell(col, row, extend ? TSelectionAnchor::Keep : TSelectionAnchor::Move);
}

// OnKeyPress first; then only Enter is the grid's: it opens or closes the
// editor and becomes #0. Every other character comes out as it went in.
void TCustomGrid::KeyPress(char& Key) {
    detail::TControlWatch alive(this);
    TCustomControl::KeyPress(Key);
    if (alive.Get() == nullptr) return;
    if (Key == '\r' && !m_options.Contains(goAlwaysShowEditor)) {
        if (EditorMode()) HideEditor();
        else ShowEditor();
        Key = 0;
    }
}

// Typing a printable character on a cell starts editing it: the editor opens
// before any KeyPress runs and gets the character as if it had been typed
// into it, so it passes the grid's KeyPress once, from the editor.
void TCustomGrid::CharArrived(char& Key) {
    const auto code = static_cast<unsigned char>(Key);
    const bool printable = code >= ' ' && code != 0x7F;
    if (printable && !EditorMode() && CanEditShow()) {
        detail::TControlWatch alive(this);
        ShowEditor();
        if (alive.Get() == nullptr) return;
        if (EditorMode() && m_editor != nullptr) {
            m_editor->KeyPress(Key);
            return;
        }
    }
    TCustomControl::CharArrived(Key);
}

bool TCustomGrid::WantTabs() const { return m_options.Contains(goTabs); }

bool TCustomGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    detail::TControlWatch alive(this);
    if (TCustomControl::DoMouseWheelDown(Shift, MousePos) || alive.Get() == nullptr) return true;
    // FocusCell limits the row, so a parked current cell lands on the first
    // (last) data row, as with the cursor keys.
    FocusCell(m_current.X, m_current.Y + 1, TSelectionAnchor::Move);
    return true;
}

bool TCustomGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    detail::TControlWatch alive(this);
    if (TCustomControl::DoMouseWheelUp(Shift, MousePos) || alive.Get() == nullptr) return true;
    FocusCell(m_current.X, m_current.Y - 1, TSelectionAnchor::Move);
    return true;
}

void TCustomGrid::DoEnter() {
    TCustomControl::DoEnter();
    if (m_options.Contains(goAlwaysShowEditor)) ShowEditor();
    Invalidate();
}

void TCustomGrid::DoExit() {
    TCustomControl::DoExit();
    Invalidate();
}

}  // namespace platform
