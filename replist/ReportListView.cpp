// TReportListView: construction, published properties, header layout and the
// scroll position in data numbering.
#include <algorithm>
#include <climits>
#include <exception>
#include <new>

#include "replist/ColumnArrays.h"
#include "replist/PaintSuspension.h"
#include "replist/ReportListView.h"

namespace orvex {

namespace {


// The options a new control starts with: fixed lines, column sizing, row
// selection and thumb tracking (0x5083).
const platform::TGridOptions kInitialOptions = {platform::goFixedVertLine, platform::goFixedHorzLine,
                                                platform::goColSizing, platform::goRowSelect,
                                                platform::goThumbTracking};

// New columns start left-aligned, neither masked nor editable, in their own place.
constexpr std::uint8_t kNoAlignment = 0;

int ClampHeaderHeight(int value) {
    return std::clamp(value, kMinHeaderHeight, kMaxHeaderHeight);
}

}  // namespace

TReportListView::TReportListView(platform::TComponent* AOwner) : platform::TCustomDrawGrid(AOwner) {
    // m_paintSuspended is already true: the base's construction sized the
    // control without painting it.
    m_reportData = std::make_unique<TRLData>(nullptr);

    SetWholeGridRepaint(true);
    SetDefaultDrawing(false);
    SetFixedCols(0);
    SetFixedRows(1);

    m_emptyMessage.clear();
    m_colorEmptyMsg = platform::clBlack;
    m_commonHeaderVisible = false;
    m_columnHeadersVisible = true;
    m_commonHeaderHeight = 20;
    m_columnHeadersHeight = 20;

    m_reportData->SetNrOfColumns(ColCount());
    m_reportData->SetNrOfRows(RowCount() - 1);

    // The remaining fields hold their initial values from their declarations;
    // the events start unassigned.

    bool failed = m_reportData->Table() == nullptr;
    if (!failed) {
        m_reportData->Table()->Clear();
        try {
            ColumnArrays().Resize(static_cast<std::size_t>(m_reportData->NrOfColumns()), kNoAlignment, false, false, detail::kOwnIndex);
        } catch (const std::bad_alloc&) {
            failed = true;
        }
    }
    if (failed) throw EOrvexRepListError(ComponentMessage(Name(), kComponentTableEditorFailed));

    InstallTableHandlers();
    m_reportData->OnPercentDone = [this](platform::TObject* Sender, int PercentDone) {
        ForwardPercentDone(Sender, PercentDone);
    };
    m_reportData->OnBeforeHTMLExport = [this](platform::TObject* Sender, std::string& Text, int Col, int Row) {
        ForwardBeforeHTMLExport(Sender, Text, Col, Row);
    };

    SetOptions(kInitialOptions);
    SetTopRow(1);
    SetDoubleBuffered(true);
}

TReportListView::~TReportListView() {
    m_reportData.reset();
}

void TReportListView::InstallTableHandlers() {
    TStringArray& table = *m_reportData->Table();
    // A forwarder that is seen only through the control's own event and painting:
    // while neither can happen the table leaves out the per-row work that would
    // only feed it.
    table.OnChange = TChangeForwarder([this](platform::TObject* Sender) { TableChanged(Sender); },
                                      [this] { return static_cast<bool>(OnChange) || !m_paintSuspended; });
    // Also a forwarder to the control's own event: while that is unassigned nothing
    // sees the sort's progress, and the sort need not stop after every pass.
    table.OnPercentDone = TPercentDoneForwarder(
        [this](platform::TObject* Sender, int PercentDone) { ForwardPercentDone(Sender, PercentDone); },
        OnPercentDone);
    // A forwarder to the control's own event: while that is unassigned the table
    // sorts without calling it.
    table.OnBeforeSortExchange = TSortKeyForwarder(
        [this](platform::TObject* Sender, const std::string& InString, std::string& OutString) {
            ForwardBeforeSortExchange(Sender, InString, OutString);
        },
        OnBeforeSortExchange);
}

// ---------------------------------------------------------------------------
// Events and forwarders

void TReportListView::DoChange() {
    if (OnChange) OnChange(this);
}

void TReportListView::DoChangeSetup() {
    if (OnChangeSetup) OnChangeSetup(this);
}

void TReportListView::DoSelectedChange() {
    if (OnSelectedChange) OnSelectedChange(this);
}

void TReportListView::DoCursorKeyAction(std::uint16_t Key) {
    if (OnCursorKeyAction) OnCursorKeyAction(this, Key);
}

void TReportListView::TableChanged(platform::TObject*) {
    DoChange();
    Paint();
}

void TReportListView::ForwardPercentDone(platform::TObject*, int PercentDone) {
    if (OnPercentDone) OnPercentDone(this, PercentDone);
}

void TReportListView::ForwardBeforeSortExchange(platform::TObject*, const std::string& InString,
                                                std::string& OutString) {
    if (OnBeforeSortExchange) OnBeforeSortExchange(this, InString, OutString);
}

void TReportListView::ForwardBeforeHTMLExport(platform::TObject*, std::string& Text, int Col, int Row) {
    if (OnBeforeHTMLExport) OnBeforeHTMLExport(this, Text, Col, Row);
}

// ---------------------------------------------------------------------------
// Window-control overrides

void TReportListView::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    platform::TCustomDrawGrid::SetBounds(ALeft, ATop, AWidth, AHeight);
    Paint();
}

