// TReportListView: exports of the report as the list shows it. The report
// data's writer does the work; the list adds the rows it shows, its masked
// columns, its column alignments and whether its common header is visible.
#include "replist/RLDataExport.h"
#include "replist/ReportListView.h"

namespace orvex {

namespace {

[[noreturn]] void RaiseListError(const std::string& Message) {
    throw EOrvexRepListError(Message);
}

}  // namespace

detail::TExportSource TReportListView::ExportSource() {
    detail::TExportSource source;
    source.Data = m_reportData.get();
    source.ShowsRow = [this](int DataRow) { return RowShown(DataRow); };
    source.MaskedColumns = m_maskedColumns;
    source.Alignments = m_columnAlignments;
    source.ShowsCommonHeader = m_commonHeaderVisible;
    return source;
}

std::string TReportListView::Export(const TExportOptions& Options) {
    return detail::ExportToString(ExportSource(), Options);
}

void TReportListView::ExportToFile(const std::string& FileName, const TExportOptions& Options) {
    detail::ExportToFileReplacing(ExportSource(), Options, FileName, RaiseListError);
}

}  // namespace orvex
