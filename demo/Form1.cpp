// TForm1: loading the form, filling the lists when it is shown, the Exit button
// and the three handlers that drag rows from one list to the other.
#include "demo/Form1.h"

#include <string>

#include "base/Orvex_base.h"
#include "platform/FormDescription.h"
#include "platform/Random.h"
#include "replist/PaintSuspension.h"

namespace demo {

using orvex::TReportListView;
using platform::TObject;

namespace {

template <typename T>
T* FindTyped(platform::TComponent& owner, const char* name) {
    auto* component = dynamic_cast<T*>(owner.FindComponent(name));
    if (component == nullptr) {
        throw platform::Exception(std::string("Form1: the form description has no ") + name);
    }
    return component;
}

// One entry of a name table, drawn with the platform's generator.
template <std::size_t N>
const char* DrawFrom(const std::array<const char*, N>& table) {
    return table[static_cast<std::size_t>(platform::Random(static_cast<int>(N)))];
}

}  // namespace

TForm1::TForm1(platform::TComponent* AOwner) : platform::TForm(AOwner), SeedRandomGenerator(platform::Randomize) {
    orvex::RegisterReportListViewClasses();
    platform::THandlerTable handlers;
    handlers.RegisterHandler("FormShow", platform::TNotifyEvent{[this](TObject* s) { FormShow(s); }});
    handlers.RegisterHandler("BButExitClick", platform::TNotifyEvent{[this](TObject* s) { BButExitClick(s); }});
    handlers.RegisterHandler("RLMouseMove", platform::TMouseMoveEvent{[this](TObject* s, platform::TShiftState shift,
                                                                             int x, int y) { RLMouseMove(s, shift, x, y); }});
    handlers.RegisterHandler("RLDragOver",
                             platform::TDragOverEvent{[this](TObject* s, TObject* source, int x, int y,
                                                             platform::TDragState state, bool& accept) {
                                 RLDragOver(s, source, x, y, state, accept);
                             }});
    handlers.RegisterHandler("RLDragDrop", platform::TDragDropEvent{[this](TObject* s, TObject* source, int x, int y) {
                                 RLDragDrop(s, source, x, y);
                             }});
    platform::LoadFormDescription(*this, kForm1Description, handlers);

    RLLeft = FindTyped<TReportListView>(*this, "RLLeft");
    RLRight = FindTyped<TReportListView>(*this, "RLRight");
    Label1 = FindTyped<platform::TLabel>(*this, "Label1");
    BButExit = FindTyped<platform::TBitBtn>(*this, "BButExit");
}

void TForm1::FormShow(TObject*) {
    // The left list's blue line and the right list's red one are the label's
    // "blue or red indicator line".
    RLLeft->SetInterRowIndicatorColor(platform::clBlue);
    RLLeft->SetColumnHeader(1, "Name");
    RLLeft->SetColumnHeader(2, "Password");
    RLRight->SetColumnHeader(1, "Name");
    RLRight->SetColumnHeader(2, "Password");
    if (SeedRandomGenerator) SeedRandomGenerator();
    FillList(*RLLeft);
    FillList(*RLRight);
}

// Painting is not held here: every cell written repaints its list.
void TForm1::FillList(TReportListView& list) {
    for (int row = 1; row <= list.NrOfRows(); ++row) {
        // The first name is drawn before the surname; the order of the draws
        // decides which names a seed gives.
        const std::string firstName = DrawFrom(FirstNames);
        const std::string lastName = DrawFrom(LastNames);
        list.SetCellText(1, row, firstName + " " + lastName);
        list.SetCellText(2, row, orvex::RandomPassword(kPasswordLength));
    }
}

void TForm1::BButExitClick(TObject*) { Close(); }

void TForm1::RLMouseMove(TObject* Sender, platform::TShiftState Shift, int, int Y) {
    auto* list = dynamic_cast<TReportListView*>(Sender);
    if (list == nullptr) return;
    // Over the header row (Y up to DefaultRowHeight) a held button sorts or
    // sizes columns; it starts no drag.
    if (Shift.Contains(platform::ssLeft) && Y > list->DefaultRowHeight() && list->NrOfRows() > 0) {
        list->BeginDrag(false, kDragThreshold);
    }
}

void TForm1::RLDragOver(TObject* Sender, TObject* Source, int X, int Y, platform::TDragState, bool& Accept) {
    Accept = false;
    auto* target = dynamic_cast<TReportListView*>(Sender);
    auto* source = dynamic_cast<TReportListView*>(Source);
    if (target == nullptr || source == nullptr || source == target) return;
    // Half a row up, the cell under the point is the row above the nearest
    // row boundary; the rows would land above the data row of the grid row
    // after it (with a filter set, the next shown row). Beyond the rows the
    // grid row is -1 and the indicator 0.
    const int gridRow = target->MouseCoord(X, Y - target->DefaultRowHeight() / 2).Y;
    target->SetInterRowIndicator(gridRow < 0 ? 0 : target->DataRowOf(gridRow + 1));
    Accept = true;
}

void TForm1::RLDragDrop(TObject* Sender, TObject* Source, int, int) {
    auto* target = dynamic_cast<TReportListView*>(Sender);
    auto* source = dynamic_cast<TReportListView*>(Source);
    if (target == nullptr || source == nullptr || source == target) return;

    // Both lists paint once, when the move is done. Should a handler throw on
    // the way, each goes back to what it was without painting from the unwind.
    orvex::TPaintSuspension sourceHold(*source);
    orvex::TPaintSuspension targetHold(*target);
    int insertAt = target->InterRowIndicator();
    // No indicator (the pointer was beyond the last row or column): the rows
    // go to the end of the target, so none is removed without a place to go.
    if (insertAt < 1) insertAt = target->NrOfRows() + 1;

    // Bottom up, so the numbers of the rows not yet visited stay valid while
    // rows are removed; inserting each at the same place keeps their order.
    const int sourceRows = source->NrOfRows();
    for (int row = sourceRows; row >= 1; --row) {
        if (!source->RowSelected(row)) continue;
        insertAt = target->InsertRow(insertAt);
        target->SetCellText(1, insertAt, source->GetCellText(1, row));
        target->SetCellText(2, insertAt, source->GetCellText(2, row));
        source->SetInterRowIndicator(0);
        target->SetInterRowIndicator(0);
        source->RemoveRow(row);
    }

    sourceHold.Restore();
    targetHold.Restore();
}

}  // namespace demo
