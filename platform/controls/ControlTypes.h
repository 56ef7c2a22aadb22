// Enumerations, thresholds and event types shared by the controls, the forms
// and the window backends. The input vocabulary (buttons, shift states, key
// and cursor codes) sits below, in platform/InputTypes.h, with the backend
// interface.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Classes.h"
#include "platform/Graphics.h"
#include "platform/InputTypes.h"
#include "platform/Sets.h"

namespace platform {

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
using enum TAlign;

enum class TAnchorKind { akLeft, akTop, akRight, akBottom };
using enum TAnchorKind;
using TAnchors = TSet<TAnchorKind>;

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
using enum TAlignment;

// One enumeration serves forms and controls; controls use bsNone and bsSingle.
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using enum TFormBorderStyle;
using TBorderStyle = TFormBorderStyle;

enum class TDragMode { dmManual, dmAutomatic };
using enum TDragMode;
enum class TDragState { dsDragEnter, dsDragLeave, dsDragMove };
using enum TDragState;
enum class TDragKind { dkDrag, dkDock };
using enum TDragKind;

// Reading order of a control's text. Stored only: the platform draws left to
// right.
enum class TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
using enum TBiDiMode;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using enum TCloseAction;

enum class TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
using enum TPosition;

// How the platform treats a control's mouse input.
// csCaptureMouse: moves and the release go to the control that got the press.
// csClickEvents: the platform raises Click after a left press and release
//   inside the control, and DblClick on the second press of a double-click.
// csDoubleClicks: the second press of a double-click carries ssDouble;
//   without it, every press is a plain one.
enum class TControlStyleItem { csCaptureMouse, csClickEvents, csDoubleClicks };
using enum TControlStyleItem;
using TControlStyle = TSet<TControlStyleItem>;

// Two presses of the same button on the same control form a double-click when
// the second comes within this many milliseconds of the first...
constexpr int DoubleClickTime = 500;
// ...and no more than this many pixels away from it on either axis.
constexpr int DoubleClickDistance = 4;
// Distance the pointer must travel (on either axis) before a pending drag
// starts, when BeginDrag is given no threshold.
constexpr int DefaultDragThreshold = 5;

class TDragObject;

using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TMouseWheelEvent = std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta,
                                            TPoint MousePos, bool& Handled)>;
using TMouseWheelUpDownEvent = std::function<void(TObject* Sender, TShiftState Shift,
                                                  const TPoint& MousePos, bool& Handled)>;
using TDragOverEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y,
                                          TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TStartDragEvent = std::function<void(TObject* Sender, TDragObject*& DragObject)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;
using TContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;
using TStartDockEvent = std::function<void(TObject* Sender, TDragObject*& DragObject)>;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

}  // namespace platform
