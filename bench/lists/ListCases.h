// Each file of this program registers its cases for one size of list; main
// registers size by size, smallest first, so that each size's list and rows
// are made once and the largest are not held while the smaller run.
#pragma once

namespace bench {

// Filling through NrOfRows + SetCellText, and the same rows into a vector,
// with the resident memory each keeps per cell.
void RegisterFillCases(int Rows);
// Filling through InsertRow at the end + SetCellText.
void RegisterInsertFillCase(int Rows);
// A header click against std::sort of the same rows.
void RegisterSortCases(int Rows);
// A full Paint, a click on the last row, Ctrl+End and PageDown.
void RegisterInputCases(int Rows);
// Removing selected rows, after a sort and without one.
void RegisterRemovalCases(int Rows);

}  // namespace bench