void TReportListView::CreateWnd() {
    platform::TCustomDrawGrid::CreateWnd();
    // The window exists: painting may start. No repaint here; the platform's
    // normal painting shows the control.
    m_paintSuspended = false;
}

void TReportListView::SetEnabled(bool Value) {
    m_enabled = Value;
    platform::TCustomDrawGrid::SetEnabled(Value);
    Refresh();
}

// ---------------------------------------------------------------------------
// Counts and header layout

// The grid row of the column headers, -1 while they are hidden.
int TReportListView::ColumnHeaderRow() const {
    if (!m_columnHeadersVisible) return -1;
    return m_commonHeaderVisible ? 1 : 0;
}

int TReportListView::HeaderRowCount() const {
    return (m_commonHeaderVisible ? 1 : 0) + (m_columnHeadersVisible ? 1 : 0);
}

void TReportListView::AdjustHeaderHeights() {
    const int rows = GridDataRows();
    int row0 = DefaultRowHeight();
    int row1 = DefaultRowHeight();
    if (m_commonHeaderVisible) {
        row0 = m_commonHeaderHeight;
        if (m_columnHeadersVisible) row1 = m_columnHeadersHeight;
    } else if (m_columnHeadersVisible) {
        row0 = m_columnHeadersHeight;
    }
    SetRowHeights(0, row0);
    // Grid row 1 exists for sure only with two data rows.
    if (rows >= 2) SetRowHeights(1, row1);
}

void TReportListView::HeaderRelayout() {
    // The editor stores into grid coordinates when it closes; a change of the
    // header rows shifts the data rows under them, so it stores first.
    HideEditor();
    const int headers = HeaderRowCount();
    const long long rows = GridDataRows();
    // The row count goes first: it always stays above the new fixed rows. The
    // report data never holds so many rows that the grid could not count them
    // with its headers; the sum is taken wide all the same.
    const long long gridRows = std::max(headers + rows, headers + 1LL);
    SetRowCount(static_cast<int>(std::min<long long>(gridRows, INT_MAX)));
    SetFixedRows(headers);
    AdjustHeaderHeights();
}

void TReportListView::FollowRowCount() {
    // Rows added at the end pass the filter; rows cut off take their state along.
    if (m_shownRows) m_shownRows->Resize(m_reportData->NrOfRows());
    SetSelection(platform::TGridRect{0, 0, 0, 0});
    HeaderRelayout();
}

