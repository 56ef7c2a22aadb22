// TReportListView and the mouse: a press on a column header sorts, a press in a
// data cell switches the editing option, toggles a check box or radio button and
// selects rows by RowSelectMode; a release beyond the cells clears a multiple
// selection; a double click on a header border sizes the column to its contents
// (measuring and sorting themselves are in ReportListViewColumns.cpp).
//
// The grid base handles every press, release and double click first (it moves
// the current cell, opens the editor, raises OnMouseDown); the steps here run
// after it and read the current cell it left. Changes of the selection bits go
// through the string table one write at a time, each raising OnChange, with
// painting suspended so that a click paints once.
//
// Any handler raised on the way may free the list. The router survives that
// by watching the control; so do these steps: after a handler they go on only
// while the list is still there.
//
// Sections: helpers, press, header click, cell click, release and move,
// SelectCell, double click on a header border.
#include <algorithm>
#include <cstdlib>

#include "platform/Forms.h"
#include "platform/controls/ControlWatch.h"
#include "replist/PaintSuspension.h"
#include "replist/ReportListView.h"

namespace orvex {

namespace {

using platform::TShiftState;

// A header press this close to either border of its cell neither sorts nor
// counts as inside the cell for the double-click sizing.
constexpr int kHeaderBorderZone = 4;
// Width of the check-box zone at the left of a check or radio cell.
constexpr int kCheckZoneWidth = 18;

// Shows the hourglass on the screen and puts the remembered cursor back when
// the scope ends, also when a handler called by the sort throws.
class THourGlass {
public:
    THourGlass() : m_remembered(platform::Screen.Cursor()) { platform::Screen.SetCursor(platform::crHourGlass); }
    ~THourGlass() { Restore(); }
    THourGlass(const THourGlass&) = delete;
    THourGlass& operator=(const THourGlass&) = delete;
    void Restore() {
        if (m_restored) return;
        m_restored = true;
        platform::Screen.SetCursor(m_remembered);
    }

private:
    platform::TCursor m_remembered;
    bool m_restored = false;
};

bool NearHeaderBorder(int x, const platform::TRect& cell) {
    return std::abs(x - cell.Left) <= kHeaderBorderZone || std::abs(x - cell.Right) <= kHeaderBorderZone;
}

}  // namespace

// ---------------------------------------------------------------------------
// Helpers

// Without anything to see the writes, only the selected rows are visited.
void TReportListView::ClearRowSelection() {
    TStringArray& table = *m_reportData->Table();
    if (!table.ChangeObservable()) {
        table.ClearRowAttribBits(kRowSelected, NrOfRows());
        return;
    }
    for (int row = 1; row <= NrOfRows(); ++row) {
        table.SetRowAttrib(row, static_cast<std::uint8_t>(table.RowAttrib(row) & ~kRowSelected));
    }
}

// The table ignores rows it does not have; its one kept row of an empty report
// is written like any other and cleared when the report grows again.
void TReportListView::SelectRowBit(int Row) {
    TStringArray& table = *m_reportData->Table();
    table.SetRowAttrib(Row, static_cast<std::uint8_t>(table.RowAttrib(Row) | kRowSelected));
}

void TReportListView::DoBeforeCheckedChange(bool& State, int Col, int Row) {
    if (OnBeforeCheckedChange) OnBeforeCheckedChange(this, State, Col, Row);
}

void TReportListView::DoCheckedChange(bool State, int Col, int Row) {
    bool copy = State;
    if (OnCheckedChange) OnCheckedChange(this, copy, Col, Row);
}

// ---------------------------------------------------------------------------
// Press

void TReportListView::MouseDown(platform::TMouseButton Button, TShiftState Shift, int X, int Y) {
    m_borderDoubleClick = false;
    platform::detail::TControlWatch alive(this);
    platform::TCustomDrawGrid::MouseDown(Button, Shift, X, Y);
    if (alive.Get() == nullptr) return;
    // The base's DblClick has just sized a column from the border under this
    // press. Such a press never sorts, but read against the new widths it could
    // fall inside the next header cell and sort that column.
    if (m_borderDoubleClick) {
        m_borderDoubleClick = false;
        return;
    }
    // Strict on all four sides: pixel row and column 0 and the edges of the
    // cells get nothing more.
    if (X <= 0 || Y <= 0 || X >= GridWidth() || Y >= GridHeight() || Button != platform::mbLeft) return;
    const platform::TGridCoord cell = MouseCoord(X, Y);
    if (cell.X < 0 || cell.X >= static_cast<int>(m_columnOrder.size()) || cell.Y < 0) return;
    const int col = m_columnOrder[static_cast<std::size_t>(cell.X)] + 1;
    if (cell.Y == ColumnHeaderRow()) {
        HeaderClick(X, cell.X, cell.Y, col);
    } else {
        CellClick(Shift, X, cell.X, cell.Y, col);
    }
}

// ---------------------------------------------------------------------------
// Header click: sort, and keep the grid's current row on its record.

void TReportListView::HeaderClick(int X, int GridCol, int GridRow, int Col) {
    if (!m_sortEnabled) return;
    if (NearHeaderBorder(X, CellRect(GridCol, GridRow))) return;

    THourGlass hourGlass;
    platform::TGridRect selection = Selection();
    TStringArray& table = *m_reportData->Table();
    const int physical = table.PhysicalRow(DataRowOf(selection.Top));

    // One direction flag for the whole control: each sorting click flips it.
    m_reportData->SetNextSortAscending(!m_reportData->NextSortAscending());
    platform::detail::TControlWatch alive(this);
    SortByColumn(Col, m_reportData->SecondSortColumn(), m_reportData->NextSortAscending());
    if (alive.Get() == nullptr) return;

    for (int row = 1; row <= NrOfRows(); ++row) {
        if (table.PhysicalRow(row) == physical) {
            selection.Top = selection.Bottom = GridRowOf(row);
            break;
        }
    }
    // Set also when no row matched: the selection is put back as it was.
    SetSelection(selection);
    hourGlass.Restore();
}

// ---------------------------------------------------------------------------
// Cell click

void TReportListView::CellClick(TShiftState Shift, int X, int GridCol, int GridRow, int Col) {
    TPaintSuspension suspension(*this);
    TStringArray& table = *m_reportData->Table();
    const int dataRow = DataRowOf(GridRow);
    // The blank grid row of a list whose rows are all hidden holds no row.
    if (m_shownRows && !m_shownRows->Shown(dataRow)) return;

    // The base has handled this press already: the option governs the next
    // press or key on this cell.
    const bool editable = Col >= 1 && Col <= static_cast<int>(m_editableColumns.size()) &&
                          m_editableColumns[static_cast<std::size_t>(Col - 1)];
    platform::TGridOptions options = Options();
    if (editable && (table.RowAttrib(dataRow) & kRowDisabled) == 0) {
        options.Include(platform::goEditing);
    } else {
        options.Exclude(platform::goEditing);
    }
    // Dropping the option closes an open editor, whose text goes to the edit handler.
    SetOptions(options);
    if (!suspension.ViewAlive()) return;

    const platform::TRect cell = CellRect(GridCol, GridRow);
    if (m_reportData->CheckMode(Col) != cmNone && X - cell.Left < kCheckZoneWidth && dataRow >= 1 &&
        (table.RowAttrib(dataRow) & kRowDisabled) == 0) {
        ToggleCheck(Col, dataRow);
        if (!suspension.ViewAlive()) return;
    }

    // A check handler may have changed the flag.
    m_paintSuspended = true;
    const int current = DataRowOf(Selection().Top);
    switch (m_rowSelectMode) {
        case kRowSelectSingle:
            ClearRowSelection();
            SelectRowBit(current);
            DoSelectedChange();
            break;
        case kRowSelectMultiple:
            if (Shift.Contains(platform::ssShift)) {
                // The range takes the anchor row's whole byte, not only its
                // selection bit.
                const std::uint8_t anchorByte = table.RowAttrib(m_selectionAnchorRow);
                const int first = std::max(1, std::min(m_selectionAnchorRow, current));
                // Rows beyond the table take no write, so the walk stops at its end.
                const int last = std::min(table.NrOfRows(), std::max(m_selectionAnchorRow, current));
                if (m_shownRows) {
                    SelectShownRange(first, last, anchorByte);
                } else {
                    for (int row = first; row <= last; ++row) table.SetRowAttrib(row, anchorByte);
                }
            } else {
                m_selectionAnchorRow = current;
                if (Shift.Contains(platform::ssCtrl) || !m_useCtrlForMultiSel) {
                    table.SetRowAttrib(current, static_cast<std::uint8_t>(table.RowAttrib(current) ^ kRowSelected));
                } else {
                    ClearRowSelection();
                    SelectRowBit(current);
                }
            }
            DoSelectedChange();
            break;
        default:
            break;
    }
    suspension.Restore();
}

void TReportListView::ToggleCheck(int Col, int Row) {
    TStringArray& table = *m_reportData->Table();
    std::string text = table.Cell(Col, Row);
    if (text.size() <= 1 && !m_showEmptyCheckBoxes) return;

    // The state the cell is to take: checked unless its marker shows checked.
    bool state = !(!text.empty() && text[0] != kUncheckedMarker);
    platform::detail::TControlWatch alive(this);
    DoBeforeCheckedChange(state, Col, Row);
    if (alive.Get() == nullptr) return;
    // The handler may have changed cells.
    text = table.Cell(Col, Row);
    char marker = state ? kCheckedMarker : kUncheckedMarker;
    if (m_reportData->CheckMode(Col) == cmRadio) {
        m_reportData->SetColumnChecks(Col, false, false);
        marker = kCheckedMarker;
    }
    if (text.empty()) {
        text.assign(1, marker);
    } else {
        text[0] = marker;
    }
    if (text.size() > static_cast<std::size_t>(TStringArray::kMaxTextLength)) {
        text.resize(static_cast<std::size_t>(TStringArray::kMaxTextLength));
    }
    table.SetCell(Col, Row, text);
    DoCheckedChange(!state, Col, Row);
}

// ---------------------------------------------------------------------------
// Release and move

void TReportListView::MouseUp(platform::TMouseButton Button, TShiftState Shift, int X, int Y) {
    platform::detail::TControlWatch alive(this);
    platform::TCustomDrawGrid::MouseUp(Button, Shift, X, Y);
    if (alive.Get() == nullptr) return;
    // The base holds the capture while a button is down, so the release may
    // lie outside the control. Only the release below the rows tests the button.
    if (m_rowSelectMode != kRowSelectMultiple) return;
    if (X > GridWidth() || (Y > GridHeight() && Button == platform::mbLeft)) {
        TPaintSuspension suspension(*this);
        ClearRowSelection();
        DoSelectedChange();
        suspension.Restore();
    }
}

void TReportListView::MouseMove(TShiftState Shift, int X, int Y) {
    // DblClick has no coordinates of its own and reads these.
    m_lastMouseX = X;
    m_lastMouseY = Y;
    platform::TCustomDrawGrid::MouseMove(Shift, X, Y);
}

// ---------------------------------------------------------------------------
// SelectCell: the editing option follows the column; the base's own check is
// not asked, OnSelectCell is raised once here.

bool TReportListView::SelectCell(int ACol, int ARow) {
    FollowEditableColumn(ACol, ARow);
    bool canSelect = true;
    if (OnSelectCell) OnSelectCell(this, ACol, ARow, canSelect);
    return canSelect;
}

// The grid moved the current cell itself (the header rows, the fixed column
// or the column count changed): the option follows the cell it now stands on,
// or the editor would open on a column that is not editable, a masked one too.
void TReportListView::CurrentCellRelocated() { FollowEditableColumn(Col(), Row()); }

// Neither ColumnOrder nor the row's disabled bit is consulted here.
void TReportListView::FollowEditableColumn(int ACol, int ARow) {
    platform::TGridOptions options = Options();
    const bool editable = ACol >= 0 && ACol < static_cast<int>(m_editableColumns.size()) &&
                          m_editableColumns[static_cast<std::size_t>(ACol)];
    if (ARow != 0 && editable) {
        options.Include(platform::goEditing);
    } else {
        options.Exclude(platform::goEditing);
    }
    SetOptions(options);
}

// ---------------------------------------------------------------------------
// Double click and column width

void TReportListView::DblClick() {
    if (m_lastMouseY < GridHeight() && m_columnHeadersVisible) {
        const platform::TGridCoord cell = MouseCoord(m_lastMouseX, m_lastMouseY);
        if (cell.Y >= 0 && cell.Y == ColumnHeaderRow()) {
            const platform::TRect rect = CellRect(cell.X, cell.Y);
            if (NearHeaderBorder(m_lastMouseX, rect)) {
                m_borderDoubleClick = true;
                // The column whose right border was hit: the one to the left
                // near the left border, this one near the right border.
                int position = m_lastMouseX < (rect.Left + rect.Right) / 2 ? cell.X : cell.X + 1;
                while (ColumnWidth(position) <= 0 && position > 1) --position;
                if (position >= 1 && position <= static_cast<int>(m_columnOrder.size())) {
                    AutoSizeColumn(m_columnOrder[static_cast<std::size_t>(position - 1)] + 1, true, 0);
                }
            }
            // Handled, on a border or not: OnDblClick is not raised.
            return;
        }
    }
    platform::TCustomDrawGrid::DblClick();
}

}  // namespace orvex
