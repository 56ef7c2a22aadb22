// The scroll bars, in the non-client area between the border and the client
// area (in client coordinates right of and below it): geometry,
// hit-testing, drawing and the scrolling they do. Positions are cell indices
// (TopRow, LeftCol), so a grid of a million rows scrolls as cheaply as a
// small one.
#include <algorithm>

#include "platform/Grids.h"

namespace platform {

namespace {

// Keeps the thumb big enough to grab when the rows or columns in view are a tiny share of the
// whole; ThumbPosition lowers this minimum when the track itself is shorter.
constexpr int kMinThumbLength = 8;
constexpr TColor kTrackColor = 0xE0E0E0;
// Also the number of strips in an arrow: they are 1, 3, 5 and 7 pixels long, so the base of the
// triangle is 7 pixels wide.
constexpr int kArrowHalfWidth = 4;

// The light edges stop one pixel short of the far corners and the shadow edges are painted last,
// so the top right and bottom left corner pixels belong to the shadow.
void DrawRaisedBox(TCanvas* canvas, const TRect& r) {
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect(r);
    canvas->Brush()->SetColor(clBtnHighlight);
    canvas->FillRect(Rect(r.Left, r.Top, r.Right - 1, r.Top + 1));
    canvas->FillRect(Rect(r.Left, r.Top, r.Left + 1, r.Bottom - 1));
    canvas->Brush()->SetColor(clBtnShadow);
    canvas->FillRect(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom));
    canvas->FillRect(Rect(r.Right - 1, r.Top, r.Right, r.Bottom));
}

enum class TArrowDirection { Up, Down, Left, Right };

// A solid triangle centred in the box, drawn one pixel row (or column) at a time.
void DrawArrow(TCanvas* canvas, const TRect& box, TArrowDirection direction) {
    canvas->Brush()->SetColor(clBtnText);
    const int cx = (box.Left + box.Right) / 2;
    const int cy = (box.Top + box.Bottom) / 2;
    // Strip i is 2 * i + 1 pixels long. The tip (i = 0) lies two pixels from the centre on the
    // side the arrow points to, and each further strip steps back towards the base: for Up with cy
    // = 8 the strips fill rows 6, 7, 8 and 9.
    for (int i = 0; i < kArrowHalfWidth; ++i) {
        switch (direction) {
            case TArrowDirection::Up:
                canvas->FillRect(Rect(cx - i, cy - 2 + i, cx + i + 1, cy - 1 + i));
                break;
            case TArrowDirection::Down:
                canvas->FillRect(Rect(cx - i, cy + 2 - i, cx + i + 1, cy + 3 - i));
                break;
            case TArrowDirection::Left:
                canvas->FillRect(Rect(cx - 2 + i, cy - i, cx - 1 + i, cy + i + 1));
                break;
            case TArrowDirection::Right:
                canvas->FillRect(Rect(cx + 2 - i, cy - i, cx + 3 - i, cy + i + 1));
                break;
        }
    }
}

}  // namespace

// An empty rectangle stands for a bar that is not shown, and hit-testing and painting both skip a
// bar on that. Each bar runs only along the cell area, so the corner where two bars meet belongs
// to neither.
TRect TCustomGrid::ScrollBarRect(TScrollAxis axis) const {
    const TLayout& layout = Layout();
    if (axis == TScrollAxis::Vertical) {
        if (!layout.VertBar) return TRect{};
        return Rect(layout.AreaWidth, 0, layout.AreaWidth + GridScrollBarSize, layout.AreaHeight);
    }
    if (!layout.HorzBar) return TRect{};
    return Rect(0, layout.AreaHeight, layout.AreaWidth, layout.AreaHeight + GridScrollBarSize);
}