// Runs the steps that bring the grid in line with the report's counts. When a
// handler throws during them (the editor's OnSetEditText as it closes), they run
// once more with the editor closed, so the grid never keeps counts the report
// no longer has; then the first error goes on.
template <typename Steps>
void TReportListView::FollowReport(Steps steps, std::exception_ptr& error) {
    try {
        steps();
    } catch (...) {
        if (!error) error = std::current_exception();
        try {
            steps();
        } catch (...) {
            // The handler that threw again has had its say in the error
            // already kept; the caller reports that one.
        }
    }
}

void TReportListView::SetNrOfRows(int Value) {
    const int before = m_reportData->NrOfRows();
    // A new row count puts the table's rows back in storage order; a filter's
    // hidden rows go along.
    const std::vector<int> filteredRows = FilteredRowsByStorage();
    std::exception_ptr error;
    try {
        m_reportData->SetNrOfRows(Value);
    } catch (...) {
        // Refused, or a change handler threw before the count changed: nothing
        // to follow.
        if (m_reportData->NrOfRows() == before) throw;
        error = std::current_exception();
    }
    FollowStorageOrder(filteredRows);
    FollowReport([this] { FollowRowCount(); }, error);
    if (error) std::rethrow_exception(error);
    Paint();
    DoChangeSetup();
}

void TReportListView::SetNrOfColumns(int Value) {
    const int lastWidth = ColWidths(ColCount() - 1);
    int old = m_reportData->NrOfColumns();
    std::exception_ptr error;
    try {
        m_reportData->SetNrOfColumns(Value);
    } catch (...) {
        if (m_reportData->NrOfColumns() == old) throw;
        error = std::current_exception();
    }
    const int columns = m_reportData->NrOfColumns();
    FollowReport([&] { SetColCount(columns); }, error);
    if (old < 1) old = 1;
    // The added columns and the previously last one take the last one's width.
    for (int col = old - 1; col <= columns - 1; ++col) SetColWidths(col, lastWidth);

    const auto count = static_cast<std::size_t>(columns);
    if (columns <= old) {
        ColumnArrays().Shrink(count);
    } else {
        GrowColumnArrays(count, old);
    }
    for (std::size_t i = 0; i < m_columnOrder.size(); ++i) m_columnOrder[i] = static_cast<int>(i);
    if (error) std::rethrow_exception(error);

    SetTopRow(0);
    Paint();
    DoChangeSetup();
}

detail::TColumnArrays<std::uint8_t, bool, bool, int> TReportListView::ColumnArrays() {
    return detail::TColumnArrays<std::uint8_t, bool, bool, int>(m_columnAlignments, m_maskedColumns,
                                                                 m_editableColumns, m_columnOrder);
}

// The arrays change together, so they never disagree with the report and the
// grid: when one cannot be had, none changes, and the report and the grid go
// back to the old column count.
void TReportListView::GrowColumnArrays(std::size_t count, int old) {
    try {
        ColumnArrays().Resize(count, kNoAlignment, false, false, detail::kOwnIndex);
    } catch (const std::bad_alloc&) {
        RestoreColumnCount(old);
        throw EOrvexRepListError(ComponentMessage(Name(), kComponentHeapFailed));
    }
}

// Takes the report and the grid back to the old column count after the
// per-column arrays could not follow a new one. Handlers' errors on the way are
// dropped: the heap error is the one reported.
void TReportListView::RestoreColumnCount(int old) {
    try {
        m_reportData->SetNrOfColumns(old);
    } catch (...) {
    }
    std::exception_ptr dropped;
    FollowReport([this] { SetColCount(m_reportData->NrOfColumns()); }, dropped);
}

void TReportListView::SetCommonHeader(const std::string& Value) {
    if (Value == m_reportData->CommonHeader()) return;
    m_reportData->SetCommonHeader(Value);
    DoChange();
    Paint();
}

void TReportListView::SetCommonHeaderAlignment(platform::TAlignment Value) {
    if (Value == m_commonHeaderAlignment) return;
    m_commonHeaderAlignment = Value;
    DoChange();
    Paint();
}

void TReportListView::SetCommonHeaderHeight(int Value) {
    m_commonHeaderHeight = ClampHeaderHeight(Value);
    AdjustHeaderHeights();
    DoChange();
    Paint();
}

