// Internal to the platform: the input router, the drag manager and the form
// code reach the protected input and painting hooks of controls through this
// class, so those hooks stay protected for everybody else.
#pragma once

#include <cstdint>

#include "platform/Controls.h"

namespace platform::detail {

class TControlAccess {
public:
    static void MouseDown(TControl& c, TMouseButton b, TShiftState s, int x, int y) {
        c.MouseDown(b, s, x, y);
    }
    static void MouseUp(TControl& c, TMouseButton b, TShiftState s, int x, int y) {
        c.MouseUp(b, s, x, y);
    }
    static void MouseMove(TControl& c, TShiftState s, int x, int y) { c.MouseMove(s, x, y); }
    static void Click(TControl& c) { c.Click(); }
    static void DblClick(TControl& c) { c.DblClick(); }
    static void MouseCaptureLost(TControl& c) { c.MouseCaptureLost(); }
    static void DoStartDrag(TControl& c, TDragObject*& o) { c.DoStartDrag(o); }
    static void DoEndDrag(TControl& c, TObject* target, int x, int y) { c.DoEndDrag(target, x, y); }

    static void KeyDown(TWinControl& c, std::uint16_t& key, TShiftState s) { c.KeyDown(key, s); }
    static void KeyUp(TWinControl& c, std::uint16_t& key, TShiftState s) { c.KeyUp(key, s); }
    static void KeyPress(TWinControl& c, char& key) { c.KeyPress(key); }
    static void CharArrived(TWinControl& c, char& key) { c.CharArrived(key); }
    static void DoEnter(TWinControl& c) { c.DoEnter(); }
    static void DoExit(TWinControl& c) { c.DoExit(); }
    static bool WantTabs(const TWinControl& c) { return c.WantTabs(); }

    static TPoint SurfaceClientOrigin(const TControl& c) { return c.SurfaceClientOrigin(); }
    static TRect SurfaceBounds(const TControl& c) { return c.SurfaceBounds(); }
    static TBitmap* Surface(TControl& c) { return c.Surface(); }
    static void FlushPaint(TControl& c) { c.FlushPaint(); }
};

}  // namespace platform::detail
