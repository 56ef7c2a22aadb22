// The report list view unit: the report data (TRLData) and the report list view
// control (TReportListView), with the unit's types and exception classes.
#pragma once

#include "replist/RLData.h"
#include "replist/ReportListView.h"
