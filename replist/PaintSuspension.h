// TPaintSuspension: holds a report list view's painting suspended for a batch of
// changes and brings the flag back on every way out of the batch.
//
// Use: TPaintSuspension suspension(view); ...changes...; suspension.Restore();
//
// The constructor remembers PaintSuspended and sets it. Restore() puts the
// remembered value back through SetPaintSuspended, which paints once when the
// value goes back to false. When the scope is left without Restore (an exception
// from a handler or an allocation), the platform's rollback guard puts the
// remembered value back directly, without painting, and never throws.
//
// A handler run inside the batch may free the view. The guard watches it and
// then touches nothing: callers ask ViewAlive() before going on.
#pragma once

#include "platform/ScopedRollback.h"
#include "platform/controls/ControlWatch.h"
#include "replist/ReportListView.h"

namespace orvex {

class TPaintSuspension {
public:
    // Setting the flag never paints, so it is set directly.
    explicit TPaintSuspension(TReportListView& View)
        : m_view(View), m_watch(&View), m_rollback(View.m_paintSuspended, true) {}
    ~TPaintSuspension() {
        if (!ViewAlive()) m_rollback.Dismiss();
    }
    TPaintSuspension(const TPaintSuspension&) = delete;
    TPaintSuspension& operator=(const TPaintSuspension&) = delete;

    // The value PaintSuspended had when the batch began.
    bool Remembered() const { return m_rollback.Saved(); }

    // Restores the remembered value through SetPaintSuspended. The setter stores
    // the flag before it paints, so a paint that throws still leaves it restored.
    void Restore() {
        if (m_restored) return;
        m_restored = true;
        m_rollback.Dismiss();
        if (ViewAlive()) m_view.SetPaintSuspended(m_rollback.Saved());
    }

    // False once a handler has freed the view.
    bool ViewAlive() const { return m_watch.Get() != nullptr; }

private:
    TReportListView& m_view;
    platform::detail::TControlWatch m_watch;
    platform::TScopedRollback<bool> m_rollback;
    bool m_restored = false;
};

}  // namespace orvex
