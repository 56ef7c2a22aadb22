// The owner-drawn grid base: TCustomGrid owns geometry only (column widths,
// row heights, fixed rows and columns, scrolling, hit-testing, the current
// cell and selection, the in-place editor); it owns no cell data. Every cell is
// drawn through the virtual DrawCell, which TCustomDrawGrid forwards to
// OnDrawCell.
//
// Coordinates: grid columns and rows count from 0; the first FixedCols columns
// and FixedRows rows never scroll. Pixel coordinates are client coordinates.
// A cell rectangle excludes the grid line drawn on its right and bottom edge.
//
// Mouse flow: press -> hit test (scroll bar, second press of a double-click,
// sizing border, cell) -> mouse state (idle, selecting, sizing, scroll-bar
// arrow, track or thumb) -> the moves and the release act on that state ->
// repaint of what changed.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/Classes.h"
#include "platform/Controls.h"
#include "platform/Graphics.h"
#include "platform/Sets.h"
#include "platform/SysUtils.h"

namespace platform {

// Bits in this order: the set {goFixedVertLine, goFixedHorzLine, goColSizing,
// goRowSelect, goThumbTracking} has the value 0x5083.
enum class TGridOption {
    goFixedVertLine,
    goFixedHorzLine,
    goVertLine,
    goHorzLine,
    goRangeSelect,
    goDrawFocusSelected,
    goRowSizing,
    goColSizing,
    goRowMoving,
    goColMoving,
    goEditing,
    goTabs,
    goRowSelect,
    goAlwaysShowEditor,
    goThumbTracking,
};
using enum TGridOption;
using TGridOptions = TSet<TGridOption>;

enum class TGridDrawStateItem { gdSelected, gdFocused, gdFixed };
using enum TGridDrawStateItem;
using TGridDrawState = TSet<TGridDrawStateItem>;

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
using enum TScrollStyle;

struct TGridCoord {
    int X = 0;
    int Y = 0;
    friend constexpr bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

// A rectangle of cells, both corners included.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    friend constexpr bool operator==(const TGridRect&, const TGridRect&) = default;
};

// Raised for fixed counts out of range and for size indices beyond the count.
class EInvalidGridOperation : public Exception {
public:
    using Exception::Exception;
};

using TDrawCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, TRect Rect,
                                          TGridDrawState State)>;
using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
using TGetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;
using TSetEditEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, const std::string& Value)>;
using TMovedEvent = std::function<void(TObject* Sender, int FromIndex, int ToIndex)>;

// Whether moving the current cell also moves the anchor of the selection.
enum class TSelectionAnchor { Move, Keep };

// Thickness of the scroll bars, which sit between the border and the client
// area (in the non-client area).
constexpr int GridScrollBarSize = 16;
// Distance, in pixels on either side of a column or row border inside the
// fixed cells, within which a press starts resizing.
constexpr int GridSizingMargin = 3;
// Smallest width or height that resizing by mouse leaves.
constexpr int GridMinSizeByMouse = 0;

class TCustomGrid;

namespace detail {

// Sizes along one axis of the grid (the columns or the rows): a default size
// and the few sizes that differ from it, so a grid of a million rows costs no
// more than one of twenty.
class TGridAxis {
public:
    int Count() const { return m_count; }
    // Drops the individual sizes at or beyond the new count.
    void SetCount(int count);
    int DefaultSize() const { return m_defaultSize; }
    // Drops every individual size.
    void SetDefaultSize(int size);
    int Size(int index) const;
    void SetSize(int index, int size);
    // Sum of the sizes of [first, last), each plus the line width; the cost
    // grows with the individual sizes in the range, not with its length.
    long long Extent(int first, int last, int lineWidth) const;
    // Whether every index of [first, last] has the default size.
    bool DefaultSized(int first, int last) const;

private:
    int m_count = 0;
    int m_defaultSize = 0;
    std::map<int, int> m_sizes;
    // Sum over m_sizes of (size - default), so the whole extent is O(1).
    long long m_deltaSum = 0;
};

}  // namespace detail

// The single-line editor the grid opens over its current cell. It is a child
// window of the grid and takes the focus while it is shown; keys that leave
// the editor go to the grid's KeyDown, every typed character first passes the
// grid's KeyPress.
class TInplaceEdit : public TCustomControl {
public:
    explicit TInplaceEdit(TCustomGrid* AGrid);
    std::string ClassName() const override { return "TInplaceEdit"; }

