// Comparisons of a real string table with the reference model, and checks of the
// table's page bookkeeping that need no model at all. Each returns a description of
// the first problem found, or an empty string.
#pragma once

#include <string>

#include "StringTableModel.h"
#include "dstruct/Orvex_dstruct.h"

namespace orvex::model {

std::string CompareWithModel(const TStringArray& table, const StringTableModel& model);

// Row map a permutation of 1..NrOfRows; every reference of a row in use inside an
// existing page and inside its fill, records of different cells apart, references
// of unused storage rows 0, fills within 1..page size.
std::string CheckStorageInvariants(const TStringArray& table);

}  // namespace orvex::model
