// TReportListView: a report-style list on the owner-drawn grid base. The control
// keeps display settings, the per-column display arrays, the inter-row indicator
// and its scroll state; everything it shows lives in the owned report data
// (TRLData) and its string table.
//
// Coordinates. Data rows count 1..NrOfRows and data columns 1..NrOfColumns. The
// visible header rows come first as the grid's fixed rows (FixedRows ==
// HeaderRowCount()), so data row r is grid row r - 1 + FixedRows. The grid's
// RowCount is max(HeaderRowCount + NrOfRows, HeaderRowCount + 1): a report without
// rows still has one empty grid row, which the paint covers. Data column k is
// grid column ColumnOrder()[k - 1], the identity.
//
// Painting. Setters draw at once by calling Paint, which does nothing while
// PaintSuspended() is true: from construction until the window exists, and while
// a caller brackets a batch with SetPaintSuspended. Every write into the string
// table reaches TableChanged, which raises OnChange and paints.
//
// The implementation is split by concern:
//   ReportListView.cpp          construction, properties, header layout, scrolling
//   ReportListViewRows.cpp      cell, row and column operations
//   ReportListViewCopy.cpp      Assign / AssignTo
//   ReportListViewCells.cpp     DrawCell and the drawing of data cells
//   ReportListViewHeader.cpp    the common header band and the column headers
//   ReportListViewPaint.cpp     Paint: the grid, then the empty-list message and
//                               the inter-row indicator on top
//   ReportListViewClasses.cpp   registration for form descriptions
//   PaintSuspension.h           the scope guard around batches of changes
//   ReportListViewMouse.cpp     presses, header sorting, check boxes, row selection, auto width
//   ReportListViewKeys.cpp      cursor keys, AutoAdvance, in-place editing, scrolling, the wheel
//   ReportListViewFilter.cpp    hiding the rows a filter does not let through
//   ReportListViewTypeAhead.cpp moving to a row by typing the start of its text
//   ReportListViewExport.cpp    export of the shown rows to text, CSV and HTML
//   ReportListViewClipboard.cpp copying rows, Ctrl+C, Ctrl+Insert and Ctrl+A
//
// Filtering. While a filter is set, the grid holds the header rows and the
// shown rows only (still at least one grid row): grid row g shows the
// (g - FixedRows + 1)-th shown data row. Everything the control offers keeps
// data numbering; DataRowOf and GridRowOf are the one place that translates.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/Graphics.h"
#include "platform/Grids.h"
#include "replist/RLData.h"
#include "replist/ShownRows.h"

namespace orvex {

namespace detail {
struct TExportSource;
}

class EOrvexRepListError : public EOrvexError {
public:
    using EOrvexError::EOrvexError;
};

using platform::TColor;

using TCheckStateChangeEvent = std::function<void(platform::TObject* Sender, bool& State, int Col, int Row)>;
using TBeforeFilterEvent =
    std::function<void(platform::TObject* Sender, int Row, bool& Found, TLogicOp& CombineWithInternalSearch)>;
using TRequestEditFormatEvent = std::function<void(platform::TObject* Sender, int Col, int Row, std::string& Format)>;
using TRenderCellEvent = std::function<void(platform::TObject* Sender, int ACol, int ARow, TColor& PenColor,
                                            TColor& BrushColor, TColor& FontColor,
                                            platform::TFontStyles& FontStyles, std::string& Text)>;
using TCursorKeyActionEvent = std::function<void(platform::TObject* Sender, std::uint16_t Key)>;
using TReadCellEvent = std::function<void(platform::TObject* Sender, int ACol, int ARow, std::string& Text)>;
using platform::TGetEditEvent;
using platform::TMouseWheelUpDownEvent;
using platform::TNotifyEvent;
using platform::TSetEditEvent;

// Row and column attribute bits the control gives meaning to.
inline constexpr std::uint8_t kRowSelected = 0x80;
inline constexpr std::uint8_t kRowDisabled = 0x40;
inline constexpr std::uint8_t kColumnSelected = 0x80;

// Shortens S to fit a room of A pixels when its measured width W exceeds it:
// g = Round(Length(S) * A / W - K) characters (ties to even, at least 1) are
// kept, the first g followed by "..." or, keeping the tail, the first character,
// "..." and the last g. Characters are those of the UTF-8 text, so a cut never
// splits one. Returns whether S was shortened.
enum class TTruncateKeep { Head, Tail };
bool TruncateToColumn(std::string& S, int W, int A, int K, TTruncateKeep Keep);

// Header heights are kept within these bounds.
inline constexpr int kMinHeaderHeight = 8;
inline constexpr int kMaxHeaderHeight = 127;

class TReportListView : public platform::TCustomDrawGrid {
public:
    explicit TReportListView(platform::TComponent* AOwner);
    ~TReportListView() override;

