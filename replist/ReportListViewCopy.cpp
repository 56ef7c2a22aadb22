// TReportListView: copying one report list view into another.
#include <cstdint>
#include <memory>
#include <new>
#include <tuple>
#include <typeinfo>

#include "platform/Classes.h"
#include "replist/ColumnArrays.h"
#include "replist/ReportListView.h"

namespace orvex {

// A copy onto itself would have the report data copy from the table that its
// own copy has just replaced; the report data's copy builds the new table before
// it lets go of the old one, so a self-copy keeps the report as it is. The
// other steps then copy each field and array onto itself.
void TReportListView::Assign(platform::TPersistent* Source) {
    auto* source = dynamic_cast<TReportListView*>(Source);
    if (source == nullptr) {
        platform::TCustomDrawGrid::Assign(Source);
        return;
    }

    // Plain values, without their setters, in declaration order.
    m_autoAdvance = source->m_autoAdvance;
    m_lastMouseX = source->m_lastMouseX;
    m_lastMouseY = source->m_lastMouseY;
    OnChange = source->OnChange;
    OnChangeSetup = source->OnChangeSetup;
    OnSelectedChange = source->OnSelectedChange;
    m_selectionAnchorRow = source->m_selectionAnchorRow;
    m_rowSelectMode = source->m_rowSelectMode;
    m_sortEnabled = source->m_sortEnabled;
    m_enabled = source->m_enabled;
    OnCheckedChange = source->OnCheckedChange;
    OnBeforeCheckedChange = source->OnBeforeCheckedChange;
    OnGetEditText = source->OnGetEditText;
    OnSetEditText = source->OnSetEditText;
    m_colorSelectedRow = source->m_colorSelectedRow;
    m_colorSelectedRowText = source->m_colorSelectedRowText;
    m_colorSelectedCol = source->m_colorSelectedCol;
    m_colorSelectedColText = source->m_colorSelectedColText;
    m_colorSelectedBoth = source->m_colorSelectedBoth;
    m_colorSelectedBothText = source->m_colorSelectedBothText;
    m_colorHigh = source->m_colorHigh;
    m_colorHighText = source->m_colorHighText;
    m_highLightBold = source->m_highLightBold;
    m_highLightRow = source->m_highLightRow;
    m_highLightColumn = source->m_highLightColumn;
    // A source without a window is suspended only because it has none yet; that
    // says nothing about a copy whose window exists, which keeps its own switch.
    if (source->HandleAllocated() || !HandleAllocated()) m_paintSuspended = source->m_paintSuspended;
    m_colorText = source->m_colorText;
    m_colorBkgdNormal = source->m_colorBkgdNormal;
    m_colorBkgdShaded = source->m_colorBkgdShaded;
    m_rowColPattern = source->m_rowColPattern;
    m_commonHeaderAlignment = source->m_commonHeaderAlignment;
    m_commonHeaderVisible = source->m_commonHeaderVisible;
    m_colorCommonHd = source->m_colorCommonHd;
    m_colorCommonHdText = source->m_colorCommonHdText;
    m_columnHeadersVisible = source->m_columnHeadersVisible;
    m_colorColumnHd = source->m_colorColumnHd;
    m_colorColumnHdText = source->m_colorColumnHdText;
    OnRequestEditFormat = source->OnRequestEditFormat;
    m_showEmptyCheckBoxes = source->m_showEmptyCheckBoxes;
    OnPercentDone = source->OnPercentDone;
    OnBeforeRenderCell = source->OnBeforeRenderCell;
    OnBeforeSortExchange = source->OnBeforeSortExchange;
    OnBeforeHTMLExport = source->OnBeforeHTMLExport;
    OnBeforeFilter = source->OnBeforeFilter;
    OnMouseWheelDown = source->OnMouseWheelDown;
    OnMouseWheelUp = source->OnMouseWheelUp;
    m_interRowIndicator = source->m_interRowIndicator;
    m_interRowIndicatorColor = source->m_interRowIndicatorColor;
    m_interRowIndicatorWidth = source->m_interRowIndicatorWidth;
    m_fixedFirstColumn = source->m_fixedFirstColumn;

    m_reportData->Assign(source->m_reportData.get());
    InstallTableHandlers();
    // The copy shows the rows the source shows: its rows come in the same
    // order, so the source's hidden rows are taken as they are.
    if (source != this) {
        m_shownRows = source->m_shownRows ? std::make_unique<TShownRows>(*source->m_shownRows) : nullptr;
        m_filterText = source->m_filterText;
        m_filterColumn = source->m_filterColumn;
    }
    if (m_shownRows) m_shownRows->Resize(NrOfRows());

    const int headers = HeaderRowCount();
    SetRowCount(std::max(headers + GridDataRows(), headers + 1));
    SetFixedRows(headers);
    SetColCount(NrOfColumns());
    // The fixed column follows the column count, which must already admit it: a
    // fixed column set first fails on a control with fewer columns than the
    // source. A one-column source may carry the flag without a fixed column,
    // which the grid cannot have; the copy then has none either.
    SetFixedCols(m_fixedFirstColumn && ColCount() > 1 ? 1 : 0);

    // The source's arrays have its column count; entries it lacks (after a
    // failed resize of its own) read as the initial values. The arrays are
    // copied one after the other: when one cannot be had, those before it
    // are the source's and it and those after it keep their old contents.
    try {
        ColumnArrays().CopyInTurn(static_cast<std::size_t>(NrOfColumns()),
                                  std::tie(source->m_columnAlignments, source->m_maskedColumns,
                                           source->m_editableColumns, source->m_columnOrder),
                                  std::uint8_t{0}, false, false, detail::kOwnIndex);
    } catch (const std::bad_alloc&) {
        throw EOrvexRepListError(ComponentMessage(Name(), kComponentHeapFailed));
    }

    Paint();
}

void TReportListView::AssignTo(platform::TPersistent* Dest) {
    auto* dest = dynamic_cast<TReportListView*>(Dest);
    if (dest != nullptr && (typeid(*dest) == typeid(TReportListView) || platform::IsInstanceOfClassOf(*this, *dest))) {
        dest->Assign(this);
        return;
    }
    platform::TCustomDrawGrid::AssignTo(Dest);
}

}  // namespace orvex
