// Mouse interaction. A press is hit-tested in this order: scroll bar, the
// second press of a double-click, sizing border inside the fixed cells, a cell.
// The result is kept in m_mouseState until the release; moves act on it.
// Handlers run on the way (OnEnter, OnSelectCell, OnClick, OnDblClick, the
// edit events) may free the grid: each step after one asks whether it is still
// there, and touches nothing of it when it is not.
#include <algorithm>

#include "platform/Grids.h"
#include "platform/controls/ControlWatch.h"

namespace platform {

// A column border lies in the fixed rows (a row border in the fixed columns)
// within GridSizingMargin pixels of the line after a cell.
bool TCustomGrid::SizingBorderAt(int X, int Y, TScrollAxis& axis, int& index) const {
    const TLayout& layout = Layout();
    if (X < 0 || Y < 0 || X >= layout.AreaWidth || Y >= layout.AreaHeight) return false;
    auto nearBorder = [](const TAxisView& view, const detail::TGridAxis& sizes, int pos,
                         int& found) {
        int best = -1;
        int bestDistance = GridSizingMargin + 1;
        auto consider = [&](int i) {
            const int start = view.Start(i);
            if (start < 0) return false;
            // Sizes may be as large as an int holds: the cell's end is taken wide.
            const long long end = static_cast<long long>(start) + sizes.Size(i);
            const long long distance = end > pos ? end - pos : pos - end;
            if (distance < bestDistance) {
                best = i;
                bestDistance = static_cast<int>(distance);
            }
            return end <= pos + GridSizingMargin;
        };
        for (int i = 0; i < view.Fixed; ++i) consider(i);
        for (int i = std::max(view.First, view.Fixed); i < sizes.Count(); ++i) {
            if (!consider(i)) break;
        }
        found = best;
        return best >= 0;
    };
    if (m_options.Contains(goColSizing) && Y < layout.FixedHeight) {
        if (nearBorder(ColumnView(), m_cols, X, index)) {
            axis = TScrollAxis::Horizontal;
            return true;
        }
    }
    if (m_options.Contains(goRowSizing) && X < layout.FixedWidth) {
        if (nearBorder(RowView(), m_rows, Y, index)) {
            axis = TScrollAxis::Vertical;
            return true;
        }
    }
    return false;
}

void TCustomGrid::UpdateHoverCursor(int X, int Y) {
    TScrollAxis axis;
    int index = -1;
    const bool onBorder = SizingBorderAt(X, Y, axis, index);
    if (onBorder) {
        if (!m_sizingCursorShown) m_restoreCursor = Cursor();
        m_sizingCursorShown = true;
        SetCursor(axis == TScrollAxis::Horizontal ? crHSplit : crVSplit);
    } else if (m_sizingCursorShown) {
        m_sizingCursorShown = false;
        SetCursor(m_restoreCursor);
    }
}

void TCustomGrid::ApplySizing(int X, int Y) {
    const bool columns = m_mouseState == TMouseState::ColSizing;
    const int pointer = columns ? X : Y;
    const int size = std::max(GridMinSizeByMouse, m_sizingStartSize + pointer - m_sizingOrigin);
    if (m_sizingIndex < 0) return;
    if (columns && m_sizingIndex < ColCount()) SetColWidths(m_sizingIndex, size);
    if (!columns && m_sizingIndex < RowCount()) SetRowHeights(m_sizingIndex, size);
}

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    detail::TControlWatch alive(this);
    if (!Focused() && !EditorMode() && CanFocus()) SetFocus();
    if (alive.Get() == nullptr) return;
    if (Button == mbLeft && m_mouseState == TMouseState::Idle) {
        const TScrollHit hit = ScrollBarHitTest(X, Y);
        TScrollAxis sizingAxis;
        int sizingIndex = -1;
        if (hit.Part != TScrollPart::None) {
            m_scrollHit = hit;
            if (hit.Part == TScrollPart::Thumb) {
                int length = 0;
                const int thumb = ThumbPosition(hit.Axis, length);
                m_thumbGrab = PointerAlongBar(hit.Axis, X, Y) - thumb;
                m_thumbTrackPos = thumb - GridScrollBarSize;
                m_mouseState = TMouseState::ScrollThumb;
            } else {
                m_mouseState = (hit.Part == TScrollPart::LineUp || hit.Part == TScrollPart::LineDown)
                                   ? TMouseState::ScrollArrow
                                   : TMouseState::ScrollPage;
                ScrollByPart(hit.Axis, hit.Part);
            }
        } else if (Shift.Contains(ssDouble)) {
            // Before the sizing check: a double click on a column border is
            // the owner's to handle (fitting a column to its contents), not
            // the start of a resize.
            DblClick();
        } else if (SizingBorderAt(X, Y, sizingAxis, sizingIndex)) {
            const bool columns = sizingAxis == TScrollAxis::Horizontal;
            m_mouseState = columns ? TMouseState::ColSizing : TMouseState::RowSizing;
            m_sizingIndex = sizingIndex;
            m_sizingOrigin = columns ? X : Y;
            m_sizingStartSize = columns ? m_cols.Size(sizingIndex) : m_rows.Size(sizingIndex);
        } else {
            // MouseCoord counts a point above or left of the cells as on the
            // first row or column; a press there is not on a cell.
            const bool inClient = X >= 0 && Y >= 0;
            const TGridCoord cell = inClient ? MouseCoord(X, Y) : TGridCoord{-1, -1};
            if (cell.X >= m_fixedCols && cell.Y >= m_fixedRows) {
                const bool onCurrent = cell.X == m_current.X && cell.Y == m_current.Y;
                if (onCurrent && m_options.Contains(goEditing) &&
                    !m_options.Contains(goRowSelect) && !EditorMode()) {
                    ShowEditor();
                } else {
                    const TSelectionAnchor anchor =
                        m_options.Contains(goRangeSelect) && Shift.Contains(ssShift) ? TSelectionAnchor::Keep
                                                                                     : TSelectionAnchor::Move;
                    // FocusCell asks SelectCell only when the cell changes; a
                    // press on the current cell asks all the same, as a press
                    // on any other cell does.
                    const bool selectable = !onCurrent || SelectCell(cell.X, cell.Y);
                    if (alive.Get() == nullptr) return;
                    if (selectable) FocusCell(cell.X, cell.Y, anchor);
                    if (alive.Get() == nullptr) return;
                    m_mouseState = TMouseState::Selecting;
                }
            }
        }
    }
    if (alive.Get() == nullptr) return;
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomGrid::MouseMove(TShiftState Shift, int X, int Y) {
    detail::TControlWatch alive(this);
    switch (m_mouseState) {
        case TMouseState::Idle:
            UpdateHoverCursor(X, Y);
            break;
        case TMouseState::Selecting:
            if (m_options.Contains(goRangeSelect)) {
                const TGridCoord cell = MouseCoord(X, Y);
                if (cell.X >= m_fixedCols && cell.Y >= m_fixedRows) {
                    FocusCell(cell.X, cell.Y, TSelectionAnchor::Keep);
                }
            }
            break;
        case TMouseState::ColSizing:
        case TMouseState::RowSizing:
            ApplySizing(X, Y);
            break;
        case TMouseState::ScrollThumb: {
            const int pointer = PointerAlongBar(m_scrollHit.Axis, X, Y);
            m_thumbTrackPos = pointer - m_thumbGrab - GridScrollBarSize;
            if (m_options.Contains(goThumbTracking)) ScrollToThumb(m_scrollHit.Axis, pointer);
            Invalidate();
            break;
        }
        case TMouseState::ScrollArrow:
        case TMouseState::ScrollPage:
            break;
    }
    if (alive.Get() == nullptr) return;
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        switch (m_mouseState) {
            case TMouseState::ColSizing:
            case TMouseState::RowSizing:
                ApplySizing(X, Y);
                break;
            case TMouseState::ScrollThumb:
                ScrollToThumb(m_scrollHit.Axis, PointerAlongBar(m_scrollHit.Axis, X, Y));
                Invalidate();
                break;
            default:
                break;
        }
        EndMouseInteraction();
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TCustomGrid::MouseCaptureLost() {
    EndMouseInteraction();
    Invalidate();
}

// Whether the button came up or the capture was taken away, the grid forgets
// the press; a thumb dragged without tracking goes back to the scroll position.
void TCustomGrid::EndMouseInteraction() {
    m_mouseState = TMouseState::Idle;
    m_thumbTrackPos = -1;
    m_sizingIndex = -1;
}

void TCustomGrid::DblClick() { TCustomControl::DblClick(); }

}  // namespace platform