    std::string ClassName() const override { return "TReportListView"; }

    // --- Counts ---
    int NrOfRows() const { return m_reportData->NrOfRows(); }
    void SetNrOfRows(int Value);
    int NrOfColumns() const { return m_reportData->NrOfColumns(); }
    void SetNrOfColumns(int Value);
    // Visible header rows: 0, 1 or 2.
    int HeaderRowCount() const;

    // --- Display settings: each setter stores, paints and raises OnChangeSetup ---
    TColor ColorHigh() const { return m_colorHigh; }
    void SetColorHigh(TColor Value);
    TColor ColorText() const { return m_colorText; }
    void SetColorText(TColor Value);
    TColor ColorBkgdNormal() const { return m_colorBkgdNormal; }
    void SetColorBkgdNormal(TColor Value);
    TColor ColorBkgdShaded() const { return m_colorBkgdShaded; }
    void SetColorBkgdShaded(TColor Value);
    TColor ColorColumnHd() const { return m_colorColumnHd; }
    void SetColorColumnHd(TColor Value);
    // The same field as ColorColumnHd; the grid base's FixedColor (its default drawing's fill) stays the base's.
    TColor FixedColor() const { return m_colorColumnHd; }
    void SetFixedColor(TColor Value);
    TColor ColorColumnHdText() const { return m_colorColumnHdText; }
    void SetColorColumnHdText(TColor Value);
    TColor ColorCommonHd() const { return m_colorCommonHd; }
    void SetColorCommonHd(TColor Value);
    TColor ColorCommonHdText() const { return m_colorCommonHdText; }
    void SetColorCommonHdText(TColor Value);
    TColor ColorDisabledBkgd() const { return m_colorDisabledBkgd; }
    void SetColorDisabledBkgd(TColor Value);
    TColor ColorDisabledText() const { return m_colorDisabledText; }
    void SetColorDisabledText(TColor Value);
    TColor ColorHighText() const { return m_colorHighText; }
    void SetColorHighText(TColor Value);
    TColor ColorSelectedRow() const { return m_colorSelectedRow; }
    void SetColorSelectedRow(TColor Value);
    TColor ColorSelectedRowText() const { return m_colorSelectedRowText; }
    void SetColorSelectedRowText(TColor Value);
    TColor ColorSelectedCol() const { return m_colorSelectedCol; }
    void SetColorSelectedCol(TColor Value);
    TColor ColorSelectedColText() const { return m_colorSelectedColText; }
    void SetColorSelectedColText(TColor Value);
    TColor ColorSelectedBoth() const { return m_colorSelectedBoth; }
    void SetColorSelectedBoth(TColor Value);
    TColor ColorSelectedBothText() const { return m_colorSelectedBothText; }
    void SetColorSelectedBothText(TColor Value);
    bool HighLightBold() const { return m_highLightBold; }
    void SetHighLightBold(bool Value);
    int HighLightRow() const { return m_highLightRow; }
    void SetHighLightRow(int Value);
    int HighLightColumn() const { return m_highLightColumn; }
    void SetHighLightColumn(int Value);
    TColor InterRowIndicatorColor() const { return m_interRowIndicatorColor; }
    void SetInterRowIndicatorColor(TColor Value);
    int InterRowIndicatorWidth() const { return m_interRowIndicatorWidth; }
    void SetInterRowIndicatorWidth(int Value);
    int RowColPattern() const { return m_rowColPattern; }
    void SetRowColPattern(int Value);

