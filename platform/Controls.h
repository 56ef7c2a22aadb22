// Controls: TControl (geometry, appearance, mouse and drag), TWinControl
// (children, focus, keyboard, window handle), TCustomControl and
// TGraphicControl (the two kinds of self-painting controls).
//
// Painting flow.
//   Every control without a parent (a form, or a control made on its own) is a
//   top-level control and owns a back buffer, its "surface", of its own size.
//   Every other control draws into its top-level's surface through a canvas
//   whose origin is the control's client origin there and whose clip is the
//   control's visible client area (cut by every ancestor's client area).
//   - Invalidate adds the control's visible rectangle to its top-level's dirty
//     region. The application repaints dirty regions after each input event
//     (and Update does it at once): the tree is painted back to front, each
//     window control erasing its background and running Paint, graphic
//     children first, then window children, all clipped to the region.
//   - A control may also call Paint itself at any time (the grid does so from
//     its setters): Canvas() then draws straight into the surface, and every
//     primitive's area is presented to the backend as soon as it is drawn, so
//     nothing waits for a repaint or for the end of the event. Inside a
//     repaint the areas are collected and presented when it ends.
//   - A form presents the painted and drawn areas of its surface to its
//     backend window; any control can be saved as a PNG from its surface.
//
// Mouse flow: the backend's input reaches DeliverInput (platform/Backend.h),
// which finds the control under the pointer, gives it the mouse capture while
// a button is held, detects double-clicks from the events' timestamps, hands
// pointer moves to the drag manager while a drag is pending or running, and
// calls the control's MouseDown / MouseMove / MouseUp / Click / DblClick.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Classes.h"
#include "platform/Graphics.h"
#include "platform/controls/ControlTypes.h"
#include "platform/controls/DirtyRegion.h"

namespace platform {

class TWinControl;
class TForm;
namespace detail {
class TControlAccess;
}

// What a drag carries when the source's OnStartDrag supplies its own object;
// otherwise the source control itself is passed as the drag's Source.
class TDragObject : public TObject {
public:
    std::string ClassName() const override { return "TDragObject"; }
};

// Size limits of a control. Stored only: the platform lays nothing out by
// itself, so they are kept for form descriptions and callers to read.
class TSizeConstraints : public TPersistent {
public:
    std::string ClassName() const override { return "TSizeConstraints"; }
    int MaxHeight() const { return m_maxHeight; }
    void SetMaxHeight(int Value) { m_maxHeight = Value; }
    int MaxWidth() const { return m_maxWidth; }
    void SetMaxWidth(int Value) { m_maxWidth = Value; }
    int MinHeight() const { return m_minHeight; }
    void SetMinHeight(int Value) { m_minHeight = Value; }
    int MinWidth() const { return m_minWidth; }
    void SetMinWidth(int Value) { m_minWidth = Value; }
    void Assign(TPersistent* Source) override;

private:
    int m_maxHeight = 0;
    int m_maxWidth = 0;
    int m_minHeight = 0;
    int m_minWidth = 0;
};

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    std::string ClassName() const override { return "TControl"; }

