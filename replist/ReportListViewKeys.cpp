// TReportListView and the keyboard: a cursor key makes the new current row the
// only selected row; AutoAdvance turns Enter into a move one row down; the
// in-place editor shows a cell without its check marker and stores every edit
// with the marker kept; scrolling repaints the whole grid; the wheel only raises
// the control's own wheel events.
//
// Editor coordinates. The grid base passes grid coordinates: data column
// ACol + 1 (not through ColumnOrder) and data row ARow - FixedRows + 1. The
// control's edit events get ACol as it came and the data row.
//
// A handler may free the list; after one, the steps go on only while the list
// is still there (the watch the platform's input router uses).
#include <string>

#include "platform/Utf8.h"
#include "platform/controls/ControlWatch.h"
#include "replist/PaintSuspension.h"
#include "replist/ReportListView.h"

namespace orvex {

namespace {

bool IsCursorKey(std::uint16_t key) {
    switch (key) {
        case platform::VK_PRIOR:
        case platform::VK_NEXT:
        case platform::VK_END:
        case platform::VK_HOME:
        case platform::VK_LEFT:
        case platform::VK_UP:
        case platform::VK_RIGHT:
        case platform::VK_DOWN:
            return true;
        default:
            return false;
    }
}

}  // namespace

void TReportListView::KeyDown(std::uint16_t& Key, platform::TShiftState Shift) {
    platform::detail::TControlWatch alive(this);
    platform::TCustomDrawGrid::KeyDown(Key, Shift);
    if (alive.Get() == nullptr || ClipboardKey(Key, Shift)) return;
    if (m_incrementalSearch && !EditorMode() && TypeAheadKey(Key)) return;
    // Modifiers are not looked at: Ctrl and Shift combinations count too.
    if (!IsCursorKey(Key)) return;

    TPaintSuspension suspension(*this);
    ClearRowSelection();
    SelectRowBit(DataRowOf(Selection().Top));
    suspension.Restore();
    if (alive.Get() == nullptr) return;
    DoCursorKeyAction(Key);
    if (alive.Get() == nullptr) return;
    DoSelectedChange();
}

void TReportListView::KeyPress(char& Key) {
    platform::detail::TControlWatch alive(this);
    platform::TCustomDrawGrid::KeyPress(Key);
    if (alive.Get() == nullptr) return;
    // A character that opened the editor reaches here from the editor.
    if (m_incrementalSearch && !EditorMode()) {
        TypeAhead(Key);
        if (alive.Get() == nullptr) return;
    }
    // The base turns Enter into #0 after opening or closing the editor, and
    // leaves it as #13 when the editor is always shown.
    if (m_autoAdvance && (Key == 0 || Key == '\r')) {
        std::uint16_t down = platform::VK_DOWN;
        KeyDown(down, platform::TShiftState{});
    }
}

// The edit mask of a cell: the base's (OnGetEditMask, grid coordinates), then
// OnRequestEditFormat with the data column and row, whose Format becomes the
// mask the editor opens with.
std::string TReportListView::GetEditMask(int ACol, int ARow) {
    platform::detail::TControlWatch alive(this);
    std::string format = platform::TCustomDrawGrid::GetEditMask(ACol, ARow);
    if (alive.Get() == nullptr) return format;
    if (OnRequestEditFormat) OnRequestEditFormat(this, ACol + 1, DataRowOf(ARow), format);
    return format;
}

std::string TReportListView::GetEditText(int ACol, int ARow) {
    const int col = ACol + 1;
    const int row = DataRowOf(ARow);
    std::string value;
    // Column 0 of the table is not a data column: a current cell left of the
    // columns reads empty like one right of them.
    if (col >= 1 && col <= NrOfColumns()) {
        value = m_reportData->Table()->Cell(col, row);
        if (m_reportData->CheckMode(col) != cmNone && !value.empty()) value.erase(0, 1);
    }
    if (OnGetEditText) OnGetEditText(this, ACol, row, value);
    return value;
}

void TReportListView::SetEditText(int ACol, int ARow, const std::string& Value) {
    const int col = ACol + 1;
    const int row = DataRowOf(ARow);
    if (col >= 1 && col <= NrOfColumns()) {
        TStringArray& table = *m_reportData->Table();
        std::string stored;
        if (m_reportData->CheckMode(col) != cmNone) {
            const std::string_view old = table.CellView(col, row);
            stored.assign(1, old.empty() || old[0] == kUncheckedMarker ? kUncheckedMarker : kCheckedMarker);
        }
        stored += Value;
        // The cut backs off to the last whole UTF-8 character.
        stored.resize(platform::Utf8PrefixBytes(stored, static_cast<std::size_t>(TStringArray::kMaxTextLength)));
        table.SetCell(col, row, stored);
    }
    // The base gets the data coordinates; it raises only its own, unpublished event.
    platform::detail::TControlWatch alive(this);
    platform::TCustomDrawGrid::SetEditText(col, row, Value);
    if (alive.Get() == nullptr) return;
    if (OnSetEditText) OnSetEditText(this, ACol, row, Value);
}

void TReportListView::TopLeftChanged() {
    // The header band moves with the columns: repaint all of it.
    InvalidateGrid();
    platform::TCustomDrawGrid::TopLeftChanged();
}

// The base's wheel handling, which would move the current row, is not called.
bool TReportListView::DoMouseWheelDown(platform::TShiftState Shift, platform::TPoint MousePos) {
    bool handled = false;
    if (OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, handled);
    return handled;
}

bool TReportListView::DoMouseWheelUp(platform::TShiftState Shift, platform::TPoint MousePos) {
    bool handled = false;
    if (OnMouseWheelUp) OnMouseWheelUp(this, Shift, MousePos, handled);
    return handled;
}

}  // namespace orvex