void TReportListView::SetColumnHeadersHeight(int Value) {
    m_columnHeadersHeight = ClampHeaderHeight(Value);
    AdjustHeaderHeights();
    DoChange();
    Paint();
}

void TReportListView::SetCommonHeaderVisible(bool Value) {
    if (Value == m_commonHeaderVisible) return;
    m_commonHeaderVisible = Value;
    HeaderRelayout();
    DoChange();
    Paint();
}

void TReportListView::SetColumnHeadersVisible(bool Value) {
    if (Value == m_columnHeadersVisible) return;
    m_columnHeadersVisible = Value;
    HeaderRelayout();
    DoChange();
    Paint();
}

void TReportListView::SetFixedFirstColumn(bool Value) {
    m_fixedFirstColumn = Value;
    // The grid refuses a fixed column on a one-column grid; the flag stays set.
    SetFixedCols(Value ? 1 : 0);
    DoChange();
    Paint();
}

// ---------------------------------------------------------------------------
// Display settings

template <typename T>
void TReportListView::ApplyDisplaySetting(T& field, T value) {
    field = value;
    Paint();
    DoChangeSetup();
}

void TReportListView::SetColorHigh(TColor Value) { ApplyDisplaySetting(m_colorHigh, Value); }
void TReportListView::SetColorText(TColor Value) { ApplyDisplaySetting(m_colorText, Value); }
void TReportListView::SetColorBkgdNormal(TColor Value) { ApplyDisplaySetting(m_colorBkgdNormal, Value); }
void TReportListView::SetColorBkgdShaded(TColor Value) { ApplyDisplaySetting(m_colorBkgdShaded, Value); }
void TReportListView::SetColorColumnHd(TColor Value) { ApplyDisplaySetting(m_colorColumnHd, Value); }
void TReportListView::SetFixedColor(TColor Value) { ApplyDisplaySetting(m_colorColumnHd, Value); }
void TReportListView::SetColorColumnHdText(TColor Value) { ApplyDisplaySetting(m_colorColumnHdText, Value); }
void TReportListView::SetColorCommonHd(TColor Value) { ApplyDisplaySetting(m_colorCommonHd, Value); }
void TReportListView::SetColorCommonHdText(TColor Value) { ApplyDisplaySetting(m_colorCommonHdText, Value); }
void TReportListView::SetColorDisabledBkgd(TColor Value) { ApplyDisplaySetting(m_colorDisabledBkgd, Value); }
void TReportListView::SetColorDisabledText(TColor Value) { ApplyDisplaySetting(m_colorDisabledText, Value); }
void TReportListView::SetColorHighText(TColor Value) { ApplyDisplaySetting(m_colorHighText, Value); }
void TReportListView::SetColorSelectedRow(TColor Value) { ApplyDisplaySetting(m_colorSelectedRow, Value); }
void TReportListView::SetColorSelectedRowText(TColor Value) { ApplyDisplaySetting(m_colorSelectedRowText, Value); }
void TReportListView::SetColorSelectedCol(TColor Value) { ApplyDisplaySetting(m_colorSelectedCol, Value); }
void TReportListView::SetColorSelectedColText(TColor Value) { ApplyDisplaySetting(m_colorSelectedColText, Value); }
void TReportListView::SetColorSelectedBoth(TColor Value) { ApplyDisplaySetting(m_colorSelectedBoth, Value); }
void TReportListView::SetColorSelectedBothText(TColor Value) { ApplyDisplaySetting(m_colorSelectedBothText, Value); }
void TReportListView::SetHighLightBold(bool Value) { ApplyDisplaySetting(m_highLightBold, Value); }
void TReportListView::SetHighLightRow(int Value) { ApplyDisplaySetting(m_highLightRow, Value); }
void TReportListView::SetHighLightColumn(int Value) { ApplyDisplaySetting(m_highLightColumn, Value); }
void TReportListView::SetInterRowIndicatorColor(TColor Value) { ApplyDisplaySetting(m_interRowIndicatorColor, Value); }
void TReportListView::SetInterRowIndicatorWidth(int Value) { ApplyDisplaySetting(m_interRowIndicatorWidth, Value); }
void TReportListView::SetRowColPattern(int Value) { ApplyDisplaySetting(m_rowColPattern, Value); }