    TCustomGrid* Grid() const { return m_grid; }
    // Replaces the text without reporting it to the grid; the caret goes to the
    // end and nothing is selected.
    void SetTextQuietly(const std::string& Value);
    const std::string& EditText() const { return m_text; }
    const std::string& EditMask() const { return m_mask; }
    void SetEditMask(const std::string& Value) { m_mask = Value; }
    int SelStart() const;
    int SelLength() const;
    void SetSelection(int anchor, int caret);
    void SelectAll();
    // The text as it was when the editor opened on its cell (Escape restores it).
    const std::string& OriginalText() const { return m_original; }
    void SetOriginalText(const std::string& Value) { m_original = Value; }
    // Paints the editor now, whatever painted over it.
    void PaintNow();

protected:
    void Paint() override;
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void DoExit() override;
    bool WantTabs() const override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;

private:
    friend class TCustomGrid;
    enum class TCaretMove { Collapse, Extend };

    void ReplaceSelection(const std::string& with);
    // Ctrl+C, Ctrl+X, Ctrl+V and the older Ctrl+Insert, Shift+Delete and
    // Shift+Insert; true when the key was one of them.
    bool ClipboardKey(std::uint16_t key, TShiftState shift);
    void MoveCaret(int position, TCaretMove how);
    void TextEdited();
    int PositionAt(int x);
    int TextOffset();

    TCustomGrid* m_grid;
    std::string m_text;
    std::string m_original;
    std::string m_mask;
    int m_anchor = 0;
    int m_caret = 0;
    int m_scroll = 0;
};

class TCustomGrid : public TCustomControl {
public:
    explicit TCustomGrid(TComponent* AOwner);
    ~TCustomGrid() override;

    std::string ClassName() const override { return "TCustomGrid"; }

    // --- Counts and sizes ---
    int ColCount() const { return m_cols.Count(); }
    // Values below 1 become 1; FixedCols is lowered when it would not stay
    // below the count.
    void SetColCount(int Value);
    int RowCount() const { return m_rows.Count(); }
    void SetRowCount(int Value);
    int FixedCols() const { return m_fixedCols; }
    // Raises EInvalidGridOperation outside 0 .. ColCount - 1.
    void SetFixedCols(int Value);
    int FixedRows() const { return m_fixedRows; }
    void SetFixedRows(int Value);
    // Index at or beyond the count (or below 0): EInvalidGridOperation.
    int ColWidths(int index) const;
    void SetColWidths(int index, int Value);
    int RowHeights(int index) const;
    void SetRowHeights(int index, int Value);
    int DefaultColWidth() const { return m_cols.DefaultSize(); }
    // Drops every individual column width.
    void SetDefaultColWidth(int Value);
    int DefaultRowHeight() const { return m_rows.DefaultSize(); }
    void SetDefaultRowHeight(int Value);
    int GridLineWidth() const { return m_gridLineWidth; }
    void SetGridLineWidth(int Value);

    // --- Scrolling ---
    int TopRow() const { return m_topLeft.Y; }
    // Limited to FixedRows .. the top row that still shows the last row.
    void SetTopRow(int Value);
    int LeftCol() const { return m_topLeft.X; }
    void SetLeftCol(int Value);
    // Scrollable rows (columns) that fit completely below (right of) the fixed
    // ones from TopRow (LeftCol) on.
    int VisibleRowCount() const;
    int VisibleColCount() const;
    TScrollStyle ScrollBars() const { return m_scrollBars; }
    void SetScrollBars(TScrollStyle Value);
    // bsSingle (the default) draws a border around the scroll bars and the
    // client area (its look follows Ctl3D); bsNone draws none. Other values
    // are ignored.
    TBorderStyle BorderStyle() const { return ControlBorder(); }
    void SetBorderStyle(TBorderStyle Value) { SetControlBorder(Value); }
    // When on, every scroll repaints the whole grid. The grid always redraws
    // all cells into its back buffer, so the switch changes nothing visible;
    // it is kept for controls that rely on it being settable.
    bool WholeGridRepaint() const { return m_wholeGridRepaint; }
    void SetWholeGridRepaint(bool Value) { m_wholeGridRepaint = Value; }

    // --- Geometry ---
    // The visible part of a cell in client coordinates, without its grid
    // lines; all zero when nothing of the cell is visible.
    TRect CellRect(int ACol, int ARow) const;
    // The cell under a client point (on a grid line between cells counts as
    // the cell before it). A point above the first row or left of the first
    // column counts as on that row or column; (-1, -1) when the point lies
    // beyond the last row or column shown, in either direction.
    TGridCoord MouseCoord(int X, int Y) const;
    // Right and bottom edge of the drawn cells, at most the cell area.
    int GridWidth() const;
    int GridHeight() const;