    // Only when changed: store, paint, OnChangeSetup.
    TColor ColorEmptyMsg() const { return m_colorEmptyMsg; }
    void SetColorEmptyMsg(TColor Value);
    const std::string& EmptyMessage() const { return m_emptyMessage; }
    void SetEmptyMessage(const std::string& Value);

    // --- Header layout: these raise OnChange ---
    const std::string& CommonHeader() const { return m_reportData->CommonHeader(); }
    void SetCommonHeader(const std::string& Value);
    platform::TAlignment CommonHeaderAlignment() const { return m_commonHeaderAlignment; }
    void SetCommonHeaderAlignment(platform::TAlignment Value);
    int CommonHeaderHeight() const { return m_commonHeaderHeight; }
    void SetCommonHeaderHeight(int Value);
    int ColumnHeadersHeight() const { return m_columnHeadersHeight; }
    void SetColumnHeadersHeight(int Value);
    bool CommonHeaderVisible() const { return m_commonHeaderVisible; }
    void SetCommonHeaderVisible(bool Value);
    bool ColumnHeadersVisible() const { return m_columnHeadersVisible; }
    void SetColumnHeadersVisible(bool Value);
    bool FixedFirstColumn() const { return m_fixedFirstColumn; }
    void SetFixedFirstColumn(bool Value);
    // Sets the heights of grid rows 0 and 1 from the header settings.
    void AdjustHeaderHeights();

    // --- Grid sizes, scroll position (data numbering) ---
    // These stand beside the grid base's members of the same names, which hide
    // behind them: the form loader binds the published names to these, and code
    // that holds the control as a grid base reaches the base's.
    // The base's default width; this setter then paints and raises OnChangeSetup, the base's setter does not.
    int DefaultColWidth() const { return platform::TCustomGrid::DefaultColWidth(); }
    void SetDefaultColWidth(int Value);
    // The base's default height; this setter then adjusts the header heights, paints and raises OnChangeSetup.
    int DefaultRowHeight() const { return platform::TCustomGrid::DefaultRowHeight(); }
    void SetDefaultRowHeight(int Value);
    // Data numbering (1 = first data column); the base's LeftCol counts grid columns from 0, for its scrolling.
    int LeftCol() const;
    void SetLeftCol(int Value);
    // Data numbering (1 = first data row); the base's TopRow counts grid rows, header rows included.
    int TopRow() const;
    void SetTopRow(int Value);
    // Data row of a grid row and back: the visible header rows stand first as
    // fixed rows. Neither checks the range. While filtered, grid rows past the
    // shown ones continue after the last data row, and a hidden data row
    // stands at the grid row of the next shown row.
    int DataRowOf(int GridRow) const {
        return m_shownRows ? FilteredDataRowOf(GridRow) : GridRow - FixedRows() + 1;
    }
    int GridRowOf(int DataRow) const {
        return m_shownRows ? FilteredGridRowOf(DataRow) : DataRow + FixedRows() - 1;
    }

    // --- Filtering (ReportListViewFilter.cpp) ---
    // Hides the data rows in which Text does not occur (ignoring case, also
    // beyond ASCII), in column Col or, for Col 0, in any column; OnBeforeFilter
    // may overrule each row. The result is a snapshot: rows written later keep
    // their state, rows added later are shown. A handler that throws leaves the
    // previous filter as it was.
    void SetFilter(const std::string& Text, int Col = 0);
    void ClearFilter();
    // Evaluates again with the current text and column; nothing when not filtered.
    void ApplyFilter();
    bool Filtered() const { return m_shownRows != nullptr; }
    const std::string& FilterText() const { return m_filterText; }
    int FilterColumn() const { return m_filterColumn; }
    // Data numbering; false outside the report.
    bool RowShown(int Row) const;
    // Rows that pass the filter (all rows when not filtered); not the grid base's
    // VisibleRowCount, the rows that fit in view.
    int ShownRowCount() const;
    // Drawn instead of the rows when there are rows but the filter hides them all.
    const std::string& FilterEmptyMessage() const { return m_filterEmptyMessage; }
    void SetFilterEmptyMessage(const std::string& Value);

