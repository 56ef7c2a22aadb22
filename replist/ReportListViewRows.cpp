// TReportListView: reading and writing cells, naming column headers, inserting
// and removing rows, column widths and the inter-row indicator.
#include <algorithm>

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
        table.DoChanges(changes);
        SetRowCount(std::max(NrOfRows() + FixedRows(), FixedRows() + 1));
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
    {
        TPaintSuspension suspension(*this);
        for (int col = 0; col <= NrOfColumns() && NrOfRows() == 0; ++col) table.SetCell(col, Row, std::string_view());
        suspension.Restore();
    }
    Paint();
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