    // --- Current cell and selection ---
    int Col() const { return m_current.X; }
    void SetCol(int Value);
    int Row() const { return m_current.Y; }
    void SetRow(int Value);
    // Moves the current cell (asking SelectCell first) and scrolls it into view.
    void FocusCell(int ACol, int ARow, TSelectionAnchor anchor);
    // Anchor and current cell, ordered; whole rows with goRowSelect.
    TGridRect Selection() const;
    // Makes the top-left corner the anchor and the bottom-right corner the
    // current cell and repaints; no SelectCell, no scrolling, no clamping.
    void SetSelection(const TGridRect& Value);

    TGridOptions Options() const { return m_options; }
    void SetOptions(TGridOptions Value);
    bool DefaultDrawing() const { return m_defaultDrawing; }
    void SetDefaultDrawing(bool Value);
    // Fill of the fixed cells under default drawing.
    TColor FixedColor() const { return m_fixedColor; }
    void SetFixedColor(TColor Value);

    void InvalidateGrid();
    void InvalidateCell(int ACol, int ARow);
    void InvalidateRow(int ARow);
    void InvalidateCol(int ACol);

    // --- In-place editor ---
    bool EditorMode() const { return m_editorShowing; }
    void SetEditorMode(bool Value);
    // Opens the editor on the current cell when the options allow it.
    void ShowEditor();
    // Reports the text one last time and closes the editor.
    void HideEditor();
    // The editor, once it has been opened; nullptr before.
    TInplaceEdit* InplaceEditor() const { return m_editor; }

    // --- TControl / TWinControl ---
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetEnabled(bool Value) override;

    TNotifyEvent OnTopLeftChanged;

protected:
    friend class TInplaceEdit;

    void Paint() override;
    void CreateWnd() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseCaptureLost() override;
    void DblClick() override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void CharArrived(char& Key) override;
    void DoEnter() override;
    void DoExit() override;
    bool WantTabs() const override;
    void Resized() override;
    void EraseBackground(TCanvas* canvas) override;
    // The border and the scroll bars shown.
    TRect NonClientMargins() const override;
    void PaintNonClient(TCanvas* canvas) override;
    void NonClientChanged() override;

    // Draws one cell with the full (unclipped) cell rectangle. Under
    // DefaultDrawing the base paint has filled the cell before this call and
    // draws the focus frame after it.
    virtual void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState);
    // Asked before the current cell moves to (ACol, ARow).
    virtual bool SelectCell(int ACol, int ARow);
    virtual std::string GetEditMask(int ACol, int ARow);
    virtual std::string GetEditText(int ACol, int ARow);
    // Called with the editor's whole text on every change and when it closes.
    virtual void SetEditText(int ACol, int ARow, const std::string& Value);
    // Called after TopRow or LeftCol changed; moves the open editor.
    virtual void TopLeftChanged();
    // Whether the editor may open on the current cell now.
    virtual bool CanEditShow() const;
    // Called after the grid moved the current cell by itself, without asking
    // SelectCell: the fixed counts changed, or the counts shrank under it.
    virtual void CurrentCellRelocated();

