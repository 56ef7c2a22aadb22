/*
 * Checks a table in two independent ways. The comparison with the model goes from counts to cells,
 * reads outside the edges and finally pages, and stops at the first difference. The invariant
 * check uses the table's own accessors alone: it proves the row map a permutation, inverts it, and
 * uses the inverse to turn each reference into a byte range that must lie within its page's fill
 * and apart from the others. Both only read the table.
 */
#include "TableChecks.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <utility>
#include <vector>

namespace orvex::model {

namespace {

std::string Printable(const std::string& text) {
    std::ostringstream out;
    out << '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Quotes and bytes outside printable ASCII are written in hex, so a newline shows as \xa
        // and a quote as \x22. The stream goes back to decimal because the byte count below uses
        // it too.
        if (byte >= 0x20 && byte < 0x7F && byte != '"') out << c;
        else out << "\\x" << std::hex << static_cast<int>(byte) << std::dec;
    }
    out << "\" (" << text.size() << " bytes)";
    return out.str();
}

// Both values share one type T. Byte attributes are widened to int by the callers, since a stream
// would print them as characters.
template <typename T>
std::string Differs(const std::string& what, const T& actual, const T& expected) {
    std::ostringstream out;
    out << what << ": table has " << actual << ", model expects " << expected;
    return out.str();
}

// Runs before the other comparisons, which use the model's counts as loop bounds for both sides.
std::string CompareCounts(const TStringArray& table, const StringTableModel& model) {
    if (table.NrOfColumns() != model.NrOfColumns())
        return Differs("NrOfColumns", table.NrOfColumns(), model.NrOfColumns());
    if (table.NrOfRows() != model.NrOfRows()) return Differs("NrOfRows", table.NrOfRows(), model.NrOfRows());
    if (table.AllocatedRows() != model.AllocatedRows())
        return Differs("AllocatedRows", table.AllocatedRows(), model.AllocatedRows());
    if (table.AllocRowsBy() != model.AllocRowsBy())
        return Differs("AllocRowsBy", table.AllocRowsBy(), model.AllocRowsBy());
    return {};
}

std::string CompareCells(const TStringArray& table, const StringTableModel& model) {
    const int cols = model.NrOfColumns();
    const int rows = model.NrOfRows();
    for (int row = 1; row <= rows; ++row) {
        if (table.PhysicalRow(row) != model.PhysicalRow(row))
            return Differs("PhysicalRow(" + std::to_string(row) + ")", table.PhysicalRow(row), model.PhysicalRow(row));
        // Column 0 is an ordinary text column here, though it has no column attribute; the
        // attribute loop below therefore starts at 1.
        for (int col = 0; col <= cols; ++col) {
            const auto where = [&] { return "(" + std::to_string(col) + ", " + std::to_string(row) + ")"; };
            const std::string text = table.Cell(col, row);
            if (text != model.Text(col, row))
                return "Cell" + where() + ": table has " + Printable(text) + ", model expects " +
                       Printable(model.Text(col, row));
            // The text has already matched the model, so a difference here lies between the
            // table's two ways of reading a cell.
            if (table.CellView(col, row) != text) return "CellView" + where() + " differs from Cell" + where();
        }
        if (table.RowAttrib(row) != model.RowAttrib(row))
            return Differs("RowAttrib(" + std::to_string(row) + ")", int{table.RowAttrib(row)}, int{model.RowAttrib(row)});
    }
    for (int col = 1; col <= cols; ++col) {
        if (table.ColAttrib(col) != model.ColAttrib(col))
            return Differs("ColAttrib(" + std::to_string(col) + ")", int{table.ColAttrib(col)}, int{model.ColAttrib(col)});
    }
    return {};
}

// Reads just outside every edge must give the neutral values.
std::string CompareOutOfRangeReads(const TStringArray& table, const StringTableModel& model) {
    const int cols = model.NrOfColumns();
    const int rows = model.NrOfRows();
    // Each pair breaks one coordinate and keeps the other valid. With 3 columns and 5 rows they
    // are (-1, 1), (4, 1), (0, 0), (1, 6) and (3, -1); in (0, 0) only the row is out of range.
    const std::pair<int, int> outside[] = {{-1, 1}, {cols + 1, 1}, {0, 0}, {1, rows + 1}, {cols, -1}};
    for (const auto& [col, row] : outside) {
        if (!table.Cell(col, row).empty() || !table.CellView(col, row).empty())
            return "Cell(" + std::to_string(col) + ", " + std::to_string(row) + ") out of range is not empty";
    }
    if (table.RowAttrib(0) != 0 || table.RowAttrib(rows + 1) != 0) return "RowAttrib out of range is not 0";
    if (table.ColAttrib(0) != 0 || table.ColAttrib(cols + 1) != 0) return "ColAttrib out of range is not 0";
    if (table.PhysicalRow(0) != -1 || table.PhysicalRow(rows + 1) != -1) return "PhysicalRow out of range is not -1";
    if (table.PageFill(0) != 0 || table.PageFill(table.PageCount() + 1) != 0) return "PageFill out of range is not 0";
    // CellRef takes storage rows, so its upper edge is AllocatedRows, not NrOfRows: rows between
    // the two are valid arguments and hold 0.
    if (table.CellRef(-1, 1) != 0 || table.CellRef(cols + 1, 1) != 0 || table.CellRef(0, 0) != 0 ||
        table.CellRef(0, table.AllocatedRows() + 1) != 0)
        return "CellRef out of range is not 0";
    return {};
}

std::string ComparePages(const TStringArray& table, const StringTableModel& model) {
    if (table.PageCount() != model.PageCount()) return Differs("PageCount", table.PageCount(), model.PageCount());
    for (int page = 1; page <= model.PageCount(); ++page) {
        if (table.PageFill(page) != model.PageFill(page))
            return Differs("PageFill(" + std::to_string(page) + ")", table.PageFill(page), model.PageFill(page));
    }
    // Covers the allocated rows not in use as well. Equal references mean that the table chose the
    // same page and offset as the model for every record, which equal texts alone would not show.
    for (int storageRow = 1; storageRow <= model.AllocatedRows(); ++storageRow) {
        for (int col = 0; col <= model.NrOfColumns(); ++col) {
            if (table.CellRef(col, storageRow) != model.Ref(col, storageRow))
                return Differs("CellRef(" + std::to_string(col) + ", " + std::to_string(storageRow) + ")",
                               table.CellRef(col, storageRow), model.Ref(col, storageRow));
        }
    }
    return {};
}

}  // namespace

