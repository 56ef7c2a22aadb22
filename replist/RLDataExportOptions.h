// What an export of a report writes: the format, whether the column names come
// first, whether only the selected rows go out, which columns are masked and,
// for plain text, the separator between cells.
#pragma once

#include <string>
#include <vector>

namespace orvex {

// Text: one line per row, cells joined by the separator, lines ending in "\n".
// Csv: comma-separated as RFC 4180 has it, lines ending in CR LF (the
// separator is not used). Html: a whole UTF-8 document with one table.
enum class TExportFormat { Text, Csv, Html };

struct TExportOptions {
    TExportFormat Format = TExportFormat::Text;
    bool ColumnHeaders = true;
    // Only rows whose selection bit (0x80 of the row attribute) is set.
    bool SelectedRowsOnly = false;
    // Per data column, 0-based; a masked cell is written as "******".
    std::vector<bool> MaskedColumns;
    std::string Separator = "\t";
};

}  // namespace orvex
