// A report list view with a few rows on a form: shown in a window, or, with
// --png FILE, drawn on the headless screen and saved as a PNG picture.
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

class TExampleForm : public platform::TForm {
public:
    explicit TExampleForm(platform::TComponent* owner) : platform::TForm(owner) {
        SetCaption("Report list view");
        SetBounds(120, 100, 340, 160);
        m_list = new orvex::TReportListView(this);
        m_list->SetParent(this);
        m_list->SetBounds(10, 10, 320, 140);
        m_list->SetPaintSuspended(true);
        m_list->SetNrOfColumns(3);
        m_list->SetNrOfRows(4);
        const char* const headers[] = {"Name", "City", "Age"};
        const char* const rows[][3] = {
            {"Ada", "London", "36"}, {"Bert", "Leeds", "52"}, {"Carla", "York", "29"}, {"Dirk", "Bath", "41"}};
        for (int col = 1; col <= 3; ++col) m_list->ReportData()->SetColumnName(col, headers[col - 1]);
        for (int row = 1; row <= 4; ++row) {
            for (int col = 1; col <= 3; ++col) m_list->SetCellText(col, row, rows[row - 1][col - 1]);
        }
        m_list->SetPaintSuspended(false);
    }
    orvex::TReportListView* List() const { return m_list; }

private:
    orvex::TReportListView* m_list = nullptr;
};

int Run(int argc, char** argv) {
    const bool headless = argc == 3 && std::strcmp(argv[1], "--png") == 0;
    if (!headless && argc != 1) {
        std::cerr << "usage: report_list_example [--png FILE]\n";
        return 2;
    }
    if (headless) {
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
    if (headless) {
        form->Show();
        form->List()->SaveToPNG(argv[2]);
    } else {
        platform::Application.Run();
    }
    platform::Application.Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "report_list_example: " << error.what() << '\n';
        return 1;
    }
}
