/*
 * Records grid hook calls in one shared log, in the order they happen, while still passing them on
 * to the base grid in most cases. Tests drive the grid through its public wrappers and then query
 * the log by prefix. Both grid factories empty the log last, so it starts with the test's own
 * actions.
 */
#include "SpyGrid.h"

#include "platform/Forms.h"

namespace platform::testing {

std::string CoordText(int col, int row) { return std::to_string(col) + "," + std::to_string(row); }

int TSpyGrid::Count(const std::string& prefix) const { return static_cast<int>(Lines(prefix).size()); }

std::vector<std::string> TSpyGrid::Lines(const std::string& prefix) const {
    std::vector<std::string> lines;
    for (const std::string& line : Log) {
        // Matches only at position 0. The prefix "press" therefore also finds "press double"
        // lines, and an empty prefix finds all.
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    }
    return lines;
}

void TSpyGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
    // The negative start value marks that no cell was drawn yet; later cells leave the first width
    // in place.
    if (PenWidthAtFirstCell < 0) PenWidthAtFirstCell = Canvas()->Pen()->Width();
    Log.push_back("draw " + CoordText(ACol, ARow));
    TDrawGrid::DrawCell(ACol, ARow, ARect, AState);
}

bool TSpyGrid::SelectCell(int ACol, int ARow) {
    Log.push_back("select " + CoordText(ACol, ARow));
    // The attempt is logged even when refused, and with AllowSelect false the base is not asked.
    return AllowSelect && TDrawGrid::SelectCell(ACol, ARow);
}

std::string TSpyGrid::GetEditText(int ACol, int ARow) {
    Log.push_back("get " + CoordText(ACol, ARow));
    // An assigned OnGetEditText answers instead of CellText.
    if (OnGetEditText) return TDrawGrid::GetEditText(ACol, ARow);
    return CellText;
}

void TSpyGrid::SetEditText(int ACol, int ARow, const std::string& Value) {
    Log.push_back("set " + CoordText(ACol, ARow) + " " + Value);
    TDrawGrid::SetEditText(ACol, ARow, Value);
}

void TSpyGrid::TopLeftChanged() {
    Log.push_back("topleft");
    TDrawGrid::TopLeftChanged();
}

void TSpyGrid::DblClick() {
    Log.push_back("dblclick");
    TDrawGrid::DblClick();
}

void TSpyGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The base runs first, so Col and Row below give the cell current after the press.
    TDrawGrid::MouseDown(Button, Shift, X, Y);
    Log.push_back(std::string(Shift.Contains(ssDouble) ? "press double " : "press ") + CoordText(Col(), Row()));
}

void TSpyGrid::KeyPress(char& Key) {
    TDrawGrid::KeyPress(Key);
    // Unsigned, so bytes from 128 up are not negative and do not pass for control characters
    // below.
    const auto code = static_cast<unsigned char>(Key);
    Log.push_back("keypress " + (code < ' ' ? "#" + std::to_string(code) : std::string(1, Key)));
}

TSpyGrid* GridTest::NewGrid(int width, int height, TScrollStyle bars) {
    // The fixture owns this grid and deletes it in TearDown.
    TSpyGrid* grid = Own<TSpyGrid>(nullptr);
    grid->SetBorderStyle(bsNone);
    grid->SetScrollBars(bars);
    grid->SetBounds(0, 0, width, height);
    grid->HandleNeeded();
    grid->Log.clear();
    return grid;
}

TSpyGrid* GridTest::GridOnForm(int width, int height, TScrollStyle bars) {
    TForm* form = NewForm(50, 40, width + 40, height + 40);
    // Owned by the form, so the test must not delete it.
    auto* grid = new TSpyGrid(form);
    grid->SetParent(form);
    grid->SetBorderStyle(bsNone);
    grid->SetScrollBars(bars);
    grid->SetBounds(0, 0, width, height);
    form->Show();
    grid->SetFocus();
    grid->Log.clear();
    return grid;
}

}  // namespace platform::testing
