// TReportListView and filtering: which data rows the grid holds while a filter
// is set, how the filter is evaluated, and how the hidden state follows rows
// that are sorted.
//
// The filter is a snapshot. SetFilter and ApplyFilter evaluate every data row
// once; afterwards only the row operations change the hidden state, by
// carrying it along with the rows (TShownRows). Nothing here runs per painted
// row: the grid only ever sees the shown rows.
#include <algorithm>
#include <memory>
#include <utility>

#include "platform/controls/ControlWatch.h"
#include "replist/FoldedSearch.h"
#include "replist/PaintSuspension.h"
#include "replist/ReportListView.h"

namespace orvex {

namespace {

bool Combine(TLogicOp op, bool internal, bool handler) {
    switch (op) {
        case loAND: return internal && handler;
        case loOR: return internal || handler;
        case loXOR: return internal != handler;
        case loANDNot: return internal && !handler;
        case loORNot: return internal || !handler;
        case loXORNot: return internal == handler;
    }
    return internal && handler;
}

struct TSearchedColumn {
    int Col;
    // The first character of a check column's text is its marker, not text.
    bool Marked;
};

}  // namespace

// ---------------------------------------------------------------------------
// Translation of rows

int TReportListView::FilteredDataRowOf(int GridRow) const {
    const int index = GridRow - FixedRows();
    if (index < 0) return index + 1;
    const int shown = m_shownRows->ShownCount();
    if (index >= shown) return NrOfRows() + 1 + (index - shown);
    return m_shownRows->RowAt(index);
}

int TReportListView::FilteredGridRowOf(int DataRow) const {
    if (DataRow < 1) return DataRow + FixedRows() - 1;
    if (DataRow > NrOfRows()) return FixedRows() + m_shownRows->ShownCount() + (DataRow - NrOfRows() - 1);
    return FixedRows() + m_shownRows->IndexOf(DataRow);
}

bool TReportListView::RowShown(int Row) const {
    if (Row < 1 || Row > NrOfRows()) return false;
    return !m_shownRows || m_shownRows->Shown(Row);
}

int TReportListView::ShownRowCount() const { return GridDataRows(); }

// ---------------------------------------------------------------------------
// Setting and clearing

void TReportListView::SetFilter(const std::string& Text, int Col) {
    // The editor stores into the grid row it was opened on, which may show
    // another data row once the filter changes.
    platform::detail::TControlWatch alive(this);
    HideEditor();
    if (alive.Get() == nullptr) return;
    std::string text = Text;
    std::vector<std::uint8_t> hidden = EvaluateFilter(text, Col);
    if (alive.Get() == nullptr) return;
    m_filterText = std::move(text);
    m_filterColumn = Col;
    ShowRows(std::make_unique<TShownRows>(std::move(hidden)));
}

void TReportListView::ApplyFilter() {
    if (!m_shownRows) return;
    SetFilter(m_filterText, m_filterColumn);
}

void TReportListView::ClearFilter() {
    if (!m_shownRows) return;
    platform::detail::TControlWatch alive(this);
    HideEditor();
    if (alive.Get() == nullptr) return;
    m_filterText.clear();
    m_filterColumn = 0;
    ShowRows(nullptr);
}

void TReportListView::SetFilterEmptyMessage(const std::string& Value) {
    if (Value == m_filterEmptyMessage) return;
    ApplyDisplaySetting(m_filterEmptyMessage, Value);
}

// One flag per data row; OnBeforeFilter has its say on each. Nothing of the
// control changes here, so a handler that throws leaves the filter as it was.
std::vector<std::uint8_t> TReportListView::EvaluateFilter(const std::string& Text, int Col) {
    const TFoldedSearch search(Text);
    std::vector<TSearchedColumn> columns;
    const int first = Col == 0 ? 1 : Col;
    const int last = Col == 0 ? NrOfColumns() : Col;
    for (int col = std::max(first, 1); col <= std::min(last, NrOfColumns()); ++col) {
        // A masked column shows asterisks, whatever it holds.
        const auto index = static_cast<std::size_t>(col - 1);
        if (index < m_maskedColumns.size() && m_maskedColumns[index]) continue;
        columns.push_back({col, m_reportData->CheckMode(col) != cmNone});
    }

    const TStringArray& table = *m_reportData->Table();
    const int rows = NrOfRows();
    // Column by column: each pass reads one column's cell references in
    // order, and a row found in one column is not searched in the next.
    std::vector<std::uint8_t> hidden(static_cast<std::size_t>(rows), search.Empty() ? 0 : 1);
    if (!search.Empty()) {
        for (const TSearchedColumn& column : columns) {
            table.ScanColumn(column.Col, [&](int row, std::string_view text) {
                // An empty report keeps one blank row in its table.
                if (row > rows) return;
                std::uint8_t& flag = hidden[static_cast<std::size_t>(row - 1)];
                if (flag == 0) return;
                if (column.Marked && !text.empty()) text.remove_prefix(1);
                flag = search.FoundIn(text) ? 0 : 1;
            });
        }
    }
    if (!OnBeforeFilter) return hidden;
    platform::detail::TControlWatch alive(this);
    for (int row = 1; row <= rows && row <= static_cast<int>(hidden.size()); ++row) {
        std::uint8_t& flag = hidden[static_cast<std::size_t>(row - 1)];
        const bool found = flag == 0;
        bool handlerFound = found;
        TLogicOp op = loAND;
        OnBeforeFilter(this, row, handlerFound, op);
        if (alive.Get() == nullptr) return hidden;
        flag = Combine(op, found, handlerFound) ? 0 : 1;
    }
    return hidden;
}

// Puts the grid in line with a new filter (nullptr: none): its row count, and
// the current row, which stays on its data row while that is shown and goes to
// the next shown row otherwise. Then the selection of the hidden rows goes.
void TReportListView::ShowRows(std::unique_ptr<TShownRows> Rows) {
    const int currentRow = DataRowOf(Row());
    const bool onRow = currentRow >= 1 && currentRow <= NrOfRows();
    if (Rows) Rows->Resize(NrOfRows());
    m_shownRows = std::move(Rows);

    platform::detail::TControlWatch alive(this);
    bool selectionChanged = false;
    {
        TPaintSuspension suspension(*this);
        const int headers = HeaderRowCount();
        SetRowCount(std::max(headers + GridDataRows(), headers + 1));
        AdjustHeaderHeights();
        int gridRow = GridRowOf(currentRow);
        if (onRow) gridRow = std::min(gridRow, headers + std::max(GridDataRows(), 1) - 1);
        platform::TGridRect selection = Selection();
        selection.Top = selection.Bottom = gridRow;
        SetSelection(selection);
        if (m_shownRows) {
            TStringArray& table = *m_reportData->Table();
            // A change handler may alter the rows or the filter on the way.
            for (int row = 1; alive.Get() != nullptr && m_shownRows && row <= std::min(NrOfRows(), m_shownRows->RowCount());
                 ++row) {
                if (m_shownRows->Hidden()[static_cast<std::size_t>(row - 1)] == 0) continue;
                const std::uint8_t attrib = table.RowAttrib(row);
                if ((attrib & kRowSelected) == 0) continue;
                table.SetRowAttrib(row, static_cast<std::uint8_t>(attrib & ~kRowSelected));
                selectionChanged = true;
            }
        }
        if (alive.Get() == nullptr) return;
        suspension.Restore();
    }
    if (alive.Get() == nullptr) return;
    // The grid's own paint runs only from the window; the overlays need this one.
    Paint();
    if (selectionChanged) DoSelectedChange();
}

// ---------------------------------------------------------------------------
// Rows moved by a sort, and ranges of shown rows

// Rows are known by their storage rows while the table reorders them: a sort
// permutes the row map only, and a change of the row count puts the rows back
// in storage order. Entry s is the data row at storage row s (0 for none).
std::vector<int> TReportListView::FilteredRowsByStorage() const {
    std::vector<int> rowOfStorage;
    if (!m_shownRows) return rowOfStorage;
    const TStringArray& table = *m_reportData->Table();
    for (int row = 1; row <= NrOfRows(); ++row) {
        const int storage = table.PhysicalRow(row);
        if (storage < 1) continue;
        if (static_cast<std::size_t>(storage) >= rowOfStorage.size()) rowOfStorage.resize(storage + 1, 0);
        rowOfStorage[static_cast<std::size_t>(storage)] = row;
    }
    return rowOfStorage;
}

// The hidden state follows its rows to where the table has put them; rows
// that were not there before are shown.
void TReportListView::FollowStorageOrder(const std::vector<int>& RowOfStorage) {
    if (!m_shownRows) return;
    const TStringArray& table = *m_reportData->Table();
    std::vector<int> formerRow(static_cast<std::size_t>(NrOfRows()), 0);
    for (int row = 1; row <= NrOfRows(); ++row) {
        const int storage = table.PhysicalRow(row);
        if (storage >= 1 && static_cast<std::size_t>(storage) < RowOfStorage.size()) {
            formerRow[static_cast<std::size_t>(row - 1)] = RowOfStorage[static_cast<std::size_t>(storage)];
        }
    }
    m_shownRows->Reorder(formerRow);
}

void TReportListView::SortRowsKeepingFilter(int Col, int SecondCol, bool Ascending) {
    TStringArray& table = *m_reportData->Table();
    if (!m_shownRows) {
        table.Sort(Col, SecondCol, Ascending);
        return;
    }
    const std::vector<int> rowOfStorage = FilteredRowsByStorage();
    // A progress or key handler that throws leaves the rows partly sorted;
    // the hidden state follows them all the same.
    try {
        table.Sort(Col, SecondCol, Ascending);
    } catch (...) {
        FollowStorageOrder(rowOfStorage);
        throw;
    }
    FollowStorageOrder(rowOfStorage);
}

// Writes Byte into the shown rows First..Last.
void TReportListView::SelectShownRange(int First, int Last, std::uint8_t Byte) {
    TStringArray& table = *m_reportData->Table();
    for (int index = m_shownRows->IndexOf(First); m_shownRows && index < m_shownRows->ShownCount(); ++index) {
        const int row = m_shownRows->RowAt(index);
        if (row > Last) break;
        table.SetRowAttrib(row, Byte);
    }
}

}  // namespace orvex