    // --- Type-ahead search (ReportListViewTypeAhead.cpp) ---
    // Typed characters that do not open the editor build a prefix; the current
    // row moves to the next shown row whose text in the search column begins
    // with it. The prefix starts afresh after kTypeAheadPauseMs without typing.
    static constexpr int kTypeAheadPauseMs = 1000;
    bool IncrementalSearch() const { return m_incrementalSearch; }
    void SetIncrementalSearch(bool Value);
    // 0: the sort column when the report is sorted, else column 1.
    int IncrementalSearchColumn() const { return m_incrementalSearchColumn; }
    void SetIncrementalSearchColumn(int Value) { m_incrementalSearchColumn = Value; }
    const std::string& TypeAheadPrefix() const { return m_typeAheadPrefix; }

    // --- Behaviour ---
    // The control's own copy, which the drawing reads (Assign copies only this); the platform's governs input.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool Value) override;
    bool ShowEmptyCheckBoxes() const { return m_showEmptyCheckBoxes; }
    void SetShowEmptyCheckBoxes(bool Value);
    // RowSelectMode values: a click leaves the selection bits alone, selects
    // its row alone, or toggles and extends the selection with Ctrl and Shift.
    static constexpr int kRowSelectNone = 0;
    static constexpr int kRowSelectSingle = 1;
    static constexpr int kRowSelectMultiple = 2;
    // Room the check box takes at the left of a check-box or radio cell.
    static constexpr int kCheckBoxRoom = 16;
    int RowSelectMode() const { return m_rowSelectMode; }
    void SetRowSelectMode(int Value);
    bool AutoAdvance() const { return m_autoAdvance; }
    void SetAutoAdvance(bool Value) { m_autoAdvance = Value; }
    bool SortEnabled() const { return m_sortEnabled; }
    void SetSortEnabled(bool Value) { m_sortEnabled = Value; }
    bool UseCtrlForMultiSel() const { return m_useCtrlForMultiSel; }
    void SetUseCtrlForMultiSel(bool Value) { m_useCtrlForMultiSel = Value; }

    // --- Per data column (1-based; out of range ignored) ---
    const std::vector<std::uint8_t>& ColumnAlignments() const { return m_columnAlignments; }
    const std::vector<bool>& EditableColumns() const { return m_editableColumns; }
    const std::vector<bool>& MaskedColumns() const { return m_maskedColumns; }
    const std::vector<int>& ColumnOrder() const { return m_columnOrder; }
    void SetColumnAlignment(int Col, platform::TAlignment Value);
    void SetMaskedColumn(int Col, bool Value);
    void SetEditableColumn(int Col, bool Value);

    // --- Cells, rows and columns ---
    std::string GetCellText(int Col, int Row);
    void SetCellText(int Col, int Row, const std::string& Text);
    void SetColumnHeader(int Col, const TNameStrType& Name);
    bool RowSelected(int Row) const;
    int InsertRow(int Row);
    void RemoveRow(int Row);
    // Removes the given data rows (any order; duplicates and rows out of range
    // ignored) as RemoveRow called for each from the bottom up would. Inside a
    // caller's suspended painting, and while nothing observes OnChange or
    // OnChangeSetup, the rows go in one pass.
    void RemoveRows(std::vector<int> Rows);
    void SetColumnWidth(int Col, int Width);
    int ColumnWidth(int Col) const;
    int InterRowIndicator() const { return m_interRowIndicator; }
    void SetInterRowIndicator(int Value);
    bool PaintSuspended() const { return m_paintSuspended; }
    void SetPaintSuspended(bool Value);