    // --- Geometry (in the parent's client coordinates) ---
    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetLeft(int Value) { SetBounds(Value, m_top, m_width, m_height); }
    void SetTop(int Value) { SetBounds(m_left, Value, m_width, m_height); }
    void SetWidth(int Value) { SetBounds(m_left, m_top, Value, m_height); }
    void SetHeight(int Value) { SetBounds(m_left, m_top, m_width, Value); }
    // Negative sizes count as 0.
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect BoundsRect() const { return Bounds(m_left, m_top, m_width, m_height); }
    void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }

    // The client area is what the non-client area (NonClientMargins: a
    // border, a grid's scroll bars) leaves of the bounds; its origin is (0, 0).
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int Value);
    void SetClientHeight(int Value);
    TRect ClientRect() const { return Rect(0, 0, ClientWidth(), ClientHeight()); }
    // Screen position of the client area's top-left pixel.
    TPoint ClientOrigin() const;
    TPoint ClientToScreen(const TPoint& p) const;
    TPoint ScreenToClient(const TPoint& p) const;

    TWinControl* Parent() const { return m_parent; }
    virtual void SetParent(TWinControl* AParent);

    // --- State ---
    bool Visible() const { return m_visible; }
    virtual void SetVisible(bool Value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return m_enabled; }
    virtual void SetEnabled(bool Value);
    // Visible, and every parent visible up to the top-level control.
    bool Showing() const;

    // --- Appearance ---
    TColor Color() const { return m_color; }
    // Setting the colour clears ParentColor.
    void SetColor(TColor Value);
    bool ParentColor() const { return m_parentColor; }
    void SetParentColor(bool Value);

    // Changing the font in any way clears ParentFont; while ParentFont is true
    // the font follows the parent's.
    TFont& Font() { return m_font; }
    const TFont& Font() const { return m_font; }
    void SetFont(const TFont& Value) { m_font.Assign(const_cast<TFont*>(&Value)); }
    bool ParentFont() const { return m_parentFont; }
    void SetParentFont(bool Value);

    const std::string& Caption() const { return m_text; }
    void SetCaption(const std::string& Value);
    const std::string& Text() const { return m_text; }
    void SetText(const std::string& Value) { SetCaption(Value); }

    TCursor Cursor() const { return m_cursor; }
    void SetCursor(TCursor Value);
    TDragMode DragMode() const { return m_dragMode; }
    void SetDragMode(TDragMode Value) { m_dragMode = Value; }
    TCursor DragCursor() const { return m_dragCursor; }
    void SetDragCursor(TCursor Value) { m_dragCursor = Value; }
    TDragKind DragKind() const { return m_dragKind; }
    void SetDragKind(TDragKind Value) { m_dragKind = Value; }

    // Stored only: the platform shows no hints and does no automatic layout.
    const std::string& Hint() const { return m_hint; }
    void SetHint(const std::string& Value) { m_hint = Value; }
    bool ShowHint() const { return m_showHint; }
    void SetShowHint(bool Value) { m_showHint = Value; }
    bool ParentShowHint() const { return m_parentShowHint; }
    void SetParentShowHint(bool Value) { m_parentShowHint = Value; }
    TBiDiMode BiDiMode() const { return m_biDiMode; }
    void SetBiDiMode(TBiDiMode Value) { m_biDiMode = Value; }
    bool ParentBiDiMode() const { return m_parentBiDiMode; }
    void SetParentBiDiMode(bool Value) { m_parentBiDiMode = Value; }
    TSizeConstraints& Constraints() { return m_constraints; }
    TAlign Align() const { return m_align; }
    void SetAlign(TAlign Value) { m_align = Value; }
    TAnchors Anchors() const { return m_anchors; }
    void SetAnchors(TAnchors Value) { m_anchors = Value; }

    TControlStyle ControlStyle() const { return m_controlStyle; }
    void SetControlStyle(TControlStyle Value) { m_controlStyle = Value; }

    // --- Painting ---
    // Marks the control's visible area for repainting after the current event.
    virtual void Invalidate();
    // Runs the pending repaint of the control's top-level at once.
    void Update();
    // Invalidate, then Update.
    virtual void Repaint();
    void Refresh() { Repaint(); }
    // Paints what is pending and writes the control's area of its surface (its
    // whole bounds) as a PNG file; raises EGraphicError when writing fails.
    void SaveToPNG(const std::string& path);
    // Paints what is pending and copies the control's whole bounds into a bitmap.
    void CopyToBitmap(TBitmap& dest);

    // --- Mouse wheel ---
    // Raises OnMouseWheel; when that leaves Handled false, adds the delta to a
    // running total and calls DoMouseWheelDown once per WHEEL_DELTA rolled
    // towards the user (negative) or DoMouseWheelUp once per WHEEL_DELTA away.
    // The result is the last call's answer. MousePos is in screen coordinates.
    virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);

    // --- Drag and drop ---
    // Immediate starts the drag now; otherwise the drag starts once the
    // pointer, with a button held, has moved Threshold pixels on either axis
    // from where it was at this call (Threshold < 0: DefaultDragThreshold).
    // Ignored while another drag is pending or running.
    void BeginDrag(bool Immediate, int Threshold = -1);
    // Ends this control's drag: a drop on the current target when Drop is true
    // and the target accepts, a cancel otherwise.
    void EndDrag(bool Drop);
    // True from BeginDrag until the drag ends or is abandoned.
    bool Dragging() const;
    // Raise OnDragOver / OnDragDrop. Accept comes in as false when OnDragOver
    // is unassigned and true when it is assigned; the handler may change it.
    virtual void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept);
    virtual void DragDrop(TObject* Source, int X, int Y);

    // --- Events ---
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TMouseWheelEvent OnMouseWheel;
    TMouseWheelUpDownEvent OnMouseWheelDown;
    TMouseWheelUpDownEvent OnMouseWheelUp;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TStartDragEvent OnStartDrag;
    TEndDragEvent OnEndDrag;
    TNotifyEvent OnResize;
    // Stored only: the platform has no context menus.
    TContextPopupEvent OnContextPopup;

