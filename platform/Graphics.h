// The platform's graphics layer: colours, geometry, pen, brush and font objects,
// a 32-bit bitmap and the canvas that draws on it. Text metrics and glyphs come
// from the replaceable font engine declared in platform/FontEngine.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Classes.h"
#include "platform/Sets.h"
#include "platform/SysUtils.h"

namespace platform {

// ---------------------------------------------------------------------------
// Colours
// ---------------------------------------------------------------------------

// A literal colour is $00BBGGRR. A value whose high byte is $FF names an entry
// of the system palette (its low byte is the index); ColorToRGB resolves it.
using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clLtGray = 0xC0C0C0;
constexpr TColor clDkGray = 0x808080;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr TColor SystemColor(int index) {
    return static_cast<TColor>(0xFF000000u | static_cast<std::uint32_t>(index));
}

constexpr TColor clScrollBar = SystemColor(0);
constexpr TColor clBackground = SystemColor(1);
constexpr TColor clActiveCaption = SystemColor(2);
constexpr TColor clInactiveCaption = SystemColor(3);
constexpr TColor clMenu = SystemColor(4);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clMenuText = SystemColor(7);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clCaptionText = SystemColor(9);
constexpr TColor clActiveBorder = SystemColor(10);
constexpr TColor clInactiveBorder = SystemColor(11);
constexpr TColor clAppWorkSpace = SystemColor(12);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clInactiveCaptionText = SystemColor(19);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor cl3DDkShadow = SystemColor(21);
constexpr TColor cl3DLight = SystemColor(22);
constexpr TColor clInfoText = SystemColor(23);
constexpr TColor clInfoBk = SystemColor(24);
constexpr TColor clHotLight = SystemColor(26);
constexpr TColor clGradientActiveCaption = SystemColor(27);
constexpr TColor clGradientInactiveCaption = SystemColor(28);
constexpr TColor clMenuHighlight = SystemColor(29);
constexpr TColor clMenuBar = SystemColor(30);

// The literal $00BBGGRR value of a colour: system colours through the system
// palette (an index the palette does not know gives black), literal colours
// with their high byte cleared. clNone resolves to white and clDefault to black.
TColor ColorToRGB(TColor color);

constexpr TColor RGB(int r, int g, int b) {
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(TColor color) { return color & 0xFF; }
constexpr int GetGValue(TColor color) { return (color >> 8) & 0xFF; }
constexpr int GetBValue(TColor color) { return (color >> 16) & 0xFF; }

// ---------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------

struct TPoint {
    int X = 0;
    int Y = 0;
    friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
    int cx = 0;
    int cy = 0;
    friend constexpr bool operator==(const TSize&, const TSize&) = default;
};

// A rectangle covers columns Left .. Right-1 and rows Top .. Bottom-1.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

constexpr TPoint Point(int x, int y) { return TPoint{x, y}; }
constexpr TRect Rect(int left, int top, int right, int bottom) {
    return TRect{left, top, right, bottom};
}
constexpr TRect Bounds(int left, int top, int width, int height) {
    return TRect{left, top, left + width, top + height};
}

// True when the rectangle covers no pixel.
bool IsRectEmpty(const TRect& r);
// Grows (or, with negative amounts, shrinks) the rectangle on every side.
void InflateRect(TRect& r, int dx, int dy);
void OffsetRect(TRect& r, int dx, int dy);
bool PtInRect(const TRect& r, const TPoint& p);
// Dest becomes the common part of A and B; an empty result is all zero and
// returns false.
bool IntersectRect(TRect& dest, const TRect& a, const TRect& b);
// Dest becomes the smallest rectangle holding A and B (empty ones ignored).
bool UnionRect(TRect& dest, const TRect& a, const TRect& b);

// ---------------------------------------------------------------------------
// Pen, brush, font
// ---------------------------------------------------------------------------

// The common base of pen, brush and font: raises OnChange after every setter
// that changed something, and once per Assign.
class TGraphicsObject : public TPersistent {
public:
    std::string ClassName() const override { return "TGraphicsObject"; }

    TNotifyEvent OnChange;

protected:
    void Changed();
};

class TPen : public TGraphicsObject {
public:
    std::string ClassName() const override { return "TPen"; }

    TColor Color() const { return m_color; }
    void SetColor(TColor Value);
    // Widths below 1 are stored as 1.
    int Width() const { return m_width; }
    void SetWidth(int Value);

    void Assign(TPersistent* Source) override;

private:
    TColor m_color = clBlack;
    int m_width = 1;
};

enum class TBrushStyle { bsSolid, bsClear };
using enum TBrushStyle;

class TBrush : public TGraphicsObject {
public:
    std::string ClassName() const override { return "TBrush"; }

    TColor Color() const { return m_color; }
    void SetColor(TColor Value);
    TBrushStyle Style() const { return m_style; }
    void SetStyle(TBrushStyle Value);

    void Assign(TPersistent* Source) override;

private:
    TColor m_color = clWhite;
    TBrushStyle m_style = bsSolid;
};

enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using enum TFontStyle;
using TFontStyles = TSet<TFontStyle>;

using TFontCharset = std::uint8_t;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;

constexpr int DefaultPixelsPerInch = 96;

// Height < 0 is the character (em) height in pixels, Height > 0 the cell height
// (line height) in pixels. Size is in points and derived from Height through
// PixelsPerInch; changing PixelsPerInch keeps Height.
class TFont : public TGraphicsObject {
public:
    std::string ClassName() const override { return "TFont"; }

    const std::string& Name() const { return m_name; }
    void SetName(const std::string& Value);
    int Height() const { return m_height; }
    void SetHeight(int Value);
    int Size() const;
    void SetSize(int Value);
    TFontStyles Style() const { return m_style; }
    void SetStyle(TFontStyles Value);
    TColor Color() const { return m_color; }
    void SetColor(TColor Value);
    TFontCharset Charset() const { return m_charset; }
    void SetCharset(TFontCharset Value);
    // Values below 1 are stored as 1.
    int PixelsPerInch() const { return m_pixelsPerInch; }
    void SetPixelsPerInch(int Value);

    // Copies every attribute of another font (OnChange is kept) and raises
    // OnChange once when anything differed.
    void Assign(TPersistent* Source) override;

private:
    std::string m_name = "MS Sans Serif";
    int m_height = -11;
    TFontStyles m_style;
    TColor m_color = clWindowText;
    TFontCharset m_charset = DEFAULT_CHARSET;
    int m_pixelsPerInch = DefaultPixelsPerInch;
};

// True when both fonts would draw the same glyphs in the same colour.
bool SameFont(const TFont& a, const TFont& b);

// ---------------------------------------------------------------------------
// Bitmap
// ---------------------------------------------------------------------------

class TCanvas;

// Raised when a bitmap cannot be written to or read from a file.
class EGraphicError : public Exception {
public:
    using Exception::Exception;
};

// One pixel in memory: 0x00RRGGBB (on little-endian machines the bytes are
// B, G, R, 0, the layout X11 and most window systems take as is).
using TPixel = std::uint32_t;

constexpr TPixel PixelFromRGB(TColor rgb) {
    return static_cast<TPixel>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}
constexpr TColor RGBFromPixel(TPixel pixel) {
    return static_cast<TColor>(((pixel >> 16) & 0xFF) | (pixel & 0xFF00) | ((pixel & 0xFF) << 16));
}

// A width x height buffer of 32-bit pixels, row by row from the top, filled
// with white when created or resized. It owns a canvas over its whole area.
class TBitmap : public TPersistent {
public:
    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    std::string ClassName() const override { return "TBitmap"; }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Negative sizes count as 0. Every pixel becomes white.
    void SetSize(int width, int height);
    void SetWidth(int width) { SetSize(width, m_height); }
    void SetHeight(int height) { SetSize(m_width, height); }
    bool Empty() const { return m_width == 0 || m_height == 0; }

    // The canvas over the whole bitmap, created on first use.
    TCanvas* Canvas();

    // Pixel access in $00BBGGRR colours; outside the bitmap reads give clNone
    // and writes are ignored.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    // Raw access for rasterisers and window backends.
    TPixel* ScanLine(int y) { return m_pixels.data() + static_cast<std::size_t>(y) * m_width; }
    const TPixel* ScanLine(int y) const {
        return m_pixels.data() + static_cast<std::size_t>(y) * m_width;
    }
    const TPixel* Bits() const { return m_pixels.data(); }
    TRect BoundsRect() const { return Rect(0, 0, m_width, m_height); }

    // Copies size and pixels of another bitmap.
    void Assign(TPersistent* Source) override;

    // Writes the bitmap as an 8-bit RGB PNG file; raises EGraphicError on failure.
    void SaveToPNG(const std::string& path) const;
    // Replaces size and pixels with a PNG file's (any colour type and depth;
    // alpha is dropped); raises EGraphicError when the file cannot be read.
    void LoadFromPNG(const std::string& path);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<TPixel> m_pixels;
    std::unique_ptr<TCanvas> m_canvas;
};

// ---------------------------------------------------------------------------
// Canvas
// ---------------------------------------------------------------------------

// Draws on a bitmap with the classic semantics: no antialiasing for shapes;
// Rectangle, Ellipse and FillRect cover columns X1..X2-1 and rows Y1..Y2-1;
// LineTo leaves its end point unpainted.
//
// Coordinates are logical: a logical point (x, y) is the bitmap pixel
// (x + Origin.X, y + Origin.Y). The owner (a control painting onto its parent's
// back buffer) sets the origin and the device clip rectangle in bitmap
// coordinates; drawing code may narrow the clip further with IntersectClipRect.
//
// Pens wider than one pixel:
// - Rectangle and Ellipse draw their outline inside the shape, so the shape
//   keeps covering exactly its bounding rectangle whatever the pen width.
// - LineTo paints, at every pixel of the one-pixel line, a run of Width pixels
//   across the line's main direction (a vertical run for lines wider than tall,
//   otherwise a horizontal one), centred on the line with the odd pixel of an
//   even width below or right of it. The line's length is unchanged, so the end
//   point's row or column stays unpainted at every width.
class TCanvas : public TObject {
public:
    // A canvas with no bitmap draws nothing.
    TCanvas();
    explicit TCanvas(TBitmap* target);
    ~TCanvas() override;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    std::string ClassName() const override { return "TCanvas"; }

    // --- Target, origin and clipping (set by the owner) ---
    TBitmap* Target() const { return m_target; }
    // Sets the bitmap and resets the origin to (0, 0) and the clip to the whole
    // bitmap.
    void SetTarget(TBitmap* target);
    TPoint Origin() const { return m_origin; }
    void SetOrigin(TPoint origin);
    // The clip in bitmap coordinates, always kept inside the bitmap.
    TRect DeviceClipRect() const { return m_deviceClip; }
    void SetDeviceClipRect(const TRect& bitmapRect);
    // The clip in logical coordinates.
    TRect ClipRect() const;
    // Narrows the clip to its common part with a logical rectangle.
    void IntersectClipRect(const TRect& logicalRect);

    // --- Drawing state ---
    TPen* Pen() { return &m_pen; }
    TBrush* Brush() { return &m_brush; }
    TFont* Font() { return &m_font; }
    const TPen* Pen() const { return &m_pen; }
    const TBrush* Brush() const { return &m_brush; }
    const TFont* Font() const { return &m_font; }
    TPoint PenPos() const { return m_penPos; }
    void SetPenPos(TPoint p) { m_penPos = p; }

    // --- Shapes ---
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void Ellipse(int x1, int y1, int x2, int y2);
    void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // Connects the points with LineTo in turn, from the first.
    void Polyline(const std::vector<TPoint>& points);
    // Fills with the brush only (nothing when the brush style is bsClear).
    void FillRect(const TRect& r);
    // A one-pixel frame in the brush colour, whatever the pen (nothing when the
    // brush style is bsClear).
    void FrameRect(const TRect& r);
    // Inverts every other pixel of a one-pixel frame, so drawing it twice
    // restores what was there.
    void DrawFocusRect(const TRect& r);

    // --- Text (single-byte strings) ---
    int TextWidth(std::string_view text) const;
    // The line height of the font, for any text (empty too).
    int TextHeight(std::string_view text) const;
    TSize TextExtent(std::string_view text) const;
    // Fills the text's cell box with the brush (unless bsClear), draws the
    // glyphs with their top-left corner at (x, y), and moves PenPos to
    // (x + TextWidth(text), y).
    void TextOut(int x, int y, std::string_view text);
    // Fills clip with the brush (unless bsClear), then draws the text with its
    // top-left corner at (x, y), cut at clip.
    void TextRect(const TRect& clip, int x, int y, std::string_view text);

    // --- Pixels and bitmaps ---
    // Reads give clNone outside the bitmap; writes outside the clip are ignored.
    TColor Pixels(int x, int y) const;
    void SetPixels(int x, int y, TColor color);
    // Copies a whole bitmap with its top-left corner at (x, y).
    void Draw(int x, int y, const TBitmap& source);
    // Copies the source rectangle of a bitmap into dest, stretching with the
    // nearest pixel when the sizes differ.
    void CopyRect(const TRect& dest, const TBitmap& source, const TRect& sourceRect);

    // Told after a primitive has drawn, with the bitmap rectangle (inside the
    // clip) whose pixels it may have changed. A control's canvas uses it to
    // show drawing done outside a repaint at once.
    std::function<void(const TRect& bitmapRect)> OnDrawn;

private:
    // The pen width, colour and clip decide what the primitives touch; they
    // live in their own files (CanvasRect.cpp, CanvasLine.cpp, ...).
    TRect EffectiveClip() const;
    // Reports a drawn bitmap rectangle to OnDrawn, cut to the clip.
    void Drawn(const TRect& deviceRect);
    void FillDeviceRect(const TRect& deviceRect, TPixel pixel);
    void DrawLine(TPoint from, TPoint to);
    void DrawText(int x, int y, std::string_view text, const TRect& logicalClip);
    TRect ToDevice(const TRect& logical) const;
    static int DeviceCoordinate(int logical, int origin);

    TBitmap* m_target = nullptr;
    TPoint m_origin;
    TRect m_deviceClip;
    TPen m_pen;
    TBrush m_brush;
    TFont m_font;
    TPoint m_penPos;
};

}  // namespace platform
