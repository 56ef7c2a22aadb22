// The report list view unit: the report data (TRLData) and the report list view
// control (TReportListView), with the unit's types and exception classes, and
// the guard that holds the control's painting for a batch of changes.
#pragma once

#include "replist/RLData.h"
#include "replist/PaintSuspension.h"
#include "replist/ReportListView.h"
