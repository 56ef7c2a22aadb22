// TPaintSuspension: holds a report list view's painting suspended for a batch of
// changes and brings the flag back on every way out of the batch.
//
// Use: TPaintSuspension suspension(view); ...changes...; suspension.Restore();
//
// The constructor remembers PaintSuspended and sets it. Restore() puts the
// remembered value back through SetPaintSuspended, which paints once when the
// value goes back to false. When the scope is left without Restore (an exception
// from a handler or an allocation), the destructor puts the remembered value back
// directly, without painting, and never throws.
#pragma once

#include "replist/ReportListView.h"

namespace orvex {

class TPaintSuspension {
public:
    explicit TPaintSuspension(TReportListView& View) : m_view(View), m_remembered(View.PaintSuspended()) {
        // Setting the flag never paints, so this is the same as setting the field.
        m_view.SetPaintSuspended(true);
    }
    ~TPaintSuspension() {
        if (!m_restored) m_view.m_paintSuspended = m_remembered;
    }
    TPaintSuspension(const TPaintSuspension&) = delete;
    TPaintSuspension& operator=(const TPaintSuspension&) = delete;

    // The value PaintSuspended had when the batch began.
    bool Remembered() const { return m_remembered; }

    // Restores the remembered value through SetPaintSuspended. The flag is stored
    // before the paint runs, so a paint that throws still leaves it restored.
    void Restore() {
        if (m_restored) return;
        m_restored = true;
        m_view.SetPaintSuspended(m_remembered);
    }

private:
    TReportListView& m_view;
    bool m_remembered;
    bool m_restored = false;
};

}  // namespace orvex
