// Kept for the tests that include it: the control and form tests' fixture,
// spy and test controls now live in tests/support.
#pragma once

#include "platform/Buttons.h"
#include "platform/StdCtrls.h"
#include "support/EventSpy.h"
#include "support/HeadlessFixture.h"
#include "support/TestControls.h"

namespace platform::testing {

using PlatformTest = HeadlessTest;

}  // namespace platform::testing