    // --- State read by the mouse and keyboard handling ---
    int LastMouseX() const { return m_lastMouseX; }
    int LastMouseY() const { return m_lastMouseY; }
    int SelectionAnchorRow() const { return m_selectionAnchorRow; }

    TRLData* ReportData() const { return m_reportData.get(); }

    // Also takes the source's filter (text, column and which rows are hidden,
    // as they are, without evaluating again); FilterEmptyMessage and the
    // type-ahead settings stay the copy's own, as EmptyMessage does.
    void Assign(platform::TPersistent* Source) override;

    void DoChange();
    void DoChangeSetup();
    void DoSelectedChange();
    void DoCursorKeyAction(std::uint16_t Key);

    // Handlers installed on the report data and its table; each passes the
    // control as Sender.
    void TableChanged(platform::TObject* Sender);
    void ForwardPercentDone(platform::TObject* Sender, int PercentDone);
    void ForwardBeforeSortExchange(platform::TObject* Sender, const std::string& InString, std::string& OutString);
    void ForwardBeforeHTMLExport(platform::TObject* Sender, std::string& Text, int Col, int Row);

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    // --- Events (in declaration order of their fields) ---
    TNotifyEvent OnChange;
    TNotifyEvent OnChangeSetup;
    TNotifyEvent OnSelectedChange;
    TCheckStateChangeEvent OnCheckedChange;
    TCheckStateChangeEvent OnBeforeCheckedChange;
    TBeforeFilterEvent OnBeforeFilter;
    TRequestEditFormatEvent OnRequestEditFormat;
    // The control's own edit and wheel events, with data rows; the bases' events
    // of the same names are not published and the control raises none of them,
    // except that SetEditText hands the text on to the grid base's SetEditText.
    // Raised by GetEditText when the editor opens; the grid base's OnGetEditText is unused.
    TGetEditEvent OnGetEditText;
    // Raised by SetEditText; the grid base's OnSetEditText is raised only by the base's SetEditText.
    TSetEditEvent OnSetEditText;
    // Raised by DoMouseWheelDown per notch; the platform control's OnMouseWheelDown is unused.
    TMouseWheelUpDownEvent OnMouseWheelDown;
    // Raised by DoMouseWheelUp per notch; the platform control's OnMouseWheelUp is unused.
    TMouseWheelUpDownEvent OnMouseWheelUp;
    TOnPercentDoneEvent OnPercentDone;
    TRenderCellEvent OnBeforeRenderCell;
    TCursorKeyActionEvent OnCursorKeyAction;
    TReadCellEvent OnReadCell;
    TBeforeSortExchgEvent OnBeforeSortExchange;
    TBeforeHTMLExportEvent OnBeforeHTMLExport;

    // --- Mouse, keyboard and editing (ReportListViewMouse.cpp, ReportListViewKeys.cpp) ---
    // Records the sort in the report data, sorts the table and paints.
    void SortByColumn(int Col, int SecondCol, bool Ascending);
    void AutoSizeColumn(int Col, bool IncludeHeader, int Extra);
    int MeasureColumn(int Col, bool IncludeHeader);
    void DoBeforeCheckedChange(bool& State, int Col, int Row);
    // The handler gets a copy of State; what it writes there is dropped.
    void DoCheckedChange(bool State, int Col, int Row);

