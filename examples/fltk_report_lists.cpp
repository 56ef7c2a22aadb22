// Two report lists in the window of an ordinary FLTK program: a filter input
// above them, an export button beside it, and rows dragged between the lists.
// The program runs FLTK's own loop; the lists are widgets like any other.
//
//   fltk_report_lists [--seed N] [--rows-left N] [--rows-right N]
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/fl_ask.H>

#include <array>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

#include "base/Orvex_base.h"
#include "platform/FlReportListView.h"
#include "platform/Random.h"
#include "replist/PaintSuspension.h"

namespace {

constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 400;
constexpr int kMargin = 10;
constexpr int kBarHeight = 25;
constexpr int kFilterLeft = 60;
constexpr int kButtonWidth = 130;
constexpr int kListsTop = kMargin + kBarHeight + kMargin;
constexpr int kPasswordLength = 8;
// Pointer travel with the button held before a row drag begins.
constexpr int kDragThreshold = 20;

constexpr std::array<const char*, 6> kFirstNames = {"Claire", "John", "Patty", "Woody", "Jim", "Barbara"};
constexpr std::array<const char*, 5> kLastNames = {"Smith", "Mailer", "Henderson", "Illiadus", "Mayer"};

struct TOptions {
    bool Seeded = false;
    int Seed = 0;
    int RowsLeft = 5;
    int RowsRight = 12;
};

bool ParseOptions(int argc, char** argv, TOptions& options) {
    for (int i = 1; i < argc; ++i) {
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        char* end = nullptr;
        const long number = std::strtol(value, &end, 10);
        if (end == value || *end != '\0' || number < 0) return false;
        if (std::strcmp(argv[i - 1], "--seed") == 0) {
            options.Seeded = true;
            options.Seed = static_cast<int>(number);
        } else if (std::strcmp(argv[i - 1], "--rows-left") == 0) {
            options.RowsLeft = static_cast<int>(number);
        } else if (std::strcmp(argv[i - 1], "--rows-right") == 0) {
            options.RowsRight = static_cast<int>(number);
        } else {
            return false;
        }
    }
    return true;
}

template <std::size_t N>
const char* DrawFrom(const std::array<const char*, N>& table) {
    return table[static_cast<std::size_t>(platform::Random(static_cast<int>(N)))];
}

using orvex::EOrvexRepListError;
using orvex::TExportFormat;
using orvex::TExportOptions;
using orvex::TReportListView;

void SetUpList(TReportListView& list, int rows, platform::TColor indicator) {
    list.SetPaintSuspended(true);
    list.SetNrOfColumns(2);
    list.SetNrOfRows(rows);
    list.SetDefaultRowHeight(20);
    list.SetOptions({platform::goFixedVertLine, platform::goFixedHorzLine, platform::goVertLine,
                     platform::goColSizing, platform::goRowSelect, platform::goThumbTracking});
    list.SetRowSelectMode(2);
    list.SetSortEnabled(true);
    list.SetAutoAdvance(false);
    list.SetColorBkgdNormal(platform::clWhite);
    list.SetColorBkgdShaded(15786192);
    list.SetColorSelectedRow(9747181);
    list.SetColorSelectedRowText(platform::clNavy);
    list.SetInterRowIndicatorColor(indicator);
    list.SetInterRowIndicatorWidth(3);
    list.SetColWidths(0, 150);
    list.SetColWidths(1, 147);
    list.SetColumnHeader(1, "Name");
    list.SetColumnHeader(2, "Password");
    for (int row = 1; row <= rows; ++row) {
        // The first name is drawn before the surname: a seed gives the same
        // names as in the drag-and-drop demo.
        const std::string firstName = DrawFrom(kFirstNames);
        const std::string lastName = DrawFrom(kLastNames);
        list.SetCellText(1, row, firstName + " " + lastName);
        list.SetCellText(2, row, orvex::RandomPassword(kPasswordLength));
    }
    list.SetPaintSuspended(false);
}

// Drag and drop between the lists, as in the drag-and-drop demo: a drag
// starts once the pointer moved far enough with the button held below the
// header, the other list shows where the rows would land, and the selected
// rows move there.
void StartRowDrag(TReportListView& list, platform::TShiftState shift, int y) {
    if (shift.Contains(platform::ssLeft) && y > list.DefaultRowHeight() && list.NrOfRows() > 0) {
        list.BeginDrag(false, kDragThreshold);
    }
}

void ShowLandingPlace(TReportListView& target, platform::TObject* source, int x, int y, bool& accept) {
    accept = dynamic_cast<TReportListView*>(source) != nullptr && source != &target;
    if (!accept) return;
    target.SetInterRowIndicator(target.MouseCoord(x, y - target.DefaultRowHeight() / 2).Y + 1);
}

void MoveSelectedRows(TReportListView& target, platform::TObject* sourceObject) {
    auto* source = dynamic_cast<TReportListView*>(sourceObject);
    if (source == nullptr || source == &target) return;
    orvex::TPaintSuspension sourceHold(*source);
    orvex::TPaintSuspension targetHold(target);
    int insertAt = target.InterRowIndicator();
    if (insertAt < 1) insertAt = target.NrOfRows() + 1;
    // Bottom up, so the rows not yet visited keep their numbers.
    for (int row = source->NrOfRows(); row >= 1; --row) {
        if (!source->RowSelected(row)) continue;
        insertAt = target.InsertRow(insertAt);
        target.SetCellText(1, insertAt, source->GetCellText(1, row));
        target.SetCellText(2, insertAt, source->GetCellText(2, row));
        source->SetInterRowIndicator(0);
        target.SetInterRowIndicator(0);
        source->RemoveRow(row);
    }
    sourceHold.Restore();
    targetHold.Restore();
}

void ConnectDragAndDrop(TReportListView& list) {
    list.OnMouseMove = [&list](platform::TObject*, platform::TShiftState shift, int, int y) {
        StartRowDrag(list, shift, y);
    };
    list.OnDragOver = [&list](platform::TObject*, platform::TObject* source, int x, int y, platform::TDragState,
                              bool& accept) { ShowLandingPlace(list, source, x, y, accept); };
    list.OnDragDrop = [&list](platform::TObject*, platform::TObject* source, int, int) {
        MoveSelectedRows(list, source);
    };
}

// An empty input shows every row again rather than leaving a filter that
// lets everything through.
void ApplyFilter(TReportListView& list, const std::string& text) {
    if (text.empty()) {
        list.ClearFilter();
    } else {
        list.SetFilter(text);
    }
}

// A file that cannot be written is the user's to hear about, not a reason to
// end the program.
void ExportCsv(TReportListView& list, const std::string& fileName) {
    TExportOptions options;
    options.Format = TExportFormat::Csv;
    try {
        list.ExportToFile(fileName, options);
    } catch (const EOrvexRepListError& error) {
        fl_alert("%s", error.what());
    }
}

struct TWidgets {
    platform::TFlReportListView* Left = nullptr;
    platform::TFlReportListView* Right = nullptr;
};

void FilterChanged(Fl_Widget* widget, void* data) {
    const auto* widgets = static_cast<TWidgets*>(data);
    const std::string text = static_cast<Fl_Input*>(widget)->value();
    ApplyFilter(widgets->Left->List(), text);
    ApplyFilter(widgets->Right->List(), text);
}

void ExportPressed(Fl_Widget*, void* data) {
    const auto* widgets = static_cast<TWidgets*>(data);
    Fl_Native_File_Chooser chooser;
    chooser.title("Export the left list");
    chooser.type(Fl_Native_File_Chooser::BROWSE_SAVE_FILE);
    chooser.filter("CSV files\t*.csv");
    chooser.options(Fl_Native_File_Chooser::SAVEAS_CONFIRM | Fl_Native_File_Chooser::USE_FILTER_EXT);
    if (chooser.show() != 0) return;
    ExportCsv(widgets->Left->List(), chooser.filename());
}

int Run(const TOptions& options, char* programName) {
    if (options.Seeded) {
        platform::SetRandSeed(options.Seed);
    } else {
        platform::Randomize();
    }
    Fl_Double_Window window(kWindowWidth, kWindowHeight, "Report lists in an FLTK window");
    Fl_Input filter(kFilterLeft, kMargin, kWindowWidth - kFilterLeft - kButtonWidth - 2 * kMargin, kBarHeight,
                    "Filter:");
    // The lists share the width: their group is what grows with the window.
    const int listWidth = (kWindowWidth - 3 * kMargin) / 2;
    const int listHeight = kWindowHeight - kListsTop - kMargin;
    Fl_Group lists(kMargin, kListsTop, kWindowWidth - 2 * kMargin, listHeight);
    platform::TFlReportListView left(kMargin, kListsTop, listWidth, listHeight);
    platform::TFlReportListView right(2 * kMargin + listWidth, kListsTop, listWidth, listHeight);
    lists.end();
    // Made after the lists, so Tab leads from the filter into the lists.
    Fl_Button exportButton(kWindowWidth - kMargin - kButtonWidth, kMargin, kButtonWidth, kBarHeight,
                           "Export CSV...");
    window.end();
    window.resizable(lists);

    SetUpList(left.List(), options.RowsLeft, platform::clBlue);
    SetUpList(right.List(), options.RowsRight, platform::clRed);
    ConnectDragAndDrop(left.List());
    ConnectDragAndDrop(right.List());

    TWidgets widgets{&left, &right};
    filter.when(FL_WHEN_CHANGED);
    filter.callback(FilterChanged, &widgets);
    exportButton.callback(ExportPressed, &widgets);

    char* fltkArgs[] = {programName, nullptr};
    window.show(1, fltkArgs);
    filter.take_focus();
    return Fl::run();
}

}  // namespace

int main(int argc, char** argv) {
    TOptions options;
    if (!ParseOptions(argc, argv, options)) {
        std::cerr << "usage: fltk_report_lists [--seed N] [--rows-left N] [--rows-right N]\n";
        return 2;
    }
    try {
        return Run(options, argv[0]);
    } catch (const std::exception& error) {
        std::cerr << "fltk_report_lists: " << error.what() << '\n';
        return 1;
    }
}
