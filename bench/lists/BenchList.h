// The list every case here works on: a 640 x 440 report list view of two
// columns, "Name" and "Password", on a shown form of the headless screen with
// the fixed test font, in RowSelectMode 1, with the focus. Input reaches it as
// the user's does: presses and keys injected into the headless screen.
#pragma once

#include <cstdint>
#include <memory>
#include <random>

#include "platform/Forms.h"
#include "platform/HeadlessBackend.h"
#include "replist/Orvex_replist.h"

namespace bench {

constexpr int kListWidth = 640;
constexpr int kListHeight = 440;

class TBenchList : public orvex::TReportListView {
public:
    using orvex::TReportListView::TReportListView;
    void PaintNow() { Paint(); }
};

// An empty list on the form. Lists are made without an owner, so that one can
// go while the form stays.
std::unique_ptr<TBenchList> NewList();

// The two ways of filling rows 1..Rows with the texts of ListTexts.h, painting
// suspended and resumed at the end: setting the row count and then the cells,
// or appending each row with InsertRow before setting its cells.
void FillThroughNrOfRows(TBenchList& List, int Rows);
void FillThroughInsertRow(TBenchList& List, int Rows);

// A list filled through NrOfRows, made once per size and kept for the cases
// that only read it or change its order and selection. A case that removes
// rows discards it.
TBenchList& FilledList(int Rows);
void DiscardFilledList();
// The form and every list go before the program ends.
void ReleaseScreen();

// Input, as the user gives it. A press goes to the middle of a cell; the clock
// moves on first, so two presses never make a double click.
void ClickCell(TBenchList& List, int DataCol, int DataRow);
void ClickHeader(TBenchList& List, int DataCol);
void PressKey(std::uint16_t Key, platform::TShiftState Shift = {});

// Puts the logical rows in a random order, as a sort's starting point.
void ShuffleRowOrder(orvex::TStringArray& Table, std::mt19937& Random);

// The data row of the grid's current cell.
int CurrentRow(const TBenchList& List);

}  // namespace bench
