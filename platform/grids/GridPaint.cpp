// The base paint: background, grid lines, every visible cell through
// DrawCell (fixed rows first, then row by row, left to right) and finally the
// open editor on top. The border and the scroll bars are the non-client area's
// (PaintNonClient), outside the client area the canvas is clipped to.
#include <algorithm>
#include <climits>

#include "platform/Grids.h"

namespace platform {

namespace {

constexpr TColor kFixedLineColor = clBlack;
constexpr TColor kLineColor = clSilver;

// Calls visit(index, start) for the fixed cells and then the scrollable ones
// from first on, while they start inside the area.
// Sizes may be as large as an int holds, so the running position is taken wide;
// a visited cell starts inside the area and so within an int.
template <typename Visit>
void ForEachVisible(const detail::TGridAxis& axis, int fixed, int first, int line, int areaEnd,
                    Visit visit) {
    long long pos = 0;
    for (int i = 0; i < fixed && pos < areaEnd; ++i) {
        visit(i, static_cast<int>(pos));
        pos += static_cast<long long>(axis.Size(i)) + line;
    }
    for (int i = std::max(first, fixed); i < axis.Count() && pos < areaEnd; ++i) {
        visit(i, static_cast<int>(pos));
        pos += static_cast<long long>(axis.Size(i)) + line;
    }
}

// The far end of a cell that starts at start: cells larger than any screen end
// well outside the area, where the clip drops them, without overflowing.
int CellEnd(int start, int size) {
    constexpr long long kFarOutside = INT_MAX / 2;
    return static_cast<int>(std::min(static_cast<long long>(start) + size, kFarOutside));
}

}  // namespace

void TCustomGrid::Paint() {
    TCanvas* canvas = Canvas();
    const TRect savedClip = canvas->DeviceClipRect();
    canvas->Font()->Assign(&Font());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(ClientRect());

    const TLayout& layout = Layout();
    canvas->IntersectClipRect(Rect(0, 0, layout.AreaWidth, layout.AreaHeight));
    PaintLines(canvas);
    PaintCells(canvas);
    canvas->SetDeviceClipRect(savedClip);
    // Cell drawing has painted over the editor's area of the shared surface.
    if (m_editor != nullptr && m_editor->Visible()) m_editor->PaintNow();
    DirectPaintDone();
}

void TCustomGrid::PaintLines(TCanvas* canvas) {
    const TLayout& layout = Layout();
    const int gridWidth = GridWidth();
    const int gridHeight = GridHeight();
    auto strip = [canvas](TColor color, const TRect& r) {
        canvas->Brush()->SetColor(color);
        canvas->FillRect(r);
    };
    const bool fixedVert = m_options.Contains(goFixedVertLine);
    const bool vert = m_options.Contains(goVertLine);
    const bool fixedHorz = m_options.Contains(goFixedHorzLine);
    const bool horz = m_options.Contains(goHorzLine);

    // A vertical line is a fixed line beside fixed columns and across fixed
    // rows; elsewhere it is an ordinary one. The same holds for rows.
    if (layout.ColLine > 0) {
        ForEachVisible(m_cols, m_fixedCols, m_topLeft.X, layout.ColLine, layout.AreaWidth,
                       [&](int col, int x) {
                           const int lx = CellEnd(x, m_cols.Size(col));
                           const TRect fixedPart = Rect(lx, 0, lx + layout.ColLine, layout.FixedHeight);
                           const TRect restPart =
                               Rect(lx, layout.FixedHeight, lx + layout.ColLine, gridHeight);
                           if (fixedVert) strip(kFixedLineColor, fixedPart);
                           if (col < m_fixedCols ? fixedVert : vert) {
                               strip(col < m_fixedCols ? kFixedLineColor : kLineColor, restPart);
                           }
                       });
    }
    if (layout.RowLine > 0) {
        ForEachVisible(m_rows, m_fixedRows, m_topLeft.Y, layout.RowLine, layout.AreaHeight,
                       [&](int row, int y) {
                           const int ly = CellEnd(y, m_rows.Size(row));
                           const TRect fixedPart = Rect(0, ly, layout.FixedWidth, ly + layout.RowLine);
                           const TRect restPart =
                               Rect(layout.FixedWidth, ly, gridWidth, ly + layout.RowLine);
                           if (fixedHorz) strip(kFixedLineColor, fixedPart);
                           if (row < m_fixedRows ? fixedHorz : horz) {
                               strip(row < m_fixedRows ? kFixedLineColor : kLineColor, restPart);
                           }
                       });
    }
    canvas->Pen()->SetWidth(std::max(1, m_gridLineWidth));
}

void TCustomGrid::PaintCells(TCanvas* canvas) {
    const TLayout& layout = Layout();
    TRect focusRect;
    bool drawFocus = false;
    ForEachVisible(m_rows, m_fixedRows, m_topLeft.Y, layout.RowLine, layout.AreaHeight, [&](int row, int y) {
        ForEachVisible(m_cols, m_fixedCols, m_topLeft.X, layout.ColLine, layout.AreaWidth,
                       [&](int col, int x) {
                           const TRect r = Rect(x, y, CellEnd(x, m_cols.Size(col)), CellEnd(y, m_rows.Size(row)));
                           const TGridDrawState state = CellState(col, row);
                           if (m_defaultDrawing) DrawDefaultCell(canvas, col, row, r, state);
                           DrawCell(col, row, r, state);
                           if (state.Contains(gdFocused)) {
                               focusRect = r;
                               drawFocus = true;
                           }
                       });
    });
    // The focus frame goes on last so that no later cell covers part of it.
    if (m_defaultDrawing && drawFocus && (Focused() || EditorMode()) &&
        !m_options.Contains(goRowSelect)) {
        canvas->DrawFocusRect(focusRect);
    }
}

void TCustomGrid::DrawDefaultCell(TCanvas* canvas, int, int, const TRect& r,
                                  TGridDrawState state) {
    if (state.Contains(gdFixed)) {
        canvas->Brush()->SetColor(m_fixedColor);
        canvas->FillRect(r);
        // A raised edge: light top and left, shadow bottom and right.
        canvas->Brush()->SetColor(clBtnHighlight);
        canvas->FillRect(Rect(r.Left, r.Top, r.Right, r.Top + 1));
        canvas->FillRect(Rect(r.Left, r.Top, r.Left + 1, r.Bottom));
        canvas->Brush()->SetColor(clBtnShadow);
        canvas->FillRect(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom));
        canvas->FillRect(Rect(r.Right - 1, r.Top, r.Right, r.Bottom));
        canvas->Brush()->SetColor(m_fixedColor);
        canvas->Font()->SetColor(clBtnText);
        return;
    }
    const bool selected = state.Contains(gdSelected);
    canvas->Brush()->SetColor(selected ? clHighlight : Color());
    canvas->Font()->SetColor(selected ? clHighlightText : Font().Color());
    canvas->FillRect(r);
}

// The base has nothing of its own to draw in a cell beyond the default look.
void TCustomGrid::DrawCell(int, int, const TRect&, TGridDrawState) {}

void TCustomGrid::EraseBackground(TCanvas* canvas) { TCustomControl::EraseBackground(canvas); }

void TCustomGrid::PaintNonClient(TCanvas* canvas) {
    TCustomControl::PaintNonClient(canvas);
    // The bars are laid out in client coordinates, right of and below the
    // client area.
    const TLayout& layout = Layout();
    const TPoint corner = canvas->Origin();
    canvas->SetOrigin(Point(corner.X + layout.Border, corner.Y + layout.Border));
    PaintScrollBars(canvas);
    canvas->SetOrigin(corner);
}

}  // namespace platform
