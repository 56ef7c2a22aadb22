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
#pragma once

#include "platform/ScopedRollback.h"
#include "replist/ReportListView.h"

namespace orvex {

class TPaintSuspension {
public:
    // Setting the flag never paints, so it is set directly.
    explicit TPaintSuspension(TReportListView& View) : m_view(View), m_rollback(View.m_paintSuspended, true) {}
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
        m_view.SetPaintSuspended(m_rollback.Saved());
    }

private:
    TReportListView& m_view;
    platform::TScopedRollback<bool> m_rollback;
    bool m_restored = false;
};

}  // namespace orvex
