// Key, modifier, button, wheel, cursor and pixel conversions for the window
// backend. Only the toolkit's constant definitions are used here.
#include "platform/backends/fltk/FltkTranslate.h"

#include <FL/Enumerations.H>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Utf8.h"

namespace platform::fltk {

namespace {

// VirtualKeyOf takes FL_F + 1 up to FL_F + 24 as function keys and maps them by offset from VK_F1,
// so the VK_F codes must be consecutive over this range.
constexpr int FunctionKeyCount = 24;
// The window system's keysym for the keypad's centre key without Num Lock.
constexpr int KeyClear = 0xff0b;

struct TKeyPair {
    int Fltk;
    TVirtualKey Vk;
};

// VirtualKeyOf searches this table from the top once its range checks have failed. Several toolkit
// keys may share one virtual key: both Shift keys give VK_SHIFT and both Enter keys VK_RETURN, so
// the side or keypad origin is lost here.
constexpr TKeyPair SpecialKeys[] = {
    {FL_BackSpace, VK_BACK},
    {FL_Tab, VK_TAB},
    {KeyClear, VK_CLEAR},
    {FL_Enter, VK_RETURN},
    {FL_KP_Enter, VK_RETURN},
    {FL_Pause, VK_PAUSE},
    {FL_Scroll_Lock, VK_SCROLL},
    {FL_Escape, VK_ESCAPE},
    {FL_Home, VK_HOME},
    {FL_Left, VK_LEFT},
    {FL_Up, VK_UP},
    {FL_Right, VK_RIGHT},
    {FL_Down, VK_DOWN},
    {FL_Page_Up, VK_PRIOR},
    {FL_Page_Down, VK_NEXT},
    {FL_End, VK_END},
    {FL_Print, VK_SNAPSHOT},
    {FL_Insert, VK_INSERT},
    {FL_Menu, VK_APPS},
    {FL_Help, VK_HELP},
    {FL_Num_Lock, VK_NUMLOCK},
    {FL_Shift_L, VK_SHIFT},
    {FL_Shift_R, VK_SHIFT},
    {FL_Control_L, VK_CONTROL},
    {FL_Control_R, VK_CONTROL},
    {FL_Caps_Lock, VK_CAPITAL},
    {FL_Meta_L, VK_LWIN},
    {FL_Meta_R, VK_RWIN},
    {FL_Alt_L, VK_MENU},
    {FL_Alt_R, VK_MENU},
    {FL_Delete, VK_DELETE},
    {FL_KP + '*', VK_MULTIPLY},
    {FL_KP + '+', VK_ADD},
    {FL_KP + ',', VK_SEPARATOR},
    {FL_KP + '-', VK_SUBTRACT},
    {FL_KP + '.', VK_DECIMAL},
    {FL_KP + '/', VK_DIVIDE},
    {' ', VK_SPACE},
    {';', VK_OEM_1},
    {'=', VK_OEM_PLUS},
    {',', VK_OEM_COMMA},
    {'-', VK_OEM_MINUS},
    {'.', VK_OEM_PERIOD},
    {'/', VK_OEM_2},
    {'`', VK_OEM_3},
    {'[', VK_OEM_4},
    {'\\', VK_OEM_5},
    {']', VK_OEM_6},
    {'\'', VK_OEM_7},
};

// Decodes the text when it is exactly one UTF-8 encoded character.
std::optional<unsigned> SingleCodePoint(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    unsigned code = 0;
    if (lead < 0x80) {
        length = 1;
        code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return std::nullopt;
    }
    // Refuses a sequence that is cut short as well as text holding more than one character. It
    // also keeps the loop below inside the text.
    if (text.size() != length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        // Each continuation byte adds six low bits. For the bytes 0xC3 0xA9 the lead leaves 0x03,
        // and (0x03 << 6) | 0x29 gives 0xE9.
        code = (code << 6) | (next & 0x3F);
    }
    return code;
}

// Accepts codes that fit in one byte and are not control codes, leaving out 0x00 to 0x1F and 0x7F
// to 0x9F. The upper limit of 0xFF is what lets TypedCharOf narrow the code without losing bits;
// U+20AC, for instance, is refused.
bool IsPrintableSingleByte(unsigned code) {
    constexpr unsigned FirstPrintable = 0x20;
    constexpr unsigned LastAscii = 0x7E;
    constexpr unsigned FirstLatin1Printable = 0xA0;
    constexpr unsigned LastLatin1 = 0xFF;
    return (code >= FirstPrintable && code <= LastAscii) ||
           (code >= FirstLatin1Printable && code <= LastLatin1);
}

}  // namespace

// Letters of either case give the upper-case code, because a virtual key names the key and not the
// character typed. Ranges are computed first, the rest comes from SpecialKeys, and 0 means the key
// has no virtual key.
TVirtualKey VirtualKeyOf(int fltkKey) {
    if (fltkKey >= 'a' && fltkKey <= 'z') return static_cast<TVirtualKey>(fltkKey - 'a' + 'A');
    if ((fltkKey >= 'A' && fltkKey <= 'Z') || (fltkKey >= '0' && fltkKey <= '9')) {
        return static_cast<TVirtualKey>(fltkKey);
    }
    if (fltkKey >= FL_KP + '0' && fltkKey <= FL_KP + '9') {
        return static_cast<TVirtualKey>(VK_NUMPAD0 + (fltkKey - FL_KP - '0'));
    }
    // FL_F itself is no key, hence the strict lower bound: FL_F + 1 gives VK_F1 + 0.
    if (fltkKey > FL_F && fltkKey <= FL_F + FunctionKeyCount) {
        return static_cast<TVirtualKey>(VK_F1 + (fltkKey - FL_F - 1));
    }
    for (const TKeyPair& pair : SpecialKeys) {
        if (pair.Fltk == fltkKey) return pair.Vk;
    }
    return 0;
}

bool IsModifierKey(TVirtualKey key) {
    return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU;
}

// Gives the modifiers as they stand after the key's own transition, whatever fltkState says about
// that key. Pressing Shift with a state of 0 yields ssShift, and releasing it while FL_SHIFT is
// still set yields a set without it. Other keys take the state as it is.
TShiftState ModifiersOf(int fltkState, TVirtualKey key, TKeyTransition transition) {
    TShiftState shift;
    if (fltkState & FL_SHIFT) shift.Include(ssShift);
    if (fltkState & FL_CTRL) shift.Include(ssCtrl);
    if (fltkState & FL_ALT) shift.Include(ssAlt);
    TShiftStateItem own = ssShift;
    switch (key) {
    case VK_SHIFT:
        own = ssShift;
        break;
    case VK_CONTROL:
        own = ssCtrl;
        break;
    case VK_MENU:
        own = ssAlt;
        break;
    default:
        return shift;
    }
    if (transition == TKeyTransition::Down) {
        shift.Include(own);
    } else {
        shift.Exclude(own);
    }
    return shift;
}

// Yields at most one single-byte character. Ctrl and Alt combinations type nothing, and the four
// editing keys return their own code whatever the text is, since their virtual key codes equal the
// ASCII control characters 8, 9, 13 and 27.
std::optional<char> TypedCharOf(TVirtualKey key, TShiftState modifiers, std::string_view text) {
    if (modifiers.Contains(ssCtrl) || modifiers.Contains(ssAlt)) return std::nullopt;
    switch (key) {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
        return static_cast<char>(key);
    default:
        break;
    }
    const std::optional<unsigned> code = SingleCodePoint(text);
    if (!code || !IsPrintableSingleByte(*code)) return std::nullopt;
    return static_cast<char>(static_cast<unsigned char>(*code));
}

// Follows the same modifier and editing key rules as TypedCharOf but keeps the text as UTF-8, so
// it may hold several characters and any code point. One broken or control character rejects the
// whole text; empty text gives an empty result.
std::string TypedTextOf(TVirtualKey key, TShiftState modifiers, std::string_view text) {
    if (modifiers.Contains(ssCtrl) || modifiers.Contains(ssAlt)) return {};
    switch (key) {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
        return std::string(1, static_cast<char>(key));
    default:
        break;
    }
    constexpr char32_t FirstPrintable = 0x20;
    constexpr char32_t Delete = 0x7F;
    constexpr char32_t FirstLatin1Printable = 0xA0;
    for (std::size_t pos = 0; pos < text.size();) {
        const TUtf8Char c = Utf8NextChar(text, pos);
        // A byte that reads through the single-byte fallback is broken UTF-8.
        const bool broken = c.Length == 1 && static_cast<unsigned char>(text[pos]) >= 0x80;
        // Catches C1 controls that are properly encoded: the bytes 0xC2 0x85 read as U+0085 with
        // length 2, so they do not count as broken.
        const bool control = c.CodePoint < FirstPrintable || (c.CodePoint >= Delete && c.CodePoint < FirstLatin1Printable);
        if (broken || control) return {};
        pos += c.Length;
    }
    return std::string(text);
}

std::optional<TMouseButton> MouseButtonOf(int fltkButton) {
    switch (fltkButton) {
    case FL_LEFT_MOUSE:
        return mbLeft;
    case FL_MIDDLE_MOUSE:
        return mbMiddle;
    case FL_RIGHT_MOUSE:
        return mbRight;
    default:
        return std::nullopt;
    }
}

// The sign flips because the toolkit counts scrolling down as positive, while a positive wheel
// delta means scrolling up. A fltkDy of -2 gives twice WHEEL_DELTA.
int WheelDeltaOf(int fltkDy) {
    return -fltkDy * WHEEL_DELTA;
}

TCursorLook CursorLookOf(TCursor cursor) {
    auto stock = [](Fl_Cursor c) { return TCursorLook{TCursorShape::Stock, c}; };
    switch (cursor) {
    case crNone:
        return stock(FL_CURSOR_NONE);
    case crCross:
        return stock(FL_CURSOR_CROSS);
    case crIBeam:
        return stock(FL_CURSOR_INSERT);
    case crSizeNESW:
        return stock(FL_CURSOR_NESW);
    case crSizeNS:
    case crVSplit:
        return stock(FL_CURSOR_NS);
    case crSizeNWSE:
        return stock(FL_CURSOR_NWSE);
    case crSizeWE:
    case crHSplit:
        return stock(FL_CURSOR_WE);
    case crUpArrow:
        return stock(FL_CURSOR_N);
    case crHourGlass:
    case crSQLWait:
    case crAppStart:
        return stock(FL_CURSOR_WAIT);
    case crDrag:
    case crMultiDrag:
    case crSizeAll:
        return stock(FL_CURSOR_MOVE);
    case crNoDrop:
    case crNo:
        // The stock cursor is only a filler here, as TFltkBackend::ApplyCursor tests Shape first
        // and then uses the image from NotAllowedCursorPixels.
        return TCursorLook{TCursorShape::NotAllowed, FL_CURSOR_DEFAULT};
    case crHelp:
        return stock(FL_CURSOR_HELP);
    case crHandPoint:
        return stock(FL_CURSOR_HAND);
    default:
        // crDefault, crArrow, and cursors a program made up itself.
        return stock(FL_CURSOR_DEFAULT);
    }
}

// Builds the image row by row with four bytes per pixel, red, green, blue and alpha. Pixels start
// as zeros, so those outside the ring stay fully transparent.
std::vector<std::uint8_t> NotAllowedCursorPixels() {
    constexpr int Size = NotAllowedCursorSize;
    // The centre is measured between pixel centres, so an even size puts it between the two middle
    // pixels: 16 would give 7.5.
    constexpr double Centre = (Size - 1) / 2.0;
    constexpr double OuterRadius = Centre;
    constexpr double RingWidth = 2.5;
    constexpr double BarHalfWidth = 1.3;
    constexpr std::uint8_t Red[4] = {0xD0, 0x10, 0x10, 0xFF};
    constexpr std::uint8_t White[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(Size * Size * 4), 0);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const double dx = x - Centre;
            const double dy = y - Centre;
            const double distance = std::sqrt(dx * dx + dy * dy);
            if (distance > OuterRadius + 0.5) continue;
            // The bar runs from the top left to the bottom right of the ring.
            const double barDistance = std::abs(dx - dy) / std::sqrt(2.0);
            const bool onRing = distance >= OuterRadius - RingWidth;
            // A pixel one step off the diagonal lies about 0.71 away and is on the bar, while two
            // steps give about 1.41 and miss it, so the bar covers three pixels in a row.
            const bool onBar = barDistance <= BarHalfWidth;
            const std::uint8_t* colour = (onRing || onBar) ? Red : White;
            std::memcpy(&pixels[static_cast<std::size_t>((y * Size + x) * 4)], colour, 4);
        }
    }
    return pixels;
}

