// TReportListView and type-ahead search: with IncrementalSearch on, the
// characters typed while the editor stays closed build a prefix, and the
// current row moves to the first shown row, from the current one on and
// wrapping, whose text in the search column begins with it (case folded as
// the filter folds). The prefix is kept between keys that come less than
// kTypeAheadPauseMs apart, measured on the platform's clock, the one input
// events are stamped with.
#include <string_view>

#include "platform/Backend.h"
#include "platform/Utf8.h"
#include "platform/controls/ControlWatch.h"
#include "replist/FoldedSearch.h"
#include "replist/PaintSuspension.h"
#include "replist/ReportListView.h"

namespace orvex {

namespace {

// Whether the last character of Text still waits for continuation bytes (a
// character typed as several single-byte key presses).
bool EndsInsideCharacter(std::string_view text) {
    std::size_t start = text.size();
    int continuations = 0;
    while (start > 0 && continuations < 4) {
        const auto byte = static_cast<unsigned char>(text[start - 1]);
        if ((byte & 0xC0) != 0x80) break;
        --start;
        ++continuations;
    }
    if (start == 0) return false;
    const auto lead = static_cast<unsigned char>(text[start - 1]);
    int needed = 0;
    if ((lead & 0xE0) == 0xC0) needed = 1;
    else if ((lead & 0xF0) == 0xE0) needed = 2;
    else if ((lead & 0xF8) == 0xF0) needed = 3;
    return continuations < needed;
}

}  // namespace

void TReportListView::SetIncrementalSearch(bool Value) {
    m_incrementalSearch = Value;
    m_typeAheadPrefix.clear();
}

int TReportListView::TypeAheadColumn() const {
    if (m_incrementalSearchColumn != 0) return m_incrementalSearchColumn;
    const int sorted = m_reportData->SortColumn();
    return sorted >= 1 && sorted <= NrOfColumns() ? sorted : 1;
}

void TReportListView::ExpireTypeAhead() {
    const std::int64_t now = platform::Backend().NowMs();
    if (now - m_typeAheadLastMs >= kTypeAheadPauseMs) m_typeAheadPrefix.clear();
    m_typeAheadLastMs = now;
}

// Backspace and Escape edit the prefix; true when Key was one of them.
bool TReportListView::TypeAheadKey(std::uint16_t Key) {
    if (Key != platform::VK_BACK && Key != platform::VK_ESCAPE) return false;
    ExpireTypeAhead();
    if (Key == platform::VK_ESCAPE) {
        m_typeAheadPrefix.clear();
    } else {
        m_typeAheadPrefix.resize(platform::Utf8PreviousCharStart(m_typeAheadPrefix, m_typeAheadPrefix.size()));
    }
    return true;
}

void TReportListView::TypeAhead(char Key) {
    const auto code = static_cast<unsigned char>(Key);
    if (code < ' ' || code == 0x7F) return;
    ExpireTypeAhead();
    m_typeAheadPrefix += Key;
    if (EndsInsideCharacter(m_typeAheadPrefix)) return;

    const int col = TypeAheadColumn();
    const int count = GridDataRows();
    if (col < 1 || col > NrOfColumns() || count == 0 || NrOfRows() == 0) return;
    const auto index = static_cast<std::size_t>(col - 1);
    if (index < m_maskedColumns.size() && m_maskedColumns[index]) return;
    const bool marked = m_reportData->CheckMode(col) != cmNone;

    const TFoldedSearch search(m_typeAheadPrefix);
    const TStringArray& table = *m_reportData->Table();
    const int headers = FixedRows();
    int start = Row() - headers;
    if (start < 0 || start >= count) start = 0;
    for (int step = 0; step < count; ++step) {
        const int gridRow = headers + (start + step) % count;
        std::string_view text = table.CellView(col, DataRowOf(gridRow));
        if (marked && !text.empty()) text.remove_prefix(1);
        if (!search.Begins(text)) continue;

        // The selection follows as for a cursor key.
        platform::detail::TControlWatch alive(this);
        FocusCell(platform::TCustomGrid::Col(), gridRow, platform::TSelectionAnchor::Move);
        if (alive.Get() == nullptr) return;
        TPaintSuspension suspension(*this);
        ClearRowSelection();
        SelectRowBit(DataRowOf(Selection().Top));
        suspension.Restore();
        if (alive.Get() == nullptr) return;
        DoSelectedChange();
        return;
    }
}

}  // namespace orvex
