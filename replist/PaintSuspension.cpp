// TPaintSuspension: the parts that need the platform's control watch, which is
// not part of the platform's public headers.
#include "replist/PaintSuspension.h"

#include "platform/controls/ControlWatch.h"

namespace orvex {

class TPaintSuspension::TWatch : public platform::detail::TControlWatch {
public:
    using TControlWatch::TControlWatch;
};

// Setting the flag never paints, so it is set directly.
TPaintSuspension::TPaintSuspension(TReportListView& View)
    : m_view(View), m_watch(std::make_unique<TWatch>(&View)), m_rollback(View.m_paintSuspended, true) {}

TPaintSuspension::~TPaintSuspension() {
    if (!ViewAlive()) m_rollback.Dismiss();
}

void TPaintSuspension::Restore() {
    if (m_restored) return;
    m_restored = true;
    m_rollback.Dismiss();
    if (ViewAlive()) m_view.SetPaintSuspended(m_rollback.Saved());
}

bool TPaintSuspension::ViewAlive() const { return m_watch->Get() != nullptr; }

}  // namespace orvex
