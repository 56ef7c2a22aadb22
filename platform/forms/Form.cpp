// TForm: the top-level window of the platform.
#include "platform/forms/Form.h"

#include <algorithm>
#include <memory>

#include "platform/ScopedRollback.h"
#include "platform/controls/ControlAccess.h"
#include "platform/controls/ControlWatch.h"
#include "platform/forms/InputRouter.h"

namespace platform {

namespace {

// Keeps top-level forms and their backend windows in step. A form stays in the registry from
// constructor to destructor, while its window comes and goes through EnsureWindow and DropWindow.
// Changes to bounds or title go to the backend only while a window exists; otherwise the next
// EnsureWindow reads them from the form. Showing places the form, makes the window, picks a focus,
// runs OnShow and paints. Closing asks first, then hides, and with caFree also queues the form for
// FreeReleasedForms to delete later.
std::vector<TForm*>& FormRegistry() {
    // Never destroyed: forms freed during program exit still unregister.
    static auto* forms = new std::vector<TForm*>;
    return *forms;
}

// Holds plain pointers, so a form deleted by another route must leave the queue too; FormDestroyed
// sees to that.
std::vector<TForm*>& ReleaseQueue() {
    static auto* queue = new std::vector<TForm*>;
    return *queue;
}

// Raised at each showing, so the form shown last is on top. With A shown as 1 and B as 2, hiding
// and showing A gives it 3, and the order from the bottom becomes B, A.
std::uint64_t g_nextZOrder = 0;

constexpr int DefaultFormWidth = 320;
constexpr int DefaultFormHeight = 240;

}  // namespace

namespace detail {

const std::vector<TForm*>& AllForms() {
    return FormRegistry();
}

std::vector<TForm*> VisibleFormsBottomToTop() {
    std::vector<TForm*> result;
    for (TForm* form : FormRegistry()) {
        if (form->Visible() && form->WindowHandle() != NoWindow) result.push_back(form);
    }
    std::sort(result.begin(), result.end(),
              [](const TForm* a, const TForm* b) { return a->ZOrder() < b->ZOrder(); });
    return result;
}

TForm* FormOfWindow(TWindowId window) {
    // Forms without a window report NoWindow as well, so the search would otherwise return the
    // first of them.
    if (window == NoWindow) return nullptr;
    for (TForm* form : FormRegistry()) {
        if (form->WindowHandle() == window) return form;
    }
    return nullptr;
}

void FreeReleasedForms() {
    auto& queue = ReleaseQueue();
    while (!queue.empty()) {
        // Freed even when its OnDestroy throws; the rest wait for the next
        // round.
        std::unique_ptr<TForm> form(queue.back());
        // Popped before OnDestroy runs, because the handler may release more forms and change the
        // end of the queue. If it releases this same form again, the destructor takes that entry
        // out.
        queue.pop_back();
        form->DoDestroy();
    }
}

void FormDestroyed(TForm* form) {
    auto& forms = FormRegistry();
    forms.erase(std::remove(forms.begin(), forms.end(), form), forms.end());
    auto& queue = ReleaseQueue();
    queue.erase(std::remove(queue.begin(), queue.end(), form), queue.end());
}

}  // namespace detail

TForm::TForm(TComponent* AOwner) : TCustomControl(AOwner) {
    FormRegistry().push_back(this);
    StoreVisible(false);
    SetBounds(0, 0, DefaultFormWidth, DefaultFormHeight);
    SetColor(clBtnFace);
    SetParentFont(false);
}

TForm::~TForm() {
    // The controls refer back to the form (parent, active control): free
    // them while the form is still whole.
    DestroyComponents();
    DropWindow();
    detail::FormDestroyed(this);
}

void TForm::SetBorderStyle(TFormBorderStyle Value) {
    if (Value == m_borderStyle) return;
    m_borderStyle = Value;
    // The frame is fixed when the window is made; a new one carries the change.
    RecreateWindow();
}

void TForm::SetParentWindow(TNativeWindow Value) {
    if (Value == m_parentWindow) return;
    m_parentWindow = Value;
    // A window cannot move between the screen and another window.
    RecreateWindow();
}

void TForm::RecreateWindow() {
    // With no window there is nothing to rebuild: EnsureWindow will read the new value when it
    // makes one.
    if (m_window == NoWindow) return;
    DropWindow();
    EnsureWindow();
    if (Visible()) {
        Backend().ShowWindow(m_window, true);
        Invalidate();
    }
}

void TForm::SetPixelsPerInch(int Value) {
    m_pixelsPerInch = std::max(1, Value);
}

void TForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    // A position reported by the window itself is stored but not sent back to it; WindowMoved sets
    // the flag for that time.
    if (m_window != NoWindow && !m_syncingFromWindow) {
        Backend().SetWindowBounds(m_window, BoundsRect());
    }
}

void TForm::WindowMoved(int left, int top) {
    TScopedRollback<bool> syncing(m_syncingFromWindow, true);
    SetBounds(left, top, Width(), Height());
}

TPoint TForm::SurfaceScreenOrigin() const {
    if (m_window != NoWindow) return Backend().ClientOrigin(m_window);
    return Point(Left(), Top());
}

void TForm::SetActiveControl(TWinControl* Value) {
    if (Value == m_activeControl) return;
    // A control of another form, or one that cannot take the focus, is refused and the old focus
    // stays. Null is accepted and clears the focus.
    if (Value != nullptr && (GetParentForm(Value) != this || !Value->CanFocus())) return;
    TWinControl* previous = m_activeControl;
    // Stored before OnExit runs, so the handler already sees the new focus and may replace it.
    m_activeControl = Value;
    if (previous != nullptr) {
        previous->Invalidate();
        // When Value is null the watch is empty too, so the method ends after OnExit.
        detail::TControlWatch watch(Value);
        detail::TControlAccess::DoExit(*previous);
        // OnExit may have moved the focus elsewhere or freed the control.
        if (watch.Get() == nullptr || m_activeControl != Value) return;
    }
    if (Value != nullptr) {
        Value->Invalidate();
        detail::TControlAccess::DoEnter(*Value);
    }
}

