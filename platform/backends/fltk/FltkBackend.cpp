// The real-window backend: window bookkeeping, the event loop and the cursor.
#include "platform/FltkBackend.h"

#include <FL/Fl.H>
#include <FL/Fl_RGB_Image.H>

#include <chrono>

#include "platform/ScopedRollback.h"
#include "platform/backends/fltk/Display.h"
#include "platform/backends/fltk/FltkTranslate.h"
#include "platform/backends/fltk/FormWindow.h"
#include "platform/backends/fltk/HostedFormWindow.h"

namespace platform {

namespace {

// The toolkit's wake-up pipe exists only once its lock has been taken; the
// lock is recursive and stays with the user-interface thread, which the
// toolkit releases while it waits.
void EnableWake() {
    static const bool enabled = [] {
        Fl::lock();
        return true;
    }();
    (void)enabled;
}

const Fl_RGB_Image& NotAllowedImage() {
    // The image refers to its pixels without copying them: both live as long
    // as the program.
    static const std::vector<std::uint8_t> pixels = fltk::NotAllowedCursorPixels();
    static const Fl_RGB_Image image(pixels.data(), fltk::NotAllowedCursorSize,
                                    fltk::NotAllowedCursorSize, 4);
    return image;
}

// A round of the toolkit's loop, run by the program or by the platform: what
// the program changed since the last event (from its own widgets' callbacks,
// say) is painted before the toolkit draws and waits.
void RepaintBeforeWaiting(void*) {
    RepaintPending();
}

// A window placed in the program's own window belongs to the program's group
// as well; it leaves the group before it is deleted, so the group never
// refers to a deleted child.
void LeaveProgramGroup(fltk::TFormWindow& window) {
    if (Fl_Group* group = window.parent()) group->remove(window);
}

}  // namespace

TFltkBackend::TFltkBackend() : m_serverClock(std::make_unique<fltk::TServerClock>()) {
    std::string error;
    if (!fltk::OpenDisplay(error)) throw Exception(error);
    EnableWake();
    Fl::add_check(RepaintBeforeWaiting, nullptr);
}

TFltkBackend::~TFltkBackend() {
    Fl::remove_check(RepaintBeforeWaiting, nullptr);
    for (auto& [id, window] : m_windows) {
        window->hide();
        LeaveProgramGroup(*window);
    }
}

TWindowId TFltkBackend::CreateWindow(const TWindowParams& params) {
    const TWindowId id = m_nextWindow++;
    if (params.ParentWindow == NoNativeWindow) {
        m_windows[id] = std::make_unique<fltk::TFormWindow>(*this, id, params);
        return id;
    }
    // The toolkit places a new window in the group being built; the
    // program's own building, if any, goes on afterwards where it was.
    auto* group = reinterpret_cast<Fl_Group*>(params.ParentWindow);
    Fl_Group* building = Fl_Group::current();
    Fl_Group::current(group);
    m_windows[id] = std::make_unique<fltk::THostedFormWindow>(*this, id, params);
    Fl_Group::current(building);
    return id;
}

void TFltkBackend::DestroyWindow(TWindowId window) {
    auto it = m_windows.find(window);
    if (it == m_windows.end()) return;
    std::unique_ptr<fltk::TFormWindow> doomed = std::move(it->second);
    m_windows.erase(it);
    doomed->hide();
    LeaveProgramGroup(*doomed);
    // Inside a window's event handler the toolkit still refers to the window;
    // it deletes it itself on its next round.
    if (m_delivering > 0) Fl::delete_widget(doomed.release());
}

void TFltkBackend::SetWindowTitle(TWindowId window, const std::string& title) {
    if (fltk::TFormWindow* w = Find(window)) w->SetTitle(title);
}

void TFltkBackend::SetWindowBounds(TWindowId window, const TRect& clientBounds) {
    if (fltk::TFormWindow* w = Find(window)) w->SetClientBounds(clientBounds);
}

void TFltkBackend::ShowWindow(TWindowId window, bool visible) {
    fltk::TFormWindow* w = Find(window);
    if (w == nullptr) return;
    w->Reveal(visible);
    if (visible && w->ShowsCursor()) ApplyCursor(*w);
}

TPoint TFltkBackend::ClientOrigin(TWindowId window) const {
    const fltk::TFormWindow* w = Find(window);
    if (w == nullptr) return TPoint{};
    // A window inside the program's window lies at its place in that window.
    return Point(w->x_root(), w->y_root());
}

void TFltkBackend::Present(TWindowId window, const TBitmap& buffer, const TRect& dirty) {
    if (fltk::TFormWindow* w = Find(window)) w->Present(buffer, dirty);
}

void TFltkBackend::SetCursor(TCursor cursor) {
    m_cursor = cursor;
    for (auto& [id, window] : m_windows) {
        if (window->shown() && window->ShowsCursor()) ApplyCursor(*window);
    }
    // A cursor set for the length of synchronous work (the hourglass while a
    // list sorts) must show now: the event loop would send it only after the
    // work is done and the cursor is back.
    fltk::FlushDisplay();
}

void TFltkBackend::ApplyCursor(fltk::TFormWindow& window) const {
    // A window inside the program's window shows its cursor through the
    // program's window, as the toolkit keeps one cursor per top-level window.
    const fltk::TCursorLook look = fltk::CursorLookOf(m_cursor);
    if (look.Shape == fltk::TCursorShape::NotAllowed) {
        constexpr int HotSpot = fltk::NotAllowedCursorSize / 2;
        window.cursor(&NotAllowedImage(), HotSpot, HotSpot);
    } else {
        window.cursor(static_cast<Fl_Cursor>(look.StockCursor));
    }
}

TSize TFltkBackend::ScreenSize() const {
    return TSize{Fl::w(), Fl::h()};
}

std::int64_t TFltkBackend::NowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool TFltkBackend::PumpEvents(TPumpMode mode) {
    const std::uint64_t before = m_delivered;
    if (mode == TPumpMode::Wait && Fl::first_window() != nullptr) {
        Fl::wait();
        return true;
    }
    // Without a shown window nothing can arrive any more; a round of the
    // loop still draws and frees what is pending.
    Fl::check();
    return m_delivered != before;
}

void TFltkBackend::Wake() {
    Fl::awake();
}

void TFltkBackend::Deliver(TInputEvent event) {
    // The window system's own stamp, not the time of delivery: when the
    // program was busy with the first click of a double-click, the second
    // press is delivered late but still happened soon after the first.
    event.TimeMs = m_serverClock->Extend(fltk::ServerEventTime());
    ++m_delivered;
    TScopedRollback<int> delivering(m_delivering, m_delivering + 1);
    DeliverInput(event);
}

fltk::TFormWindow* TFltkBackend::Find(TWindowId window) const {
    auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : it->second.get();
}

void UseFltkBackend() {
    SetBackend(std::make_unique<TFltkBackend>());
}

}  // namespace platform