// Start of the thumb along the bar (from the bar's start) and its length, from
// the scroll position; while the thumb is dragged without thumb tracking it
// stays where the pointer put it.
int TCustomGrid::ThumbPosition(TScrollAxis axis, int& length) const {
    const TLayout& layout = Layout();
    const bool vertical = axis == TScrollAxis::Vertical;
    const TRect bar = ScrollBarRect(axis);
    const int barLength = vertical ? bar.Height() : bar.Width();
    // GridScrollBarSize is both the thickness of a bar and the length of its two end buttons. A
    // bar too short for both buttons has a track of 0, not a negative one.
    const int track = std::max(0, barLength - 2 * GridScrollBarSize);
    const int fixed = vertical ? m_fixedRows : m_fixedCols;
    const int count = vertical ? RowCount() : ColCount();
    // MaxTopRow and MaxLeftCol are cell indices that count the fixed cells, so taking those off
    // leaves the number of steps the grid can scroll.
    const int range = std::max(0, (vertical ? layout.MaxTopRow : layout.MaxLeftCol) - fixed);
    const int position = (vertical ? m_topLeft.Y : m_topLeft.X) - fixed;
    const int visible = vertical ? VisibleRowCount() : VisibleColCount();
    // At least 1, because it is the divisor below; long long also keeps the product of track and
    // visible cells from overflowing.
    const long long scrollable = std::max(1, count - fixed);
    // The thumb takes the same share of the track as the visible cells do of the scrollable ones:
    // a track of 200 with 10 of 100 rows visible gives 20. With 1000 rows the result is 2, which
    // the next line raises to 8.
    length = static_cast<int>(static_cast<long long>(track) * std::max(1, visible) / scrollable);
    // The lower bound is cut to the track because std::clamp needs it to be no greater than the
    // upper one: a track of 5 gives a thumb of 5.
    length = std::clamp(length, std::min(kMinThumbLength, track), track);
    const int free = track - length;
    // A negative m_thumbTrackPos means that no dragged position is held, and the thumb then
    // follows the scroll position even during a drag.
    if (m_mouseState == TMouseState::ScrollThumb && m_scrollHit.Axis == axis &&
        m_thumbTrackPos >= 0) {
        return GridScrollBarSize + std::clamp(m_thumbTrackPos, 0, free);
    }
    // With nowhere to scroll the thumb rests at the start of the track; this also keeps range from
    // being a zero divisor below.
    if (range == 0) return GridScrollBarSize;
    // With free = 180, range = 90 and position = 45 the thumb starts 90 pixels into the track,
    // behind the first button.
    return GridScrollBarSize +
           static_cast<int>(static_cast<long long>(free) * std::clamp(position, 0, range) / range);
}

// The pointer's place along a scroll bar, counted from the bar's start; the
// thumb's position is counted the same way.
int TCustomGrid::PointerAlongBar(TScrollAxis axis, int X, int Y) const {
    const TRect bar = ScrollBarRect(axis);
    return axis == TScrollAxis::Vertical ? Y - bar.Top : X - bar.Left;
}

// A point on neither bar gives a default TScrollHit. The thumb comes from ThumbPosition, as it
// does in painting, so a click meets the thumb where it is drawn.
TCustomGrid::TScrollHit TCustomGrid::ScrollBarHitTest(int X, int Y) const {
    for (TScrollAxis axis : {TScrollAxis::Vertical, TScrollAxis::Horizontal}) {
        const TRect bar = ScrollBarRect(axis);
        if (IsRectEmpty(bar) || !PtInRect(bar, Point(X, Y))) continue;
        const bool vertical = axis == TScrollAxis::Vertical;
        const int along = PointerAlongBar(axis, X, Y);
        const int barLength = vertical ? bar.Height() : bar.Width();
        int thumbLength = 0;
        const int thumb = ThumbPosition(axis, thumbLength);
        TScrollPart part;
        // The tests go from the start of the bar to its end and each relies on the earlier ones
        // having failed. The buttons come first, so on a bar shorter than two buttons the overlap
        // counts as LineUp.
        if (along < GridScrollBarSize) part = TScrollPart::LineUp;
        else if (along >= barLength - GridScrollBarSize) part = TScrollPart::LineDown;
        else if (along < thumb) part = TScrollPart::PageUp;
        else if (along < thumb + thumbLength) part = TScrollPart::Thumb;
        else part = TScrollPart::PageDown;
        return TScrollHit{axis, part};
    }
    return TScrollHit{};
}

void TCustomGrid::ScrollByPart(TScrollAxis axis, TScrollPart part) {
    const bool vertical = axis == TScrollAxis::Vertical;
    // At least one cell, so that a page step still moves when the visible count is 0.
    const int page = std::max(1, vertical ? VisibleRowCount() : VisibleColCount());
    int step = 0;
    switch (part) {
        case TScrollPart::LineUp: step = -1; break;
        case TScrollPart::LineDown: step = 1; break;
        case TScrollPart::PageUp: step = -page; break;
        case TScrollPart::PageDown: step = page; break;
        // The thumb has no fixed step; ScrollToThumb turns its position into a cell.
        default: return;
    }
    if (vertical) SetTopLeft(m_topLeft.X, m_topLeft.Y + step);
    else SetTopLeft(m_topLeft.X + step, m_topLeft.Y);
}