    // --- Export and clipboard (ReportListViewExport.cpp, ReportListViewClipboard.cpp) ---
    // As the report data's, for the shown rows, with the control's masked
    // columns added to the options' and its alignments and common header as
    // drawn; raises OnBeforeHTMLExport through ForwardBeforeHTMLExport. A file
    // that cannot be written raises EOrvexRepListError.
    std::string Export(const TExportOptions& Options);
    void ExportToFile(const std::string& FileName, const TExportOptions& Options);
    // The selected rows, or the current row when none is selected, as Text
    // without column names.
    void CopyToClipboard();
    // Sets the selection bit of every shown row; one OnSelectedChange.
    void SelectAllRows();

protected:
    void MouseDown(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y) override;
    void MouseUp(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y) override;
    void MouseMove(platform::TShiftState Shift, int X, int Y) override;
    void DblClick() override;
    bool SelectCell(int ACol, int ARow) override;
    void CurrentCellRelocated() override;
    void KeyDown(std::uint16_t& Key, platform::TShiftState Shift) override;
    void KeyPress(char& Key) override;
    std::string GetEditMask(int ACol, int ARow) override;
    std::string GetEditText(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const std::string& Value) override;
    void TopLeftChanged() override;

private:
    // Grid row of the column headers, or -1 when they are hidden.
    int ColumnHeaderRow() const;
    void HeaderClick(int X, int GridCol, int GridRow, int Col);
    void CellClick(platform::TShiftState Shift, int X, int GridCol, int GridRow, int Col);
    void ToggleCheck(int Col, int Row);
    // The editing option for a current cell at grid (ACol, ARow), by its column.
    void FollowEditableColumn(int ACol, int ARow);
    // Selection bit of every report row off; of one report row on.
    void ClearRowSelection();
    void SelectRowBit(int Row);
    detail::TExportSource ExportSource();
    // Ctrl+C and Ctrl+Insert copy, Ctrl+A selects every row in RowSelectMode 2.
    // True when the key was one of them; Key is then 0.
    bool ClipboardKey(std::uint16_t& Key, platform::TShiftState Shift);
    // Set by DblClick when it sized a column from a header border, so that the
    // press that carried the double click does not act on the new layout.
    bool m_borderDoubleClick = false;

protected:
    void AssignTo(platform::TPersistent* Dest) override;
    void CreateWnd() override;

    // --- Drawing (ReportListViewCells.cpp, ReportListViewHeader.cpp, ReportListViewPaint.cpp) ---
    void Paint() override;
    void DrawCell(int ACol, int ARow, const platform::TRect& ARect, platform::TGridDrawState AState) override;

    bool DoMouseWheelDown(platform::TShiftState Shift, platform::TPoint MousePos) override;
    bool DoMouseWheelUp(platform::TShiftState Shift, platform::TPoint MousePos) override;

private:
    // The batch guard (PaintSuspension.h) puts the flag back without painting.
    friend class TPaintSuspension;

    // The cell drawing helpers; TextRect may be narrowed for a check box and is
    // what the base DrawCell receives afterwards.
    void DrawDataCell(int ACol, int ARow, int DataCol, const platform::TRect& ARect, const platform::TRect& Background,
                      platform::TRect& TextRect);
    void DrawCellText(const std::string& Text, int DataCol, const platform::TRect& TextRect);
    void DrawHeaderCell(int ACol, int ARow, int DataCol, const platform::TRect& ARect);
    // Right edge of the last visible column, in client coordinates.
    int VisibleColumnsRight() const;
    void DrawCommonHeaderBand(const platform::TRect& ARect, int Xend);
    void DrawColumnHeader(int DataCol, const platform::TRect& ARect, int Xend);

    void HeaderRelayout();
    void FollowRowCount();
    // Data rows the grid holds: the shown ones while filtered, else all.
    int GridDataRows() const { return m_shownRows ? m_shownRows->ShownCount() : NrOfRows(); }
    int FilteredDataRowOf(int GridRow) const;
    int FilteredGridRowOf(int DataRow) const;
    // Filtering steps (ReportListViewFilter.cpp).
    std::vector<std::uint8_t> EvaluateFilter(const std::string& Text, int Col);
    void ShowRows(std::unique_ptr<TShownRows> Rows);
    void SortRowsKeepingFilter(int Col, int SecondCol, bool Ascending);
    std::vector<int> FilteredRowsByStorage() const;
    void FollowStorageOrder(const std::vector<int>& RowOfStorage);
    void SelectShownRange(int First, int Last, std::uint8_t Byte);
    void DrawListMessage(const std::string& Message, int HeaderHeight);
    // Type-ahead steps (ReportListViewTypeAhead.cpp).
    void TypeAhead(char Key);
    bool TypeAheadKey(std::uint16_t Key);
    void ExpireTypeAhead();
    int TypeAheadColumn() const;
    template <typename Steps>
    void FollowReport(Steps steps, std::exception_ptr& error);
    // The alignments, masks, editable flags and order, resized and copied as one set.
    detail::TColumnArrays<std::uint8_t, bool, bool, int> ColumnArrays();
    void GrowColumnArrays(std::size_t count, int old);
    void RestoreColumnCount(int old);
    void InstallTableHandlers();
    // Store a display setting, paint, raise OnChangeSetup.
    template <typename T>
    void ApplyDisplaySetting(T& field, T value);