void TReportListView::SetColorEmptyMsg(TColor Value) {
    if (Value == m_colorEmptyMsg) return;
    ApplyDisplaySetting(m_colorEmptyMsg, Value);
}

void TReportListView::SetEmptyMessage(const std::string& Value) {
    if (Value == m_emptyMessage) return;
    ApplyDisplaySetting(m_emptyMessage, Value);
}

void TReportListView::SetShowEmptyCheckBoxes(bool Value) {
    if (Value == m_showEmptyCheckBoxes) return;
    m_showEmptyCheckBoxes = Value;
    Paint();
}

void TReportListView::SetDefaultColWidth(int Value) {
    platform::TCustomGrid::SetDefaultColWidth(Value);
    Paint();
    DoChangeSetup();
}

void TReportListView::SetDefaultRowHeight(int Value) {
    platform::TCustomGrid::SetDefaultRowHeight(Value);
    AdjustHeaderHeights();
    Paint();
    DoChangeSetup();
}

void TReportListView::SetRowSelectMode(int Value) {
    m_rowSelectMode = Value;
    if (Value == 2) return;
    TPaintSuspension suspension(*this);
    ClearRowSelection();
    if (Value == 0) {
        // A cell beyond the last column and row: the grid shows no current cell.
        const int col = NrOfColumns() + 1;
        const int row = NrOfRows() + 1;
        SetSelection(platform::TGridRect{col, row, col, row});
    }
    suspension.Restore();
    DoSelectedChange();
}

// ---------------------------------------------------------------------------
// Per-column arrays

void TReportListView::SetColumnAlignment(int Col, platform::TAlignment Value) {
    if (Col < 1 || Col > static_cast<int>(m_columnAlignments.size())) return;
    m_columnAlignments[static_cast<std::size_t>(Col - 1)] = static_cast<std::uint8_t>(Value);
    Paint();
}

void TReportListView::SetMaskedColumn(int Col, bool Value) {
    if (Col < 1 || Col > static_cast<int>(m_maskedColumns.size())) return;
    m_maskedColumns[static_cast<std::size_t>(Col - 1)] = Value;
    Paint();
}

void TReportListView::SetEditableColumn(int Col, bool Value) {
    if (Col < 1 || Col > static_cast<int>(m_editableColumns.size())) return;
    m_editableColumns[static_cast<std::size_t>(Col - 1)] = Value;
}

// ---------------------------------------------------------------------------
// Scroll position in data numbering

int TReportListView::LeftCol() const {
    return platform::TCustomGrid::LeftCol() + 1;
}

void TReportListView::SetLeftCol(int Value) {
    Value = std::min(Value, NrOfColumns());
    Value = std::max(Value, FixedCols() + 1);
    platform::TCustomGrid::SetLeftCol(Value - 1);
}

int TReportListView::TopRow() const {
    if (m_shownRows) return DataRowOf(platform::TCustomGrid::TopRow());
    return platform::TCustomGrid::TopRow() - HeaderRowCount() + 1;
}

void TReportListView::SetTopRow(int Value) {
    const int headers = HeaderRowCount();
    if (m_shownRows) {
        // A hidden row scrolls to the next shown one.
        const int gridRow = GridRowOf(std::clamp(Value, 1, std::max(NrOfRows(), 1)));
        platform::TCustomGrid::SetTopRow(std::clamp(gridRow, headers, headers + std::max(GridDataRows(), 1) - 1));
        return;
    }
    const long long rows = NrOfRows();
    long long gridRow = static_cast<long long>(Value) + headers - 1;
    gridRow = std::min(gridRow, headers + rows - 1);
    gridRow = std::max<long long>(gridRow, headers);
    platform::TCustomGrid::SetTopRow(static_cast<int>(gridRow));
}

}  // namespace orvex