// Negative sizes become 0, and the contents are always reset to black, even when the size stays
// the same.
void TRGBImage::SetSize(int width, int height) {
    Width = std::max(0, width);
    Height = std::max(0, height);
    Bytes.assign(static_cast<std::size_t>(Width) * Height * 3, 0);
}

// Source and image share one coordinate system, so a pixel keeps its position. Parts of the area
// outside either one are skipped, and the rest of the image keeps its former contents.
void CopyToRGB(const TBitmap& source, const TRect& area, TRGBImage& image) {
    TRect clipped;
    if (!IntersectRect(clipped, area, source.BoundsRect())) return;
    if (!IntersectRect(clipped, clipped, Rect(0, 0, image.Width, image.Height))) return;
    for (int y = clipped.Top; y < clipped.Bottom; ++y) {
        const TPixel* in = source.ScanLine(y) + clipped.Left;
        // Rows are packed without padding, three bytes per pixel: with a width of 10, row 2 and
        // column 3 start at byte (20 + 3) * 3 = 69.
        std::uint8_t* out =
            image.Bytes.data() + (static_cast<std::size_t>(y) * image.Width + clipped.Left) * 3;
        for (int x = clipped.Left; x < clipped.Right; ++x) {
            const TPixel p = *in++;
            *out++ = static_cast<std::uint8_t>(p >> 16);
            *out++ = static_cast<std::uint8_t>(p >> 8);
            *out++ = static_cast<std::uint8_t>(p);
        }
    }
}

// Turns the wrapping 32-bit stamps into a 64-bit time that starts at the first stamp. After
// 0xFFFFFFF0 a stamp of 0x10 gives a step of 32 ms forward. Steps are signed, so a forward gap
// must stay below 2^31 ms, about 24.8 days.
std::int64_t TServerClock::Extend(std::uint32_t stamp) {
    if (!m_started) {
        m_started = true;
        m_last = stamp;
        m_time = stamp;
        return m_time;
    }
    // The unsigned difference is right across the wrap; a stamp slightly
    // older than the last one (events of other kinds interleaved) comes out
    // as a small step back rather than a jump of 49 days.
    const auto step = static_cast<std::int32_t>(stamp - m_last);
    // The last stamp is kept even after a step back, so the low 32 bits of m_time always equal
    // m_last and small steps back do not add up to a drift.
    m_last = stamp;
    m_time += step;
    return m_time;
}

}  // namespace platform::fltk