// Scrolls so that the thumb sits where the pointer (minus where the thumb was
// grabbed) puts it.
void TCustomGrid::ScrollToThumb(TScrollAxis axis, int pointer) {
    const TLayout& layout = Layout();
    const bool vertical = axis == TScrollAxis::Vertical;
    const TRect bar = ScrollBarRect(axis);
    const int barLength = vertical ? bar.Height() : bar.Width();
    int thumbLength = 0;
    const int saved = m_thumbTrackPos;
    m_thumbTrackPos = -1;
    // Just the length is wanted here, so the returned position is dropped.
    ThumbPosition(axis, thumbLength);
    m_thumbTrackPos = saved;
    // The same free space as in ThumbPosition, since this method reverses that mapping; a change
    // to one formula has to be made in the other.
    const int free = std::max(0, barLength - 2 * GridScrollBarSize - thumbLength);
    const int fixed = vertical ? m_fixedRows : m_fixedCols;
    const int range = std::max(0, (vertical ? layout.MaxTopRow : layout.MaxLeftCol) - fixed);
    // Taking off the grab point and the first button turns the pointer into the thumb's offset in
    // the track. The clamp holds the thumb at an end when the pointer is dragged past it.
    const int offset = std::clamp(pointer - m_thumbGrab - GridScrollBarSize, 0, free);
    // Adding half of free rounds to the nearest cell: offset 45 with free = 180 and range = 90
    // gives (4050 + 90) / 180 = 23, where plain division would give 22. A thumb that fills the
    // track has no free space to divide by and stays at 0.
    const int position =
        free == 0 ? 0 : static_cast<int>((static_cast<long long>(offset) * range + free / 2) / free);
    if (vertical) SetTopLeft(m_topLeft.X, fixed + position);
    else SetTopLeft(fixed + position, m_topLeft.Y);
}

// Works in client coordinates, so PaintNonClient moves the canvas origin before calling it. The
// track goes down first and the buttons and thumb are painted over it.
void TCustomGrid::PaintScrollBars(TCanvas* canvas) {
    const TLayout& layout = Layout();
    for (TScrollAxis axis : {TScrollAxis::Vertical, TScrollAxis::Horizontal}) {
        const TRect bar = ScrollBarRect(axis);
        if (IsRectEmpty(bar)) continue;
        const bool vertical = axis == TScrollAxis::Vertical;
        canvas->Brush()->SetColor(kTrackColor);
        canvas->FillRect(bar);
        int thumbLength = 0;
        const int thumb = ThumbPosition(axis, thumbLength);
        if (vertical) {
            const TRect up = Rect(bar.Left, bar.Top, bar.Right, bar.Top + GridScrollBarSize);
            const TRect down = Rect(bar.Left, bar.Bottom - GridScrollBarSize, bar.Right, bar.Bottom);
            DrawRaisedBox(canvas, up);
            DrawArrow(canvas, up, TArrowDirection::Up);
            DrawRaisedBox(canvas, down);
            DrawArrow(canvas, down, TArrowDirection::Down);
            // A track of 0 leaves no thumb; a box of no length would still draw its one-pixel
            // edges over the buttons.
            if (thumbLength > 0) {
                DrawRaisedBox(canvas, Rect(bar.Left, bar.Top + thumb, bar.Right,
                                           bar.Top + thumb + thumbLength));
            }
        } else {
            const TRect left = Rect(bar.Left, bar.Top, bar.Left + GridScrollBarSize, bar.Bottom);
            const TRect right = Rect(bar.Right - GridScrollBarSize, bar.Top, bar.Right, bar.Bottom);
            DrawRaisedBox(canvas, left);
            DrawArrow(canvas, left, TArrowDirection::Left);
            DrawRaisedBox(canvas, right);
            DrawArrow(canvas, right, TArrowDirection::Right);
            if (thumbLength > 0) {
                DrawRaisedBox(canvas, Rect(bar.Left + thumb, bar.Top,
                                           bar.Left + thumb + thumbLength, bar.Bottom));
            }
        }
    }
    // Neither bar's rectangle covers the square between their ends, so it is filled here when both
    // are shown.
    if (layout.HorzBar && layout.VertBar) {
        canvas->Brush()->SetColor(clBtnFace);
        canvas->FillRect(Rect(layout.AreaWidth, layout.AreaHeight, layout.AreaWidth + GridScrollBarSize,
                              layout.AreaHeight + GridScrollBarSize));
    }
}

}  // namespace platform
