// Pure conversions between the window toolkit's input and cursor vocabulary
// and the platform's. Kept apart from the window code so that every mapping
// can be checked without a display.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Graphics.h"
#include "platform/controls/ControlTypes.h"

namespace platform::fltk {

// The virtual-key code of a toolkit key symbol (Fl::event_key()), or 0 for a
// key the platform has no code for.
TVirtualKey VirtualKeyOf(int fltkKey);

// True for the keys whose own press changes the modifier state.
bool IsModifierKey(TVirtualKey key);

enum class TKeyTransition { Down, Up };

// The modifier part of a toolkit event state (Fl::event_state()). The window
// system reports the state as it was before the event, so a modifier key's
// own press already counts and its own release no longer does, as the
// classic platform reports them.
TShiftState ModifiersOf(int fltkState, TVirtualKey key = 0,
                        TKeyTransition transition = TKeyTransition::Down);

// The single-byte character a key press types, or nothing. Text is the
// toolkit's UTF-8 event text. Backspace, Tab, Enter and Escape type their
// control character whatever the text holds; other keys type the text when it
// is one printable Latin-1 character. Presses with Ctrl or Alt type nothing.
std::optional<char> TypedCharOf(TVirtualKey key, TShiftState modifiers, std::string_view text);

// The UTF-8 text a key press types (a dead key, compose sequence or input
// method may commit non-ASCII characters, or several at once), or an empty
// string. Backspace, Tab, Enter and Escape type their control character
// whatever the text holds; other keys type the text when it is valid UTF-8
// of printable characters only. Presses with Ctrl or Alt type nothing. The
// window delivers the text as one character message per byte.
std::string TypedTextOf(TVirtualKey key, TShiftState modifiers, std::string_view text);

// The mouse button of Fl::event_button(), or nothing for the extra buttons.
std::optional<TMouseButton> MouseButtonOf(int fltkButton);

// The platform's wheel delta for the toolkit's vertical scroll amount, which
// counts notches towards the user.
int WheelDeltaOf(int fltkDy);

// How a platform cursor is shown: one of the toolkit's stock cursors, or the
// platform's own "not allowed" picture, which the toolkit lacks.
enum class TCursorShape { Stock, NotAllowed };

struct TCursorLook {
    TCursorShape Shape = TCursorShape::Stock;
    // An Fl_Cursor value when Shape is TCursorShape::Stock.
    int StockCursor = 0;
    friend bool operator==(const TCursorLook&, const TCursorLook&) = default;
};

TCursorLook CursorLookOf(TCursor cursor);

// The "not allowed" picture as RGBA bytes (Size x Size), a red ring with a
// bar, on a transparent background; its hot spot is the centre.
constexpr int NotAllowedCursorSize = 17;
std::vector<std::uint8_t> NotAllowedCursorPixels();

// The window system stamps input with a 32-bit millisecond counter of its
// own, which wraps after about 49 days. This extends the stamps to a 64-bit
// time that keeps growing across the wrap, so that the difference of two
// stamps is the time between the two events as the window system saw them.
class TServerClock {
public:
    std::int64_t Extend(std::uint32_t stamp);

private:
    bool m_started = false;
    std::uint32_t m_last = 0;
    std::int64_t m_time = 0;
};

// A tightly packed RGB image: three bytes per pixel, rows of Width * 3 bytes.
struct TRGBImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Bytes;

    // Resizes to black.
    void SetSize(int width, int height);
};

// Copies the area of a platform bitmap to the same place in the RGB image.
// The area is cut to both images; the rest of the image is left as it was.
void CopyToRGB(const TBitmap& source, const TRect& area, TRGBImage& image);

}  // namespace platform::fltk
