// TReportListView: reading and writing cells, naming column headers, inserting
// and removing rows, column widths and the inter-row indicator.
#include <algorithm>
#include <functional>

#include "platform/Utf8.h"
#include "replist/PaintSuspension.h"
#include "replist/ReportListView.h"

namespace orvex {

std::string TReportListView::GetCellText(int Col, int Row) {
    std::string text = m_reportData->ReadCell(Col, Row);
    if (OnReadCell) OnReadCell(this, Col, Row, text);
    return text;
}

// The table's change notification raises OnChange and paints (TableChanged).
void TReportListView::SetCellText(int Col, int Row, const std::string& Text) {
    m_reportData->WriteCell(Col, Row, Text);
}

void TReportListView::SetColumnHeader(int Col, const TNameStrType& Name) {
    const TNameStrType name = Name.substr(0, platform::Utf8PrefixBytes(Name, kMaxColumnNameLength));
    if (Col < 1 || Col > NrOfColumns()) return;
    m_reportData->SetColumnName(Col, name);
    DoChange();
    Paint();
}

bool TReportListView::RowSelected(int Row) const {
    if (Row < 1 || Row > NrOfRows()) return false;
    return (m_reportData->Table()->RowAttrib(Row) & kRowSelected) != 0;
}

int TReportListView::InsertRow(int Row) {
    HideEditor();
    TPaintSuspension suspension(*this);

    int result = Row;
    if (Row >= 1 && Row <= NrOfRows()) {
        m_reportData->InsertRow(Row);
        if (m_shownRows) m_shownRows->Insert(Row);
        SetNrOfRows(m_reportData->NrOfRows());
        DoChangeSetup();
    } else if (Row > NrOfRows()) {
        SetNrOfRows(NrOfRows() + 1);
        result = NrOfRows();
    }
    // The new row breaks any sort order: the header no longer shows one.
    m_reportData->SetSortColumn(-1);
    m_reportData->SetSecondSortColumn(-1);

    suspension.Restore();
    return result;
}

void TReportListView::RemoveRow(int Row) {
    if (Row < 1 || Row > NrOfRows()) return;
    HideEditor();
    // Closing the editor stores its text, and a handler of that may have
    // removed rows: the row must still be there.
    if (Row > NrOfRows()) return;
    TStringArray& table = *m_reportData->Table();

    if (NrOfRows() >= FixedRows()) {
        TPaintSuspension suspension(*this);
        const int changes = table.RemoveRowQuietly(Row);
        // The count follows the table before any handler hears of the change, so
        // a handler sees a consistent report; the grid then follows whatever
        // counts the handlers left.
        if (changes > 0) m_reportData->m_nrOfRows -= 1;
        if (changes > 0 && m_shownRows) m_shownRows->Remove(Row);
        table.DoChanges(changes);
        SetRowCount(std::max(GridDataRows() + FixedRows(), FixedRows() + 1));
        suspension.Restore();
        DoChangeSetup();
        return;
    }

    // One data row under two header rows: the grid keeps its rows, the row is
    // emptied and no longer counted; its attribute byte stays as it was.
    // The row stops counting before its cells are emptied, so a handler of those
    // writes sees the report as it will be; rows it adds are its own, and the
    // emptying stops rather than erase them.
    m_reportData->m_nrOfRows = 0;
    if (m_shownRows) m_shownRows->Resize(0);
    {
        TPaintSuspension suspension(*this);
        for (int col = 0; col <= NrOfColumns() && NrOfRows() == 0; ++col) table.SetCell(col, Row, std::string_view());
        suspension.Restore();
    }
    Paint();
}

void TReportListView::RemoveRows(std::vector<int> Rows) {
    const auto normalize = [this](std::vector<int>& rows) {
        std::sort(rows.begin(), rows.end(), std::greater<int>());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        std::erase_if(rows, [this](int row) { return row < 1 || row > NrOfRows(); });
    };
    normalize(Rows);
    if (Rows.empty()) return;
    HideEditor();
    // A handler of the closing editor may have removed rows.
    normalize(Rows);
    // One by one, each removal would raise OnChange and OnChangeSetup, or paint,
    // and the last ones might take the emptying path under two header rows; only
    // when none of that can happen do the rows go at once.
    TStringArray& table = *m_reportData->Table();
    const int remaining = NrOfRows() - static_cast<int>(Rows.size());
    if (Rows.size() < 2 || OnChange || OnChangeSetup || !m_paintSuspended || table.ChangeObservable() ||
        remaining + 1 < FixedRows()) {
        for (int row : Rows) RemoveRow(row);
        return;
    }
    const int before = table.NrOfRows();
    table.RemoveRows(Rows);
    m_reportData->m_nrOfRows -= before - table.NrOfRows() + (remaining == 0 ? 1 : 0);
    if (m_shownRows) {
        m_shownRows->RemoveRows(Rows);
        m_shownRows->Resize(NrOfRows());
    }
    SetRowCount(std::max(GridDataRows() + FixedRows(), FixedRows() + 1));
}

void TReportListView::SetColumnWidth(int Col, int Width) {
    if (Col >= 1 && Col <= NrOfColumns() && Col <= static_cast<int>(m_columnOrder.size())) {
        SetColWidths(m_columnOrder[static_cast<std::size_t>(Col - 1)], Width);
    }
    DoChangeSetup();
}

int TReportListView::ColumnWidth(int Col) const {
    if (Col < 1 || Col > NrOfColumns() || Col > static_cast<int>(m_columnOrder.size())) return 0;
    return ColWidths(m_columnOrder[static_cast<std::size_t>(Col - 1)]);
}

void TReportListView::SetInterRowIndicator(int Value) {
    if (Value == m_interRowIndicator) return;
    m_interRowIndicator = Value;
    Paint();
}

}  // namespace orvex
