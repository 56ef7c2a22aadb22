// TReportListView and the clipboard: Ctrl+C and Ctrl+Insert copy the selected
// rows (or the current one) as tab-separated text while the in-place editor is
// closed; the open editor handles its own clipboard keys. Ctrl+A selects every
// row when several may be selected.
#include "platform/Clipboard.h"
#include "platform/controls/ControlWatch.h"
#include "replist/PaintSuspension.h"
#include "replist/RLDataExport.h"
#include "replist/ReportListView.h"

namespace orvex {

void TReportListView::CopyToClipboard() {
    TExportOptions options;
    options.Format = TExportFormat::Text;
    options.ColumnHeaders = false;
    detail::TExportSource source = ExportSource();
    bool anySelected = false;
    for (int row = 1; row <= NrOfRows() && !anySelected; ++row) anySelected = RowSelected(row) && RowShown(row);
    if (anySelected) {
        options.SelectedRowsOnly = true;
    } else {
        const int current = DataRowOf(Row());
        // An empty list, or a current cell parked in the header, has nothing to copy.
        if (current < 1 || current > NrOfRows() || !RowShown(current)) return;
        source.ShowsRow = [current](int DataRow) { return DataRow == current; };
    }
    platform::Clipboard().SetAsText(detail::ExportToString(source, options));
}

void TReportListView::SelectAllRows() {
    platform::detail::TControlWatch alive(this);
    TPaintSuspension suspension(*this);
    for (int row = 1; row <= NrOfRows(); ++row) {
        if (RowShown(row) && !RowSelected(row)) SelectRowBit(row);
    }
    suspension.Restore();
    if (alive.Get() == nullptr) return;
    DoSelectedChange();
}

bool TReportListView::ClipboardKey(std::uint16_t& Key, platform::TShiftState Shift) {
    if (!Shift.Contains(platform::ssCtrl) || Shift.Contains(platform::ssAlt)) return false;
    if ((Key == 'C' || Key == platform::VK_INSERT) && !EditorMode()) {
        Key = 0;
        CopyToClipboard();
        return true;
    }
    if (Key == 'A' && m_rowSelectMode == kRowSelectMultiple) {
        Key = 0;
        SelectAllRows();
        return true;
    }
    return false;
}

}  // namespace orvex
