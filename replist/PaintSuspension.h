// TPaintSuspension: holds a report list view's painting suspended for a batch of
// changes and brings the flag back on every way out of the batch.
//
// Use: TPaintSuspension suspension(view); ...changes...; suspension.Restore();
//
// The constructor remembers PaintSuspended and sets it. Restore() puts the
// remembered value back through SetPaintSuspended, which paints once when the
// value goes back to false; inside an outer batch it stays suspended and
// nothing is painted. When the scope is left without Restore (an exception
// from a handler or an allocation), the remembered value is put back directly,
// without painting, and nothing is thrown.
//
// A handler run inside the batch may free the view. The guard notices it and
// then touches nothing: callers ask ViewAlive() before going on.
#pragma once

#include <cstddef>

#include "platform/ScopedRollback.h"
#include "replist/ReportListView.h"

namespace orvex {

class TPaintSuspension {
public:
    explicit TPaintSuspension(TReportListView& View);
    ~TPaintSuspension();
    TPaintSuspension(const TPaintSuspension&) = delete;
    TPaintSuspension& operator=(const TPaintSuspension&) = delete;

    // The value PaintSuspended had when the batch began.
    bool Remembered() const { return m_rollback.Saved(); }

    // Restores the remembered value through SetPaintSuspended. The setter stores
    // the flag before it paints, so a paint that throws still leaves it restored.
    void Restore();

    // False once a handler has freed the view.
    bool ViewAlive() const;

private:
    // Follows the view's lifetime. The platform keeps the watch's type to
    // itself, so it is built in place here (its size is checked where it is
    // defined): a guard runs around every row insertion and click, and costs
    // no allocation.
    class TWatchSpace {
    public:
        explicit TWatchSpace(TReportListView& View);
        ~TWatchSpace();
        TWatchSpace(const TWatchSpace&) = delete;
        TWatchSpace& operator=(const TWatchSpace&) = delete;
        bool Alive() const;

    private:
        alignas(void*) std::byte m_bytes[sizeof(void*)];
    };

    TReportListView& m_view;
    // Made before the flag is set: when it cannot be had, nothing has changed.
    TWatchSpace m_watch;
    platform::TScopedRollback<bool> m_rollback;
    bool m_restored = false;
};

}  // namespace orvex
