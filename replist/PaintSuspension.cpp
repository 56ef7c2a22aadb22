// TPaintSuspension: the parts that need the platform's control watch, which is
// not part of the platform's public headers.
#include "replist/PaintSuspension.h"

#include <new>

#include "platform/controls/ControlWatch.h"

namespace orvex {

namespace {

using TWatch = platform::detail::TControlWatch;

}  // namespace

TPaintSuspension::TWatchSpace::TWatchSpace(TReportListView& View) {
    static_assert(sizeof(TWatch) <= sizeof(m_bytes) && alignof(TWatch) <= alignof(void*),
                  "the guard's space must hold the platform's control watch");
    new (m_bytes) TWatch(&View);
}

TPaintSuspension::TWatchSpace::~TWatchSpace() { std::launder(reinterpret_cast<TWatch*>(m_bytes))->~TWatch(); }

bool TPaintSuspension::TWatchSpace::Alive() const {
    return std::launder(reinterpret_cast<const TWatch*>(m_bytes))->Get() != nullptr;
}

// Setting the flag never paints, so it is set directly.
TPaintSuspension::TPaintSuspension(TReportListView& View)
    : m_view(View), m_watch(View), m_rollback(View.m_paintSuspended, true) {}

TPaintSuspension::~TPaintSuspension() {
    if (!ViewAlive()) m_rollback.Dismiss();
}

void TPaintSuspension::Restore() {
    if (m_restored) return;
    m_restored = true;
    m_rollback.Dismiss();
    if (ViewAlive()) m_view.SetPaintSuspended(m_rollback.Saved());
}

bool TPaintSuspension::ViewAlive() const { return m_watch.Alive(); }

}  // namespace orvex
