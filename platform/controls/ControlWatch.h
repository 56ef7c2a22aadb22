// Internal to the platform: a control pointer that turns to nullptr when the
// control is deleted, so code that runs handlers can tell whether the control
// survived them.
#pragma once

#include "platform/Controls.h"

namespace platform::detail {

class TControlWatch {
public:
    explicit TControlWatch(TControl* control);
    ~TControlWatch();
    TControlWatch(const TControlWatch&) = delete;
    TControlWatch& operator=(const TControlWatch&) = delete;

    TControl* Get() const { return m_control; }

    // The control is going away: every watch on it turns to nullptr.
    static void ControlGone(TControl* control);

private:
    TControl* m_control;
};

}  // namespace platform::detail
