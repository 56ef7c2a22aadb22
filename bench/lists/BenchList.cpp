/*
 * Builds the benchmark lists and feeds them input on one shared form. The first list made sets up
 * the backend, the fixed font and the form, and later lists reuse them. One filled list is kept at
 * a time, recognised by its row count alone, while clicks become presses at cell middles taken
 * from the list's own rectangles.
 */
#include "BenchList.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "ListTexts.h"
#include "platform/FontEngine.h"

namespace bench {

namespace {

constexpr int kColumnWidth = 300;

platform::TForm* g_form = nullptr;
std::unique_ptr<TBenchList> g_filled;

platform::TForm& BenchForm() {
    if (g_form == nullptr) {
        platform::SetBackend(std::make_unique<platform::THeadlessBackend>());
        platform::SetFontEngine(std::make_unique<platform::TFixedFontEngine>(6, 10));
        platform::Application.CreateForm(g_form);
        g_form->SetBounds(0, 0, kListWidth + 40, kListHeight + 40);
        g_form->Show();
    }
    return *g_form;
}

void Press(TBenchList& List, const platform::TRect& Cell) {
    platform::Headless().AdvanceClock(platform::DoubleClickTime + 1);
    platform::Headless().Click(&List, (Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2);
}

}  // namespace

std::unique_ptr<TBenchList> NewList() {
    platform::TForm& form = BenchForm();
    auto list = std::make_unique<TBenchList>(nullptr);
    list->SetParent(&form);
    list->SetBounds(0, 0, kListWidth, kListHeight);
    list->SetNrOfColumns(2);
    list->SetColumnWidth(1, kColumnWidth);
    list->SetColumnWidth(2, kColumnWidth);
    list->SetColumnHeader(1, "Name");
    list->SetColumnHeader(2, "Password");
    list->SetRowSelectMode(orvex::TReportListView::kRowSelectSingle);
    list->SetNrOfRows(0);
    list->SetFocus();
    return list;
}

void FillThroughNrOfRows(TBenchList& List, int Rows) {
    List.SetPaintSuspended(true);
    List.SetNrOfRows(Rows);
    for (int row = 1; row <= Rows; ++row) {
        List.SetCellText(1, row, NameOf(row));
        List.SetCellText(2, row, PasswordOf(row));
    }
    List.SetPaintSuspended(false);
}

void FillThroughInsertRow(TBenchList& List, int Rows) {
    List.SetPaintSuspended(true);
    for (int row = 1; row <= Rows; ++row) {
        // InsertRow hands back the row it added, and the cells are written to that row rather than
        // to the loop counter.
        const int added = List.InsertRow(List.NrOfRows() + 1);
        List.SetCellText(1, added, NameOf(row));
        List.SetCellText(2, added, PasswordOf(row));
    }
    List.SetPaintSuspended(false);
}

TBenchList& FilledList(int Rows) {
    // Only the row count is compared, so a kept list comes back with whatever order, selection or
    // filter the last case left in it.
    if (g_filled && g_filled->NrOfRows() == Rows) return *g_filled;
    // The old list goes before the new texts and list are made, so two filled lists never add up
    // in memory.
    g_filled.reset();
    PrepareTexts(Rows);
    g_filled = NewList();
    FillThroughNrOfRows(*g_filled, Rows);
    return *g_filled;
}

void DiscardFilledList() { g_filled.reset(); }

void ReleaseScreen() {
    g_filled.reset();
    platform::Application.Shutdown();
    g_form = nullptr;
}

void ClickCell(TBenchList& List, int DataCol, int DataRow) {
    // Data columns count from 1 and grid columns from 0, so data column 2 is grid column 1.
    Press(List, List.CellRect(DataCol - 1, List.GridRowOf(DataRow)));
}

// The header pressed is the last fixed row: with one fixed row, grid row 0.
void ClickHeader(TBenchList& List, int DataCol) { Press(List, List.CellRect(DataCol - 1, List.FixedRows() - 1)); }

void PressKey(std::uint16_t Key, platform::TShiftState Shift) { platform::Headless().PressKey(Key, Shift); }

void ShuffleRowOrder(orvex::TStringArray& Table, std::mt19937& Random) {
    std::vector<int> order(static_cast<std::size_t>(Table.NrOfRows()));
    std::iota(order.begin(), order.end(), 1);
    std::shuffle(order.begin(), order.end(), Random);
    // Only the row map changes and no text moves: an order of 3, 1, 2 makes logical row 1 show
    // physical row 3.
    for (int row = 1; row <= Table.NrOfRows(); ++row) Table.SetPhysicalRow(row, order[static_cast<std::size_t>(row - 1)]);
}

int CurrentRow(const TBenchList& List) { return List.DataRowOf(List.Selection().Top); }

}  // namespace bench
