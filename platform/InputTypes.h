// The input vocabulary a window backend and the controls share: mouse
// buttons, shift states, virtual-key codes, cursor identifiers and the wheel
// notch. It sits below both the backend interface and the controls, so a
// backend needs nothing of the controls to describe its input.
#pragma once

#include <cstdint>

#include "platform/Sets.h"

namespace platform {

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
using enum TMouseButton;

enum class TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using enum TShiftStateItem;
using TShiftState = TSet<TShiftStateItem>;

// The modifier-key part of a shift state (what a backend reports with input).
constexpr TShiftState ModifierKeys(TShiftState shift) {
    return shift * TShiftState{ssShift, ssAlt, ssCtrl};
}

// Virtual-key codes. Letters and digits are their upper-case ASCII codes.
using TVirtualKey = std::uint16_t;
constexpr TVirtualKey VK_BACK = 8;
constexpr TVirtualKey VK_TAB = 9;
constexpr TVirtualKey VK_CLEAR = 12;
constexpr TVirtualKey VK_RETURN = 13;
constexpr TVirtualKey VK_SHIFT = 16;
constexpr TVirtualKey VK_CONTROL = 17;
constexpr TVirtualKey VK_MENU = 18;
constexpr TVirtualKey VK_PAUSE = 19;
constexpr TVirtualKey VK_CAPITAL = 20;
constexpr TVirtualKey VK_ESCAPE = 27;
constexpr TVirtualKey VK_SPACE = 32;
constexpr TVirtualKey VK_PRIOR = 33;
constexpr TVirtualKey VK_NEXT = 34;
constexpr TVirtualKey VK_END = 35;
constexpr TVirtualKey VK_HOME = 36;
constexpr TVirtualKey VK_LEFT = 37;
constexpr TVirtualKey VK_UP = 38;
constexpr TVirtualKey VK_RIGHT = 39;
constexpr TVirtualKey VK_DOWN = 40;
constexpr TVirtualKey VK_SNAPSHOT = 0x2C;
constexpr TVirtualKey VK_INSERT = 45;
constexpr TVirtualKey VK_DELETE = 46;
constexpr TVirtualKey VK_HELP = 0x2F;
constexpr TVirtualKey VK_0 = '0';
constexpr TVirtualKey VK_9 = '9';
constexpr TVirtualKey VK_A = 'A';
constexpr TVirtualKey VK_Z = 'Z';
constexpr TVirtualKey VK_LWIN = 0x5B;
constexpr TVirtualKey VK_RWIN = 0x5C;
constexpr TVirtualKey VK_APPS = 0x5D;
constexpr TVirtualKey VK_NUMPAD0 = 0x60;
constexpr TVirtualKey VK_MULTIPLY = 0x6A;
constexpr TVirtualKey VK_ADD = 0x6B;
constexpr TVirtualKey VK_SEPARATOR = 0x6C;
constexpr TVirtualKey VK_SUBTRACT = 0x6D;
constexpr TVirtualKey VK_DECIMAL = 0x6E;
constexpr TVirtualKey VK_DIVIDE = 0x6F;
constexpr TVirtualKey VK_F1 = 0x70;
constexpr TVirtualKey VK_F2 = 0x71;
constexpr TVirtualKey VK_F3 = 0x72;
constexpr TVirtualKey VK_F4 = 0x73;
constexpr TVirtualKey VK_F5 = 0x74;
constexpr TVirtualKey VK_F6 = 0x75;
constexpr TVirtualKey VK_F7 = 0x76;
constexpr TVirtualKey VK_F8 = 0x77;
constexpr TVirtualKey VK_F9 = 0x78;
constexpr TVirtualKey VK_F10 = 0x79;
constexpr TVirtualKey VK_F11 = 0x7A;
constexpr TVirtualKey VK_F12 = 0x7B;
constexpr TVirtualKey VK_NUMLOCK = 0x90;
constexpr TVirtualKey VK_SCROLL = 0x91;
constexpr TVirtualKey VK_OEM_1 = 0xBA;  // ; and :
constexpr TVirtualKey VK_OEM_PLUS = 0xBB;
constexpr TVirtualKey VK_OEM_COMMA = 0xBC;
constexpr TVirtualKey VK_OEM_MINUS = 0xBD;
constexpr TVirtualKey VK_OEM_PERIOD = 0xBE;
constexpr TVirtualKey VK_OEM_2 = 0xBF;  // / and ?
constexpr TVirtualKey VK_OEM_3 = 0xC0;  // ` and ~
constexpr TVirtualKey VK_OEM_4 = 0xDB;  // [ and {
constexpr TVirtualKey VK_OEM_5 = 0xDC;  // \ and |
constexpr TVirtualKey VK_OEM_6 = 0xDD;  // ] and }
constexpr TVirtualKey VK_OEM_7 = 0xDE;  // ' and "

// Cursor identifiers. crDefault on a control means "the parent's cursor, and
// the arrow at the top"; on the screen it means "each control's own cursor".
using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;

// One notch of a mouse wheel.
constexpr int WHEEL_DELTA = 120;

namespace detail {

// The shift-state flag that stands for a mouse button while it is held; the
// input router and the headless screen both keep held buttons as such flags.
constexpr TShiftStateItem ButtonFlag(TMouseButton button) {
    switch (button) {
    case mbRight:
        return ssRight;
    case mbMiddle:
        return ssMiddle;
    case mbLeft:
        break;
    }
    return ssLeft;
}

}  // namespace detail

}  // namespace platform
