/*
 * Passes the grid's cell drawing, selection and editing hooks on to optional event handlers,
 * running the base method first in all but drawing.
 */
#include "platform/Grids.h"

namespace platform {

void TCustomDrawGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
    if (OnDrawCell) OnDrawCell(this, ACol, ARow, ARect, AState);
}

bool TCustomDrawGrid::SelectCell(int ACol, int ARow) {
    bool canSelect = TCustomGrid::SelectCell(ACol, ARow);
    // The handler may free the grid; the answer is a local, so returning it reads no member.
    if (OnSelectCell) OnSelectCell(this, ACol, ARow, canSelect);
    return canSelect;
}

std::string TCustomDrawGrid::GetEditMask(int ACol, int ARow) {
    std::string mask = TCustomGrid::GetEditMask(ACol, ARow);
    if (OnGetEditMask) OnGetEditMask(this, ACol, ARow, mask);
    return mask;
}

std::string TCustomDrawGrid::GetEditText(int ACol, int ARow) {
    std::string text = TCustomGrid::GetEditText(ACol, ARow);
    if (OnGetEditText) OnGetEditText(this, ACol, ARow, text);
    return text;
}

void TCustomDrawGrid::SetEditText(int ACol, int ARow, const std::string& Value) {
    TCustomGrid::SetEditText(ACol, ARow, Value);
    // HideEditor reports the text again on closing, so a handler can get the same value twice.
    if (OnSetEditText) OnSetEditText(this, ACol, ARow, Value);
}

}  // namespace platform