protected:
    // Input, called by the platform; each raises its On... event.
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void Click();
    virtual void DblClick();
    virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
    virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
    // The control held the mouse capture and loses it without a release (a
    // drag took the pointer over, or the control was hidden or disabled).
    virtual void MouseCaptureLost() {}
    virtual void DoStartDrag(TDragObject*& DragObject);
    virtual void DoEndDrag(TObject* Target, int X, int Y);

    // Change hooks; the base versions repaint.
    virtual void TextChanged() { Invalidate(); }
    virtual void FontChanged() { Invalidate(); }
    virtual void ColorChanged() { Invalidate(); }
    virtual void Resized();

    // Draws the control through its canvas (TCustomControl, TGraphicControl).
    virtual void Paint() {}

    // Thickness of the non-client area on each side (Left, Top, Right and
    // Bottom of the result are widths, not coordinates), and the code that
    // draws it (canvas origin at the control's top-left corner, clipped to
    // its bounds). The client area and its canvas lie inside the margins.
    virtual TRect NonClientMargins() const { return TRect{}; }
    virtual void PaintNonClient(TCanvas*) {}

    // Stores the visible flag without the side effects of SetVisible (forms
    // start hidden).
    void StoreVisible(bool value) { m_visible = value; }
    // Screen position of a top-level control's surface; a form asks its window.
    virtual TPoint SurfaceScreenOrigin() const { return Point(m_left, m_top); }

    // The canvas of TCustomControl and TGraphicControl: drawing goes straight
    // into the top-level's surface at the control's client area.
    TCanvas* ControlCanvas();

    // Position of the control's client origin in its top-level's surface.
    TPoint SurfaceClientOrigin() const;
    // The control's bounds in surface coordinates.
    TRect SurfaceBounds() const;
    // The part of the client area that can be seen, in surface coordinates:
    // empty when the control or a parent below the top-level is hidden.
    TRect VisibleSurfaceClientRect() const;
    TControl* TopLevel();
    const TControl* TopLevel() const;
    // The top-level's surface, created or resized to its bounds on demand.
    TBitmap* Surface();

    // A top-level control shows its surface somewhere (a form in its window).
    virtual void PresentSurface(const TRect&) {}

    // Repaints the dirty region and presents what changed (top-level only).
    void FlushPaint();

    // Called by a control that has just drawn its whole client area outside
    // a repaint (a control that paints itself at once when its content
    // changes). When everything waiting to be repainted lies within the
    // control, its border and scroll bars are drawn now too and nothing is
    // left waiting, so the platform does not draw the control a second time.
    void DirectPaintDone();

