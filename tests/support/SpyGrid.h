// A grid that logs the calls of its overridable hooks, and the fixture that
// makes such grids on the headless screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "HeadlessFixture.h"
#include "platform/Grids.h"

namespace platform::testing {

// Logs what the grid base calls, as short lines ("draw 1,2", "select 3,4",
// "get 1,1", "set 1,1 abc", "topleft", "dblclick", "press 1,1"), and lets tests
// reach the protected input handlers.
class TSpyGrid : public TDrawGrid {
public:
    explicit TSpyGrid(TComponent* owner) : TDrawGrid(owner) {}

    std::vector<std::string> Log;
    // Answer of SelectCell.
    bool AllowSelect = true;
    // Text GetEditText hands to the editor.
    std::string CellText = "xy";
    // Pen width the canvas had when the first cell was drawn.
    int PenWidthAtFirstCell = -1;

    // Lines of the log that start with the prefix, and their number.
    int Count(const std::string& prefix) const;
    std::vector<std::string> Lines(const std::string& prefix) const;

    void PaintNow() { Paint(); }
    void PressKey(std::uint16_t key, TShiftState shift = {}) { KeyDown(key, shift); }
    void TypeChar(char& key) { KeyPress(key); }
    bool WheelDown() { return DoMouseWheelDown({}, Point(0, 0)); }
    bool WheelUp() { return DoMouseWheelUp({}, Point(0, 0)); }

protected:
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
    bool SelectCell(int ACol, int ARow) override;
    std::string GetEditText(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const std::string& Value) override;
    void TopLeftChanged() override;
    void DblClick() override;
    // Logs "press C,R" (current cell after the base's handling), or "press
    // double C,R" for the second press of a double-click, after the base ran.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // Logs "keypress K" with the key as the base's KeyPress left it ("#13",
    // "#0" for control characters).
    void KeyPress(char& Key) override;
};

class GridTest : public HeadlessTest {
protected:
    // A grid alone (its own off-screen window), width x height, without a
    // border, so its client area starts at its top-left corner, and without
    // scroll bars unless asked for (they take room from the client area).
    TSpyGrid* NewGrid(int width = 200, int height = 100, TScrollStyle bars = ssNone);
    // A grid on a shown form at client position (0, 0), focused; no border.
    TSpyGrid* GridOnForm(int width = 200, int height = 100, TScrollStyle bars = ssNone);
};

// "col,row".
std::string CoordText(int col, int row);

}  // namespace platform::testing
