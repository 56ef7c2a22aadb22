// The window backend's conversions of keys, modifiers, typed characters,
// buttons, wheel steps, cursors and pixels. They run without a display.
#include <gtest/gtest.h>

#include <FL/Enumerations.H>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backends/fltk/FltkTranslate.h"

namespace platform::fltk {
namespace {

// Several toolkit keys share one virtual key: left and right shift, left and right ctrl, and both
// enter keys. The mapping therefore cannot be turned back into the toolkit key. A key without a
// counterpart gives 0.
TEST(FltkKeys, ToolkitKeysBecomeVirtualKeyCodes) {
    struct Case {
        const char* name;
        int fltkKey;
        TVirtualKey expected;
    };
    // Function and keypad keys are built as a base plus an offset. FL_F + 1 is F1, so the bare
    // base FL_F is no key and must give 0. Keypad '3' gives 0x63, apart from the character code
    // '3', while main-row digits keep their character code.
    const Case cases[] = {
        {"lower-case letter as the upper-case code", 'a', 'A'},
        {"last letter", 'z', 'Z'},
        {"digit", '7', '7'},
        {"space", ' ', VK_SPACE},
        {"left arrow", FL_Left, VK_LEFT},
        {"up arrow", FL_Up, VK_UP},
        {"right arrow", FL_Right, VK_RIGHT},
        {"down arrow", FL_Down, VK_DOWN},
        {"page up", FL_Page_Up, VK_PRIOR},
        {"page down", FL_Page_Down, VK_NEXT},
        {"home", FL_Home, VK_HOME},
        {"end", FL_End, VK_END},
        {"enter", FL_Enter, VK_RETURN},
        {"keypad enter", FL_KP_Enter, VK_RETURN},
        {"escape", FL_Escape, VK_ESCAPE},
        {"tab", FL_Tab, VK_TAB},
        {"backspace", FL_BackSpace, VK_BACK},
        {"delete", FL_Delete, VK_DELETE},
        {"insert", FL_Insert, VK_INSERT},
        {"left shift", FL_Shift_L, VK_SHIFT},
        {"right shift", FL_Shift_R, VK_SHIFT},
        {"left ctrl", FL_Control_L, VK_CONTROL},
        {"right ctrl", FL_Control_R, VK_CONTROL},
        {"alt", FL_Alt_L, VK_MENU},
        {"F1", FL_F + 1, VK_F1},
        {"F5", FL_F + 5, VK_F5},
        {"F12", FL_F + 12, VK_F12},
        {"keypad digit", FL_KP + '3', 0x63},
        {"keypad plus", FL_KP + '+', 0x6B},
        {"comma", ',', 0xBC},
        {"minus", '-', 0xBD},
        {"unknown key", FL_Volume_Up, 0},
        {"F0 does not exist", FL_F, 0},
    };
    for (const Case& c : cases) {
        // All rows share the same expectation line, so the trace is what tells which row failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VirtualKeyOf(c.fltkKey), c.expected);
    }
}

// The state passed in is the one from before the key event: it lacks shift while shift goes down
// and still has it while shift comes up. ModifiersOf has to add the key's own modifier on a press
// and take it away on a release.
TEST(FltkKeys, ModifiersCountTheirOwnKeyDuringItsPress) {
    struct Case {
        const char* name;
        int state;
        TVirtualKey key;
        TKeyTransition transition;
        TShiftState expected;
    };
    // With ctrl and alt in the state, the release of VK_MENU drops ssAlt and leaves {ssCtrl}. The
    // direction matters only for a modifier's own key: releasing 'A' with shift held still reports
    // {ssShift}.
    const Case cases[] = {
        {"no modifier", 0, 'A', TKeyTransition::Down, {}},
        {"shift held", FL_SHIFT, 'A', TKeyTransition::Down, {ssShift}},
        {"ctrl and alt held", FL_CTRL | FL_ALT, VK_LEFT, TKeyTransition::Down, {ssCtrl, ssAlt}},
        {"caps lock and meta are no modifiers", FL_CAPS_LOCK | FL_META, 'A', TKeyTransition::Down, {}},
        {"shift's own press", 0, VK_SHIFT, TKeyTransition::Down, {ssShift}},
        {"shift's own release", FL_SHIFT, VK_SHIFT, TKeyTransition::Up, {}},
        {"ctrl's own press with shift held", FL_SHIFT, VK_CONTROL, TKeyTransition::Down, {ssShift, ssCtrl}},
        {"alt's own release keeps ctrl", FL_CTRL | FL_ALT, VK_MENU, TKeyTransition::Up, {ssCtrl}},
        {"release of a plain key keeps the state", FL_SHIFT, 'A', TKeyTransition::Up, {ssShift}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ModifiersOf(c.state, c.key, c.transition), c.expected);
        // The expected answer is worked out from the key, so the same rows also cover
        // IsModifierKey, with 'A' and VK_LEFT as the negative cases.
        EXPECT_EQ(IsModifierKey(c.key), c.key == VK_SHIFT || c.key == VK_CONTROL ||
                                            c.key == VK_MENU);
    }
}

// The result is a single Latin-1 byte, or nullopt when nothing was typed or the text does not fit
// in one. The bytes C3 A9 decode to U+00E9 and become E9; the euro sign, U+20AC, has no such byte.
TEST(FltkKeys, TypedCharacters) {
    struct Case {
        const char* name;
        TVirtualKey key;
        TShiftState shift;
        std::string text;
        std::optional<char> expected;
    };
    // For some keys the key decides and not the text: enter gives CR even when the text is empty,
    // and delete gives nothing although its text is 0x7F. Ctrl and alt suppress the character,
    // whereas shift does not, since its effect is already in the text.
    const Case cases[] = {
        {"letter", 'A', {}, "a", 'a'},
        {"shifted letter", 'A', {ssShift}, "A", 'A'},
        {"shifted digit types its symbol", '1', {ssShift}, "!", '!'},
        {"space", VK_SPACE, {}, " ", ' '},
        {"Latin-1 letter from UTF-8", 'E', {}, "\xC3\xA9", '\xE9'},
        {"character beyond Latin-1", 'E', {}, "\xE2\x82\xAC", std::nullopt},
        {"broken UTF-8", 'E', {}, "\xC3", std::nullopt},
        {"two characters (a compose sequence)", 'E', {}, "ab", std::nullopt},
        {"enter types CR", VK_RETURN, {}, "\r", '\r'},
        {"enter types CR without text", VK_RETURN, {}, "", '\r'},
        {"tab", VK_TAB, {}, "\t", '\t'},
        {"backspace", VK_BACK, {}, "\b", '\b'},
        {"escape", VK_ESCAPE, {}, "\x1B", '\x1B'},
        {"delete types nothing", VK_DELETE, {}, "\x7F", std::nullopt},
        {"arrow types nothing", VK_LEFT, {}, "", std::nullopt},
        {"ctrl combination types nothing", 'C', {ssCtrl}, "c", std::nullopt},
        {"alt combination types nothing", 'X', {ssAlt}, "x", std::nullopt},
        {"ctrl+enter types nothing", VK_RETURN, {ssCtrl}, "\r", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TypedCharOf(c.key, c.shift, c.text), c.expected);
    }
}

// Here the text stays UTF-8, so characters beyond Latin-1 and several characters at once get
// through, and an empty string takes the place of nullopt. Key 0 must not block the text, because
// an input method can deliver it without a known key.
TEST(FltkKeys, TypedTextIsTheUtf8OfTheCharacters) {
    struct Case {
        const char* name;
        TVirtualKey key;
        TShiftState shift;
        std::string text;
        std::string expected;
    };
    // Well-formed UTF-8 is required but is not enough: C2 85 is valid, yet it encodes the control
    // character U+0085 and is dropped. A lone E9 is a lead byte without its continuation bytes.
    const Case cases[] = {
        {"letter", 'A', {}, "a", "a"},
        {"Latin-1 letter", 'E', {}, "\xC3\xA9", "\xC3\xA9"},
        {"euro sign", 'E', {}, "\xE2\x82\xAC", "\xE2\x82\xAC"},
        {"cyrillic", 'D', {}, "\xD0\x94", "\xD0\x94"},
        {"CJK from an input method", 0, {}, "\xE6\x9D\xB1\xE4\xBA\xAC", "\xE6\x9D\xB1\xE4\xBA\xAC"},
        {"four-byte", 0, {}, "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"broken UTF-8", 'E', {}, "\xC3", ""},
        {"single Latin-1 byte is not UTF-8", 'E', {}, "\xE9", ""},
        {"C1 control", 'E', {}, "\xC2\x85", ""},
        {"enter types CR", VK_RETURN, {}, "\r", "\r"},
        {"backspace", VK_BACK, {}, "\b", "\b"},
        {"delete types nothing", VK_DELETE, {}, "\x7F", ""},
        {"arrow types nothing", VK_LEFT, {}, "", ""},
        {"ctrl combination types nothing", 'C', {ssCtrl}, "\xC3\xA9", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TypedTextOf(c.key, c.shift, c.text), c.expected);
    }
}

// A button without a counterpart gives nullopt rather than some default button. For the wheel the
// sign turns round: a positive dy, towards the user, becomes a negative delta.
TEST(FltkMouse, ButtonsAndWheel) {
    EXPECT_EQ(MouseButtonOf(FL_LEFT_MOUSE), mbLeft);
    EXPECT_EQ(MouseButtonOf(FL_MIDDLE_MOUSE), mbMiddle);
    EXPECT_EQ(MouseButtonOf(FL_RIGHT_MOUSE), mbRight);
    EXPECT_EQ(MouseButtonOf(8), std::nullopt);

    struct Case {
        const char* name;
        int dy;
        int expected;
    };
    // Notches are multiplied, not capped at one step, so dy = 3 gives -3 * WHEEL_DELTA.
    const Case cases[] = {
        {"one notch towards the user", 1, -WHEEL_DELTA},
        {"one notch away from the user", -1, WHEEL_DELTA},
        {"three notches towards the user", 3, -3 * WHEEL_DELTA},
        {"no vertical movement", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WheelDeltaOf(c.dy), c.expected);
    }
}

// A look pairs a shape with a stock cursor, and rows compare both parts. An unknown number falls
// back to the default cursor, so only crNone leads to an invisible one.
TEST(FltkCursors, EveryPlatformCursorHasAVisibleMatch) {
    // The refusing cursors use a shape of their own instead of a stock one; their stock part is
    // still expected to be FL_CURSOR_DEFAULT.
    const TCursorLook notAllowed{TCursorShape::NotAllowed, FL_CURSOR_DEFAULT};
    auto stock = [](Fl_Cursor c) { return TCursorLook{TCursorShape::Stock, c}; };
    struct Case {
        const char* name;
        TCursor cursor;
        TCursorLook expected;
    };
    const Case cases[] = {
        {"default", crDefault, stock(FL_CURSOR_DEFAULT)},
        {"arrow", crArrow, stock(FL_CURSOR_DEFAULT)},
        {"hourglass", crHourGlass, stock(FL_CURSOR_WAIT)},
        {"drag", crDrag, stock(FL_CURSOR_MOVE)},
        {"multi-drag", crMultiDrag, stock(FL_CURSOR_MOVE)},
        {"no drop", crNoDrop, notAllowed},
        {"no", crNo, notAllowed},
        {"column sizing", crSizeWE, stock(FL_CURSOR_WE)},
        {"horizontal split", crHSplit, stock(FL_CURSOR_WE)},
        {"row sizing", crSizeNS, stock(FL_CURSOR_NS)},
        {"text", crIBeam, stock(FL_CURSOR_INSERT)},
        {"hand", crHandPoint, stock(FL_CURSOR_HAND)},
        {"cross", crCross, stock(FL_CURSOR_CROSS)},
        {"hidden", crNone, stock(FL_CURSOR_NONE)},
        {"unknown number", 42, stock(FL_CURSOR_DEFAULT)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CursorLookOf(c.cursor), c.expected);
    }
}

TEST(FltkCursors, NotAllowedPictureIsARingWithABarOnTransparency) {
    const std::vector<std::uint8_t> pixels = NotAllowedCursorPixels();
    constexpr int Size = NotAllowedCursorSize;
    // This must stop the test on failure, because the lambdas below index the vector without a
    // bounds check.
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(Size * Size * 4));
    // Pixels lie row by row, four bytes each: red at offset 0, green at 1 and alpha at 3.
    auto alpha = [&](int x, int y) { return pixels[static_cast<std::size_t>((y * Size + x) * 4 + 3)]; };
    auto red = [&](int x, int y) { return pixels[static_cast<std::size_t>((y * Size + x) * 4)]; };
    auto green = [&](int x, int y) {
        return pixels[static_cast<std::size_t>((y * Size + x) * 4 + 1)];
    };
    constexpr int Mid = Size / 2;
    struct Case {
        const char* name;
        int x, y;
        bool opaque;
        bool isRed;
    };
    // The points on both sides of the centre fix the bar's direction, from upper left to lower
    // right. A mirrored bar would turn the upper right point red and the upper left one white.
    const Case cases[] = {
        {"corner is transparent", 0, 0, false, false},
        {"top of the ring", Mid, 0, true, true},
        {"left of the ring", 0, Mid, true, true},
        {"centre is on the bar", Mid, Mid, true, true},
        {"upper right inside is white", Mid + 3, Mid - 3, true, false},
        {"lower left inside is white", Mid - 3, Mid + 3, true, false},
        {"upper left inside is on the bar", Mid - 3, Mid - 3, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(alpha(c.x, c.y) != 0, c.opaque);
        // The colour of a transparent pixel is left open, so isRed counts for opaque points only.
        if (c.opaque) {
            // White is high in red as well, so a low green is what sets the red apart. The
            // thresholds leave room for shades.
            EXPECT_EQ(red(c.x, c.y) > 0x80 && green(c.x, c.y) < 0x80, c.isRed);
        }
    }
}

// What gets copied is the overlap of the area, the bitmap and the image. Pixels keep their
// coordinates: an area starting at (1, 1) lands at (1, 1) in the image, not at its origin.
TEST(FltkPixels, CopyToRGBTakesOnlyTheAreaInsideBothImages) {
    TBitmap source(4, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Red depends on x alone and green on y alone, so a shifted or transposed copy shows
            // up. Pixel (2, 1) is RGB(21, 22, 0x83).
            source.ScanLine(y)[x] = PixelFromRGB(RGB(10 * x + 1, 20 * y + 2, 0x80 + x + y));
        }
    }
    struct Case {
        const char* name;
        TRect area;
        TSize imageSize;
        TRect expectedCopied;
    };
    // Right and bottom edges are exclusive. Rect(2, -5, 40, 30) is cut to columns 2 and 3 and rows
    // 0 to 2, and Rect(3, 1, 3, 2) has no width, so nothing may be written.
    const Case cases[] = {
        {"whole bitmap", Rect(0, 0, 4, 3), {4, 3}, Rect(0, 0, 4, 3)},
        {"inner area", Rect(1, 1, 3, 2), {4, 3}, Rect(1, 1, 3, 2)},
        {"area beyond the bitmap", Rect(2, -5, 40, 30), {4, 3}, Rect(2, 0, 4, 3)},
        {"smaller image", Rect(0, 0, 4, 3), {2, 2}, Rect(0, 0, 2, 2)},
        {"larger image", Rect(0, 0, 9, 9), {6, 5}, Rect(0, 0, 4, 3)},
        {"empty area", Rect(3, 1, 3, 2), {4, 3}, Rect(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRGBImage image;
        image.SetSize(c.imageSize.cx, c.imageSize.cy);
        // The filler marks pixels that must stay untouched. Red in the source reaches 31 at most,
        // so no copied pixel can be mistaken for it.
        std::fill(image.Bytes.begin(), image.Bytes.end(), std::uint8_t{0xEE});
        CopyToRGB(source, c.area, image);
        for (int y = 0; y < image.Height; ++y) {
            for (int x = 0; x < image.Width; ++x) {
                const std::uint8_t* p = &image.Bytes[static_cast<std::size_t>((y * image.Width + x) * 3)];
                const bool copied = PtInRect(c.expectedCopied, Point(x, y));
                // The source is read only inside the copied area; the larger images have
                // coordinates the 4 by 3 bitmap lacks.
                const TColor expected = copied ? source.Pixel(x, y) : RGB(0xEE, 0xEE, 0xEE);
                EXPECT_EQ(RGB(p[0], p[1], p[2]), expected) << "at " << x << "," << y;
            }
        }
    }
}

// The clock widens 32-bit stamps to 64 bits by taking each stamp as a signed step from the one
// before. The result may therefore step back, and even fall below zero.
TEST(FltkTime, ServerStampsBecomeAGrowingTime) {
    struct Case {
        const char* name;
        std::vector<std::uint32_t> stamps;
        std::vector<std::int64_t> expected;
    };
    // From 0xFFFFFFF0 to 0x10 is a step of 32 across the wrap, giving 0x100000010. From 5 to
    // 0xFFFFFFFB is a step of -10, giving -5 and not a jump of nearly 2^32.
    const Case cases[] = {
        {"the first stamp is the start", {5000}, {5000}},
        {"steps add up", {5000, 5200, 5450}, {5000, 5200, 5450}},
        {"across the wrap of the 32-bit counter",
         {0xFFFFFF00u, 0xFFFFFFF0u, 0x00000010u, 0x00000100u},
         {0xFFFFFF00LL, 0xFFFFFFF0LL, 0x100000010LL, 0x100000100LL}},
        {"a slightly older stamp steps back a little", {7000, 7100, 7090}, {7000, 7100, 7090}},
        {"a slightly older stamp across the wrap", {0x00000005u, 0xFFFFFFFBu}, {5, -5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a fresh clock, since the first stamp sets the start and later ones build
        // on it in order.
        TServerClock clock;
        std::vector<std::int64_t> times;
        for (std::uint32_t stamp : c.stamps) times.push_back(clock.Extend(stamp));
        EXPECT_EQ(times, c.expected);
    }
}

}  // namespace
}  // namespace platform::fltk
