// The watches that follow controls through handlers that may delete them.
#include "platform/controls/ControlWatch.h"

#include <algorithm>
#include <vector>

namespace platform::detail {

namespace {

std::vector<TControlWatch*>& Watches() {
    // Never destroyed: controls deleted during program exit still report here.
    static auto* watches = new std::vector<TControlWatch*>;
    return *watches;
}

}  // namespace

TControlWatch::TControlWatch(TControl* control) : m_control(control) {
    Watches().push_back(this);
}

TControlWatch::~TControlWatch() {
    auto& watches = Watches();
    watches.erase(std::remove(watches.begin(), watches.end(), this), watches.end());
}

void TControlWatch::ControlGone(TControl* control) {
    for (TControlWatch* watch : Watches()) {
        if (watch->m_control == control) watch->m_control = nullptr;
    }
}

}  // namespace platform::detail