private:
    enum class TMouseState {
        Idle,
        Selecting,
        ColSizing,
        RowSizing,
        ScrollArrow,
        ScrollPage,
        ScrollThumb,
    };
    enum class TScrollAxis { Horizontal, Vertical };
    enum class TScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };
    struct TScrollHit {
        TScrollAxis Axis = TScrollAxis::Vertical;
        TScrollPart Part = TScrollPart::None;
    };
    // What the geometry depends on, worked out once after every change of
    // sizes, counts, options or bounds.
    struct TLayout {
        int Border = 0;      // width of the border on each side
        int AreaWidth = 0;   // client width: inside the border, without the vertical bar
        int AreaHeight = 0;  // client height: inside the border, without the horizontal bar
        bool HorzBar = false;
        bool VertBar = false;
        int ColLine = 0;  // effective line widths
        int RowLine = 0;
        int FixedWidth = 0;  // extent of the fixed columns, lines included
        int FixedHeight = 0;
        int MaxLeftCol = 0;
        int MaxTopRow = 0;
    };
    // One axis seen through the layout, so columns and rows share the code.
    struct TAxisView {
        const detail::TGridAxis* Axis;
        int Fixed;
        int First;  // LeftCol or TopRow
        int Line;
        int FixedExtent;
        int AreaEnd;
        // Start of cell index in client coordinates, or -1 when not shown.
        int Start(int index) const;
        // The cell under a client coordinate, or -1.
        int IndexAt(int pos) const;
        // End of the drawn cells, lines included, at most AreaEnd.
        int DrawnEnd() const;
        // Scrollable cells from First that fit completely.
        int FullyVisible() const;
        // The smallest first cell that still shows index completely.
        int FirstShowing(int index) const;
    };

    const TLayout& Layout() const;
    void LayoutChanged();
    // After a change of sizes or lines: new layout, scroll position within
    // its limits, the editor on its cell, a repaint.
    void GeometryChanged();
    TAxisView ColumnView() const;
    TAxisView RowView() const;
    void SetTopLeft(int col, int row);
    void ClampTopLeft();
    void ClampTopLeftFrom(TGridCoord before);
    void ScrollIntoView(int col, int row);
    bool CloseEditorForCountChange();
    void CountChanged(int oldColCount, int oldRowCount, TGridCoord currentBefore, bool hadEditor);
    void ResetToFixedCorner();
    void MoveCurrent(int col, int row, TSelectionAnchor anchor);

    // Painting helpers.
    void PaintLines(TCanvas* canvas);
    void PaintCells(TCanvas* canvas);
    void PaintScrollBars(TCanvas* canvas);
    void DrawDefaultCell(TCanvas* canvas, int ACol, int ARow, const TRect& ARect,
                         TGridDrawState AState);
    TGridDrawState CellState(int ACol, int ARow) const;

    // Scroll-bar helpers.
    TRect ScrollBarRect(TScrollAxis axis) const;
    TScrollHit ScrollBarHitTest(int X, int Y) const;
    void ScrollByPart(TScrollAxis axis, TScrollPart part);
    void ScrollToThumb(TScrollAxis axis, int pointer);
    int PointerAlongBar(TScrollAxis axis, int X, int Y) const;
    int ThumbPosition(TScrollAxis axis, int& length) const;

    // Mouse helpers.
    bool SizingBorderAt(int X, int Y, TScrollAxis& axis, int& index) const;
    void UpdateHoverCursor(int X, int Y);
    void ApplySizing(int X, int Y);
    void EndMouseInteraction();

    // Keyboard helpers.
    void MoveByKey(std::uint16_t key, TShiftState Shift);

    // Editor helpers.
    void PlaceEditor();
    void EditorTextChanged(const std::string& text);
    void EditorKeyLeaves(std::uint16_t& Key, TShiftState Shift);
    void StoreEditorText(const std::string& text);

    detail::TGridAxis m_cols;
    detail::TGridAxis m_rows;
    int m_fixedCols = 1;
    int m_fixedRows = 1;
    int m_gridLineWidth = 1;
    TGridCoord m_topLeft{1, 1};
    TGridCoord m_current{1, 1};
    TGridCoord m_anchor{1, 1};
    TGridOptions m_options;
    TScrollStyle m_scrollBars = ssBoth;
    bool m_defaultDrawing = true;
    bool m_wholeGridRepaint = false;
    TColor m_fixedColor = clBtnFace;

    TMouseState m_mouseState = TMouseState::Idle;
    int m_sizingIndex = -1;
    int m_sizingOrigin = 0;
    int m_sizingStartSize = 0;
    TScrollHit m_scrollHit;
    int m_thumbGrab = 0;
    int m_thumbTrackPos = -1;

    TInplaceEdit* m_editor = nullptr;
    bool m_editorShowing = false;
    bool m_editorOpening = false;
    TGridCoord m_editCell{-1, -1};
    // The editor's text on its way into its cell, while SetEditText runs.
    struct TEditorStore {
        TGridCoord Cell;
        std::string Text;
    };
    const TEditorStore* m_editorStore = nullptr;

    mutable TLayout m_layout;
    mutable bool m_layoutValid = false;
    // While the layout is out of date only because rows were added at the end
    // since it was worked out, its scroll limits still hold as lower bounds.
    bool m_limitsHoldForAppends = false;
    TCursor m_restoreCursor = crDefault;
    bool m_sizingCursorShown = false;
};

// The grid with events for drawing, selecting, editing and moving.
class TCustomDrawGrid : public TCustomGrid {
public:
    explicit TCustomDrawGrid(TComponent* AOwner) : TCustomGrid(AOwner) {}
    std::string ClassName() const override { return "TCustomDrawGrid"; }

    TDrawCellEvent OnDrawCell;
    TSelectCellEvent OnSelectCell;
    TGetEditEvent OnGetEditMask;
    TGetEditEvent OnGetEditText;
    TSetEditEvent OnSetEditText;
    // Stored only: rows and columns are not moved by mouse.
    TMovedEvent OnRowMoved;
    TMovedEvent OnColumnMoved;

protected:
    // Raises OnDrawCell; the base paint has done the plain look already.
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
    bool SelectCell(int ACol, int ARow) override;
    std::string GetEditMask(int ACol, int ARow) override;
    std::string GetEditText(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const std::string& Value) override;
};

class TDrawGrid : public TCustomDrawGrid {
public:
    explicit TDrawGrid(TComponent* AOwner) : TCustomDrawGrid(AOwner) {}
    std::string ClassName() const override { return "TDrawGrid"; }
};

}  // namespace platform
