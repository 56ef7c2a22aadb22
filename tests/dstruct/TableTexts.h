// Test helpers for the string table: quick fill and read of a column.
#pragma once

#include <string>
#include <vector>

#include "dstruct/Orvex_dstruct.h"

namespace orvex::testing {

// Fills column Col with the given texts, growing the table to fit.
inline void FillColumn(TStringArray& table, int Col, const std::vector<std::string>& texts) {
    if (table.NrOfRows() < static_cast<int>(texts.size())) table.SetNrOfRows(static_cast<int>(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i) table.SetCell(Col, static_cast<int>(i) + 1, texts[i]);
}

inline std::vector<std::string> Column(const TStringArray& table, int Col) {
    std::vector<std::string> texts;
    for (int row = 1; row <= table.NrOfRows(); ++row) texts.push_back(table.Cell(Col, row));
    return texts;
}

}  // namespace orvex::testing