void TForm::SetVisible(bool Value) {
    if (ComponentState().Contains(csLoading)) {
        // While the form is being loaded only the wish is kept; Loaded acts on it once the
        // properties are in.
        m_showWhenLoaded = Value;
        return;
    }
    if (Value == Visible()) return;
    if (!Value) {
        StoreVisible(false);
        // The router lets go of captures and drags inside the form, but the form keeps its active
        // control for the next showing.
        detail::router::ControlBecameUnavailable(this);
        DoHide();
        if (m_window != NoWindow) Backend().ShowWindow(m_window, false);
        return;
    }
    // Done before the window exists, so that it is created at its final place.
    ApplyPosition();
    StoreVisible(true);
    m_zOrder = ++g_nextZOrder;
    HandleNeeded();
    if (m_activeControl == nullptr) {
        if (TWinControl* first = FindNextControl(nullptr, true, true)) SetActiveControl(first);
    }
    DoShow();
    // OnShow may have closed the form again.
    if (!Visible()) return;
    // Does nothing if the window is still there; OnShow may have caused it to be dropped.
    EnsureWindow();
    Backend().ShowWindow(m_window, true);
    Invalidate();
    FlushPaint();
    detail::router::UpdateCursor();
}

void TForm::Loaded() {
    TCustomControl::Loaded();
    if (m_showWhenLoaded) {
        m_showWhenLoaded = false;
        Show();
    }
}

void TForm::ApplyPosition() {
    TPoint centre;
    switch (m_position) {
    case poScreenCenter:
    case poDesktopCenter: {
        const TSize screen = Backend().ScreenSize();
        centre = Point(screen.cx / 2, screen.cy / 2);
        break;
    }
    case poMainFormCenter:
    case poOwnerFormCenter: {
        const TForm* main = Application.MainForm();
        // Without another form to centre on, the stored position stays.
        if (main == nullptr || main == this) return;
        const TPoint origin = main->ClientOrigin();
        centre = Point(origin.X + main->Width() / 2, origin.Y + main->Height() / 2);
        break;
    }
    default:
        return;
    }
    // On a 1920 by 1080 screen the centre is (960, 540), so a 320 by 240 form gets left 800 and
    // top 420.
    SetBounds(centre.X - Width() / 2, centre.Y - Height() / 2, Width(), Height());
}

void TForm::Close() {
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) return;
    // Closing the main form ends the message loop whatever the action is, except for caNone, which
    // has already returned.
    if (Application.MainForm() == this) {
        Application.Terminate();
        Hide();
    } else if (action == caFree) {
        Release();
    } else {
        Hide();
    }
}

void TForm::Release() {
    auto& queue = ReleaseQueue();
    // Queued at most once, since each entry is deleted when its turn comes.
    if (std::find(queue.begin(), queue.end(), this) == queue.end()) queue.push_back(this);
    Hide();
}

bool TForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TForm::DoClose(TCloseAction& Action) {
    if (OnClose) OnClose(this, Action);
}

void TForm::DoShow() {
    if (OnShow) OnShow(this);
}

void TForm::DoHide() {
    if (OnHide) OnHide(this);
}

void TForm::DoCreate() {
    if (m_created) return;
    // Set before the handler is called, so a nested call or one after an exception does not run
    // OnCreate twice.
    m_created = true;
    if (OnCreate) OnCreate(this);
}

void TForm::DoDestroy() {
    if (m_destroyed) return;
    // Both FreeReleasedForms and the application's shutdown come here; the flag keeps OnDestroy to
    // one run.
    m_destroyed = true;
    if (OnDestroy) OnDestroy(this);
}

void TForm::CreateWnd() {
    TCustomControl::CreateWnd();
    EnsureWindow();
}

void TForm::EnsureWindow() {
    if (m_window != NoWindow) return;
    TWindowParams params;
    params.Title = Caption();
    params.ClientBounds = BoundsRect();
    params.Sizeable = m_borderStyle == bsSizeable || m_borderStyle == bsSizeToolWin;
    params.ParentWindow = m_parentWindow;
    m_window = Backend().CreateWindow(params);
}

void TForm::DropWindow() {
    if (m_window == NoWindow) return;
    const TWindowId window = m_window;
    // Cleared first, so that the form no longer answers to this id while the backend destroys the
    // window.
    m_window = NoWindow;
    Backend().DestroyWindow(window);
}

void TForm::Paint() {
    if (OnPaint) OnPaint(this);
}

void TForm::TextChanged() {
    TCustomControl::TextChanged();
    if (m_window != NoWindow) Backend().SetWindowTitle(m_window, Caption());
}

void TForm::PresentSurface(const TRect& surfaceRect) {
    if (m_window == NoWindow || !Visible()) return;
    Backend().Present(m_window, *detail::TControlAccess::Surface(*this), surfaceRect);
}

TForm* GetParentForm(const TControl* Control) {
    if (Control == nullptr) return nullptr;
    const TControl* top = Control;
    while (top->Parent() != nullptr) top = top->Parent();
    // Gives null when the topmost parent is not a form; a form passed in gives itself.
    return dynamic_cast<TForm*>(const_cast<TControl*>(top));
}

}  // namespace platform