    // Fields in declaration order; the copy and the constructor follow it.
    bool m_autoAdvance = false;
    int m_lastMouseX = 0;
    int m_lastMouseY = 0;
    std::vector<std::uint8_t> m_columnAlignments;
    platform::TAlignment m_commonHeaderAlignment = platform::taCenter;
    std::string m_emptyMessage;
    std::vector<bool> m_editableColumns;
    std::vector<bool> m_maskedColumns;
    std::vector<int> m_columnOrder;
    bool m_commonHeaderVisible = false;
    TColor m_colorCommonHd = platform::clBtnFace;
    TColor m_colorCommonHdText = platform::clBlack;
    int m_commonHeaderHeight = 20;
    bool m_columnHeadersVisible = true;
    TColor m_colorColumnHd = platform::clBtnFace;
    TColor m_colorColumnHdText = platform::clBlack;
    int m_columnHeadersHeight = 20;
    TColor m_colorEmptyMsg = platform::clBlack;
    TColor m_colorDisabledText = platform::clSilver;
    TColor m_colorDisabledBkgd = 0xF0F0F0;
    bool m_enabled = true;
    int m_selectionAnchorRow = 1;
    int m_rowSelectMode = kRowSelectSingle;
    bool m_useCtrlForMultiSel = true;
    bool m_sortEnabled = true;
    TColor m_colorSelectedRow = 0x94BAED;
    TColor m_colorSelectedRowText = platform::clNavy;
    TColor m_colorSelectedCol = platform::clBlack;
    TColor m_colorSelectedColText = platform::clBlack;
    TColor m_colorSelectedBoth = platform::clBlack;
    TColor m_colorSelectedBothText = platform::clBlack;
    bool m_showEmptyCheckBoxes = true;
    TColor m_colorHigh = 0xCC9966;
    TColor m_colorHighText = platform::clWhite;
    bool m_highLightBold = false;
    int m_highLightRow = 0;
    int m_highLightColumn = 0;
    // True from the start: the base's construction must not paint.
    bool m_paintSuspended = true;
    TColor m_colorText = 0x002000;
    TColor m_colorBkgdNormal = platform::clWhite;
    TColor m_colorBkgdShaded = 0xF0EFE8;
    int m_rowColPattern = 1;
    int m_interRowIndicator = 0;
    TColor m_interRowIndicatorColor = platform::clRed;
    int m_interRowIndicatorWidth = 3;
    bool m_fixedFirstColumn = false;
    std::unique_ptr<TRLData> m_reportData;
    // The filter: no shown-rows index while none is set.
    std::unique_ptr<TShownRows> m_shownRows;
    std::string m_filterText;
    int m_filterColumn = 0;
    std::string m_filterEmptyMessage = "No rows match the filter.";
    bool m_incrementalSearch = false;
    int m_incrementalSearchColumn = 0;
    std::string m_typeAheadPrefix;
    std::int64_t m_typeAheadLastMs = 0;
};

// Registers TReportListView and its published properties for form descriptions
// (together with the platform's standard classes, the report data and the
// string table). Safe to call more than once.
void RegisterReportListViewClasses();

}  // namespace orvex
