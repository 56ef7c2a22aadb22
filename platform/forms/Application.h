// Internal to the platform: the installed backend's replacement by one that
// carries on its state.
#pragma once

#include <memory>

#include "platform/Backend.h"

namespace platform::detail {

// Installs a backend that continues the installed one: it already holds the
// same windows under the same ids, so forms keep their windows and the input
// state is left as it is (SetBackend would rebuild both).
void AdoptBackend(std::unique_ptr<TBackend> successor);

}  // namespace platform::detail
