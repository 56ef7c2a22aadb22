// The report list view unit: the report data (TRLData) and, with the visual
// platform layer, the report list view control itself.
#pragma once

#include "replist/RLData.h"