private:
    friend class TWinControl;
    friend class detail::TControlAccess;

    void ParentFontChanged();
    void ParentColorChanged();
    void InvalidateSurfaceRect(const TRect& surfaceRect);
    void MarkDrawn(const TRect& surfaceRect);
    void CanvasDrawn(const TRect& surfaceRect);
    void PaintTree(const TRect& surfaceClip);
    TRect ClipByAncestors(TRect surfaceRect) const;
    TRect VisibleSurfaceBounds() const;
    bool OverlappedFromAbove() const;

    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    TWinControl* m_parent = nullptr;
    bool m_visible = true;
    bool m_enabled = true;
    TColor m_color = clBtnFace;
    bool m_parentColor = true;
    TFont m_font;
    bool m_parentFont = true;
    bool m_followingParentFont = false;
    std::string m_text;
    TCursor m_cursor = crDefault;
    TDragMode m_dragMode = dmManual;
    TCursor m_dragCursor = crDrag;
    TDragKind m_dragKind = dkDrag;
    std::string m_hint;
    bool m_showHint = false;
    bool m_parentShowHint = true;
    TBiDiMode m_biDiMode = bdLeftToRight;
    bool m_parentBiDiMode = true;
    TSizeConstraints m_constraints;
    TAlign m_align = alNone;
    TAnchors m_anchors{akLeft, akTop};
    TControlStyle m_controlStyle{csCaptureMouse, csClickEvents, csDoubleClicks};
    int m_wheelAccumulator = 0;

    // Canvas state: the canvas is re-aimed only when the surface, origin or
    // clip it should have differ from what it was last given, or when the
    // platform has gone idle since (see detail::ReleaseCanvases), so a clip
    // that drawing code narrowed survives repeated Canvas() calls while one
    // event is handled, and never leaks into the next one.
    std::unique_ptr<TCanvas> m_canvas;
    std::uint64_t m_canvasGeneration = 0;
    TBitmap* m_canvasSurface = nullptr;
    TPoint m_canvasOrigin;
    TRect m_canvasClip;
    bool m_canvasValid = false;
    // Set while the platform paints a region: the canvas is clipped to it.
    const TRect* m_paintClip = nullptr;

    // Top-level only.
    std::unique_ptr<TBitmap> m_surface;
    detail::TDirtyRegion m_dirty;
    TRect m_drawnRect;
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    std::string ClassName() const override { return "TWinControl"; }

    // --- Children, in the order they were placed ---
    int ControlCount() const { return static_cast<int>(m_controls.size()); }
    TControl* Controls(int Index) const;
    // The topmost visible child at a client point (window children above
    // graphic ones, later above earlier), or nullptr.
    TControl* ControlAtPos(const TPoint& Pos, bool AllowDisabled) const;
    bool ContainsControl(const TControl* Control) const;

    // --- Focus and tab order ---
    bool Focused() const;
    // Showing and enabled up to the form, and placed on a form.
    virtual bool CanFocus() const;
    // Makes this the form's active control; ignored when CanFocus is false.
    virtual void SetFocus();
    bool TabStop() const { return m_tabStop; }
    void SetTabStop(bool Value) { m_tabStop = Value; }
    // Position among the parent's window children in tab order; -1 without a
    // parent. Values out of range move the control to the end.
    int TabOrder() const;
    void SetTabOrder(int Value);
    // Every window control below this one in tab order, depth first.
    void GetTabOrderList(std::vector<TWinControl*>& List) const;
    // The next (or previous) control after CurControl that can take the focus,
    // wrapping around; nullptr when there is none.
    TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop) const;
    void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);

    // --- Window handle ---
    bool HandleAllocated() const { return m_handleAllocated; }
    // Creates the control's window (and its parents' and children's): runs
    // CreateWnd once per control.
    void HandleNeeded();

    // Stored only: all painting is buffered anyway. Every control draws into
    // its top-level's back buffer, and the backend is given each drawn area
    // (see the painting flow above), so nothing flickers.
    bool DoubleBuffered() const { return m_doubleBuffered; }
    void SetDoubleBuffered(bool Value) { m_doubleBuffered = Value; }
    // The look of the border of a control that has one (see ControlBorder):
    // the classic 2-pixel sunken edge when true, a 1-pixel black frame when
    // false. Other controls store it only. Setting it clears ParentCtl3D and
    // passes the value on to the child windows that follow their parent.
    bool Ctl3D() const { return m_ctl3D; }
    void SetCtl3D(bool Value);
    // While true, Ctl3D is the parent's: taken when the control is placed in
    // a parent, when this is set and whenever the parent's changes.
    bool ParentCtl3D() const { return m_parentCtl3D; }
    void SetParentCtl3D(bool Value);

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    // Stored only: the platform does not dock controls.
    TStartDockEvent OnStartDock;
    TEndDragEvent OnEndDock;

