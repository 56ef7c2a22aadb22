// Kept for the tests that include it: the grid tests' fixture and logging grid
// now live in tests/support.
#pragma once

#include "support/SpyGrid.h"
