// A report list view with a few rows on a form: shown in a window, or, with
// --png FILE, drawn on the headless screen and saved as a PNG picture. With
// --filter TEXT the list shows only the rows that contain TEXT.
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "platform/Forms.h"
#include "platform/HeadlessBackend.h"
#include "replist/Orvex_replist.h"
#ifdef ORVEX_EXAMPLE_HAS_WINDOW
#include "platform/FltkBackend.h"
#endif

namespace {

// Builds its whole content in the constructor, so the form is complete as soon as it exists. The
// list gets the form both as owner and as parent, and m_list is just a plain pointer for reaching
// it.
class TExampleForm : public platform::TForm {
public:
    explicit TExampleForm(platform::TComponent* owner) : platform::TForm(owner) {
        SetCaption("Report list view");
        SetBounds(120, 100, 340, 190);
        m_list = new orvex::TReportListView(this);
        m_list->SetParent(this);
        m_list->SetBounds(10, 10, 320, 170);
        // Painting stays suspended while the grid is sized and filled, and must be switched back
        // on after the last cell.
        m_list->SetPaintSuspended(true);
        // The column and row counts must match the two tables and the loop limits below.
        m_list->SetNrOfColumns(3);
        m_list->SetNrOfRows(7);
        const char* const headers[] = {"Name", "City", "Age"};
        const char* const rows[][3] = {
            {"Ada", "London", "36"}, {"Bert", "Leeds", "52"},   {"Carla", "York", "29"}, {"Dirk", "Bath", "41"},
            {"Émile", "Lyon", "47"}, {"Frida", "Malmö", "33"}, {"Greta", "Bern", "58"}};
        for (int col = 1; col <= 3; ++col) m_list->ReportData()->SetColumnName(col, headers[col - 1]);
        // The list counts columns and rows from 1, the arrays from 0: column 2 of row 5 takes
        // rows[4][1], "Lyon".
        for (int row = 1; row <= 7; ++row) {
            for (int col = 1; col <= 3; ++col) m_list->SetCellText(col, row, rows[row - 1][col - 1]);
        }
        m_list->SetPaintSuspended(false);
    }
    orvex::TReportListView* List() const { return m_list; }

private:
    orvex::TReportListView* m_list = nullptr;
};

int Run(int argc, char** argv) {
    const char* png = nullptr;
    const char* filter = nullptr;
    // Options come in pairs, hence the step of 2. A trailing "--png" without a value fails the i +
    // 1 < argc test and ends in the usage message; a repeated option keeps its last value.
    for (int i = 1; i < argc; i += 2) {
        if (i + 1 < argc && std::strcmp(argv[i], "--png") == 0) {
            png = argv[i + 1];
        } else if (i + 1 < argc && std::strcmp(argv[i], "--filter") == 0) {
            filter = argv[i + 1];
        } else {
            std::cerr << "usage: report_list_example [--png FILE] [--filter TEXT]\n";
            return 2;
        }
    }
    const bool headless = png != nullptr;
    if (headless) {
        // The backend is chosen before the application is initialized and the form created.
        platform::SetBackend(std::make_unique<platform::THeadlessBackend>());
    } else {
#ifdef ORVEX_EXAMPLE_HAS_WINDOW
        platform::UseFltkBackend();
#else
        std::cerr << "built without the window backend: use --png FILE\n";
        return 2;
#endif
    }
    platform::Application.Initialize();
    TExampleForm* form = nullptr;
    platform::Application.CreateForm(form);
    // Set before either branch, so the picture and the window show the same filtered rows.
    if (filter != nullptr) form->List()->SetFilter(filter);
    if (headless) {
        form->Show();
        form->List()->SaveToPNG(png);
    } else {
        platform::Application.Run();
    }
    platform::Application.Shutdown();
    return 0;
}

}  // namespace

// Exit codes: 0 for success, 1 for an exception, 2 for bad arguments or a missing window backend.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "report_list_example: " << error.what() << '\n';
        return 1;
    }
}
