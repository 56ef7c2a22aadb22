// The demo's main form: two report list views side by side whose rows the user
// drags from one to the other, an explanatory label and an Exit button.
//
// The form builds itself from its form description (Form1Description.cpp) in
// its constructor: the loader creates the components and applies every stored
// property in order, then binds the event properties to the handlers below by
// name. Both lists share the same three drag handlers, which always work on the
// list passed as Sender.
//
// A drag, step by step:
//   press on a row        the list's own mouse handling selects rows
//   move, button held     RLMouseMove starts a platform drag (20 px threshold)
//   over the other list   RLDragOver moves that list's inter-row indicator
//   release there         RLDragDrop moves the selected rows to the indicator
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "platform/Buttons.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "replist/Orvex_replist.h"

namespace demo {

// The form description of TForm1, in the loader's text syntax.
extern const std::string_view kForm1Description;

// Name tables the lists are filled from.
inline constexpr std::array<const char*, 6> FirstNames = {"Claire", "John", "Patty", "Woody", "Jim", "Barbara"};
inline constexpr std::array<const char*, 5> LastNames = {"Smith", "Mailer", "Henderson", "Illiadus", "Mayer"};

// Length of the passwords FormShow writes.
inline constexpr int kPasswordLength = 8;
// Pointer travel, in pixels with the button held, before a row drag begins.
inline constexpr int kDragThreshold = 20;

class TForm1 : public platform::TForm {
public:
    explicit TForm1(platform::TComponent* AOwner);

    std::string ClassName() const override { return "TForm1"; }

    // Components, found by name once the description is loaded.
    orvex::TReportListView* RLLeft = nullptr;
    orvex::TReportListView* RLRight = nullptr;
    platform::TLabel* Label1 = nullptr;
    platform::TBitBtn* BButExit = nullptr;

    // Seeds the pseudo-random generator before FormShow fills the lists: from
    // the clock, unless a test installs a fixed seed.
    std::function<void()> SeedRandomGenerator;

    // Handlers named in the form description.
    void FormShow(platform::TObject* Sender);
    void BButExitClick(platform::TObject* Sender);
    void RLMouseMove(platform::TObject* Sender, platform::TShiftState Shift, int X, int Y);
    void RLDragOver(platform::TObject* Sender, platform::TObject* Source, int X, int Y,
                    platform::TDragState State, bool& Accept);
    void RLDragDrop(platform::TObject* Sender, platform::TObject* Source, int X, int Y);

private:
    void FillList(orvex::TReportListView& list);
};

}  // namespace demo