std::string CompareWithModel(const TStringArray& table, const StringTableModel& model) {
    // The order matters: once the counts agree, the later functions can index the model and the
    // table with the same bounds.
    for (auto* compare : {&CompareCounts, &CompareCells, &CompareOutOfRangeReads, &ComparePages}) {
        std::string problem = compare(table, model);
        if (!problem.empty()) return problem;
    }
    return {};
}

std::string CheckStorageInvariants(const TStringArray& table) {
    const int rows = table.NrOfRows();
    const int cols = table.NrOfColumns();
    const int allocated = table.AllocatedRows();
    // These count checks protect the steps below: logicalOf is sized by the allocation and indexed
    // by values up to the row count.
    if (rows < 1 || cols < 1) return "counts below 1";
    if (allocated < rows) return "AllocatedRows below NrOfRows";
    if (table.PageCount() < 1) return "PageCount below 1";
    for (int page = 1; page <= table.PageCount(); ++page) {
        const int fill = table.PageFill(page);
        // Fill 1 is a page without records, and a fill equal to the page size is a full one.
        if (fill < 1 || fill > TStringArray::kPageSize)
            return "PageFill(" + std::to_string(page) + ") = " + std::to_string(fill) + " outside 1..page size";
    }

    // Logical row of each storage row, 0 for storage rows not in use.
    std::vector<int> logicalOf(static_cast<std::size_t>(allocated) + 1, 0);
    for (int row = 1; row <= rows; ++row) {
        const int storageRow = table.PhysicalRow(row);
        // As many distinct values as there are rows, all within 1..rows, must form a permutation.
        // The map 2, 2, 1 fails at logical row 2, because storage row 2 was already claimed by row
        // 1.
        if (storageRow < 1 || storageRow > rows || logicalOf[static_cast<std::size_t>(storageRow)] != 0)
            return "row map is not a permutation of 1..NrOfRows at logical row " + std::to_string(row);
        logicalOf[static_cast<std::size_t>(storageRow)] = row;
    }

    // The bytes a cell occupies, both ends included, from its length byte to its last character.
    struct Record {
        std::uint32_t page;
        std::uint32_t first;
        std::uint32_t last;
    };
    std::vector<Record> records;
    for (int storageRow = 1; storageRow <= allocated; ++storageRow) {
        for (int col = 0; col <= cols; ++col) {
            const std::uint32_t ref = table.CellRef(col, storageRow);
            const auto where = [&] {
                return "CellRef(" + std::to_string(col) + ", " + std::to_string(storageRow) + ")";
            };
            // CellRef goes by storage row but CellView by logical row, so the inverse map is
            // needed to find the text belonging to a reference.
            const int row = logicalOf[static_cast<std::size_t>(storageRow)];
            if (row == 0) {
                if (ref != 0) return where() + " of an unused storage row is not 0";
                continue;
            }
            // A row in use may have cells that hold no record yet; they occupy no bytes.
            if (ref == 0) continue;
            // The page number is in the upper 16 bits and the offset in the lower 16: 0x20005 is
            // page 2, offset 5. The page is checked before its fill is read.
            const std::uint32_t page = ref >> 16;
            const std::uint32_t offset = ref & 0xFFFFu;
            if (page < 1 || page > static_cast<std::uint32_t>(table.PageCount()) || offset < 1)
                return where() + " points outside the pages";
            const auto length = static_cast<std::uint32_t>(table.CellView(col, row).size());
            // The offset is that of the length byte, so no 1 is subtracted. Offset 5 with 3
            // characters covers bytes 5 to 8, and the page's fill must be at least 9.
            const std::uint32_t last = offset + length;
            if (last >= static_cast<std::uint32_t>(table.PageFill(static_cast<int>(page))))
                return where() + " record reaches past the fill of its page";
            if (last >= static_cast<std::uint32_t>(TStringArray::kPageSize))
                return where() + " record uses the last byte of its page";
            records.push_back({page, offset, last});
        }
    }
    // Sorted by page and first byte, records that overlap anywhere show up as an overlap between
    // neighbours, so one pass replaces comparing all pairs.
    std::sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
        return a.page != b.page ? a.page < b.page : a.first < b.first;
    });
    for (std::size_t i = 1; i < records.size(); ++i) {
        // Both ends are included, so 5..8 followed by 8..10 is a clash and 5..8 followed by 9..10
        // is not.
        if (records[i].page == records[i - 1].page && records[i].first <= records[i - 1].last)
            return "two cells share bytes in page " + std::to_string(records[i].page);
    }
    return {};
}

}  // namespace orvex::model