protected:
    virtual void CreateWnd();
    // Keyboard, called by the platform for the focused control. The On...
    // handler runs first, so the rest of an override sees what it left.
    virtual void KeyDown(std::uint16_t& Key, TShiftState Shift);
    virtual void KeyUp(std::uint16_t& Key, TShiftState Shift);
    virtual void KeyPress(char& Key);
    // Where a typed character arrives from the platform; the default passes
    // it to KeyPress. A control that acts on a character before KeyPress
    // sees it (the grid opens its editor and hands the character on to it)
    // overrides this.
    virtual void CharArrived(char& Key);
    virtual void DoEnter();
    virtual void DoExit();
    // A control that uses Tab itself returns true; otherwise Tab and
    // Shift+Tab move the focus and the control never sees them.
    virtual bool WantTabs() const { return false; }

    // Fills the client area before Paint (canvas origin at the client origin).
    virtual void EraseBackground(TCanvas* canvas);

    // The border drawn around the client area: bsNone (the default) or
    // bsSingle. Controls that let users choose publish it as BorderStyle.
    TBorderStyle ControlBorder() const { return m_controlBorder; }
    void SetControlBorder(TBorderStyle Value);
    // Width of that border on each side: 2 with Ctl3D, 1 without, 0 for bsNone.
    int BorderWidth() const;
    TRect NonClientMargins() const override;
    void PaintNonClient(TCanvas* canvas) override;
    // The border or anything else that decides the client area changed; the
    // base repaints the whole control.
    virtual void NonClientChanged() { Invalidate(); }

private:
    friend class TControl;
    friend class detail::TControlAccess;

    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);
    void CreateHandleTree();
    void ParentCtl3DChanged();

    std::vector<TControl*> m_controls;
    std::vector<TWinControl*> m_tabList;
    int m_pendingTabOrder = -1;
    bool m_tabStop = false;
    bool m_handleAllocated = false;
    bool m_creatingHandle = false;
    bool m_doubleBuffered = false;
    bool m_ctl3D = true;
    bool m_parentCtl3D = true;
    TBorderStyle m_controlBorder = bsNone;
};

// A window control that paints itself on its canvas. The canvas keeps its
// pen, brush and font between uses; a clip narrowed with IntersectClipRect
// lasts until the current event has been handled.
class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}
    std::string ClassName() const override { return "TCustomControl"; }

    TCanvas* Canvas() { return ControlCanvas(); }
};

// A control without a window of its own: it paints on its parent's area.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}
    std::string ClassName() const override { return "TGraphicControl"; }

    TCanvas* Canvas() { return ControlCanvas(); }
};

// The enabled, showing control under a screen point on the topmost visible
// form there (the deepest one: a child rather than its parent), or nullptr.
TControl* FindDragTarget(const TPoint& ScreenPos, bool AllowDisabled);

}  // namespace platform
