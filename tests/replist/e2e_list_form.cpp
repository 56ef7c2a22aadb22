// A form with one report list view in a real window, for the end-to-end test,
// drawn with the fixed test font (every character a 6 x 10 box) so that the
// test can count text pixels. At start it prints where the cells it needs are,
// in the window's client coordinates:
//   header L T R B | rowN L T R B (column 1, rows 1, 2 and 4) | border X
// and then every change the test looks for:
//   order TEXT,TEXT,... (column 1 after each release) | colwidth 1 W
//   | selected R,R,... | cursor on | cursor off | rows N | clipboard TEXT | closed
// F5 and F6 set and reset the screen cursor to the hourglass; F7 grows the list
// to many rows so that a header click sorts for a while; F8 reads the clipboard
// (tabs and line ends shown as \t and \n). Escape closes the form.
#include <chrono>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "platform/Clipboard.h"
#include "platform/FltkBackend.h"
#include "platform/FontEngine.h"
#include "platform/Forms.h"
#include "replist/Orvex_replist.h"

namespace {

using namespace platform;
using orvex::TReportListView;

constexpr const char* FormCaption = "Orvex list test";
constexpr int BigRowCount = 20000;

void Log(const std::string& line) { std::cout << line << std::endl; }

std::string RectText(const TRect& r) {
    return std::to_string(r.Left) + " " + std::to_string(r.Top) + " " + std::to_string(r.Right) + " " +
           std::to_string(r.Bottom);
}

class TListForm : public TForm {
public:
    explicit TListForm(TComponent* owner) : TForm(owner) {
        SetCaption(FormCaption);
        SetBorderStyle(bsDialog);
        SetBounds(100, 80, 320, 220);
        m_list = new TReportListView(this);
        m_list->SetParent(this);
        m_list->SetBounds(10, 10, 300, 200);
        m_list->SetNrOfColumns(3);
        m_list->SetNrOfRows(6);
        const char* names[] = {"Name", "Size", "Kind"};
        for (int col = 1; col <= 3; ++col) m_list->SetColumnHeader(col, names[col - 1]);
        const char* texts[] = {"ccc", "a", "eeeee", "bb", "dddd", "ffffff"};
        for (int row = 1; row <= 6; ++row) {
            m_list->SetCellText(1, row, texts[row - 1]);
            m_list->SetCellText(2, row, std::to_string(row));
        }
        m_list->SetRowSelectMode(2);
        m_list->OnSelectedChange = [this](TObject*) {
            std::string rows;
            for (int row = 1; row <= m_list->NrOfRows(); ++row) {
                if (!m_list->RowSelected(row)) continue;
                if (!rows.empty()) rows += ",";
                rows += std::to_string(row);
            }
            Log("selected " + rows);
        };
        m_list->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) {
            if (m_list->NrOfRows() > 6) {
                Log("sorted " + std::to_string(m_list->ReportData()->SortColumn()));
                return;
            }
            std::string order;
            for (int row = 1; row <= m_list->NrOfRows(); ++row) {
                if (row > 1) order += ",";
                order += m_list->GetCellText(1, row);
            }
            Log("order " + order);
            if (m_list->ColumnWidth(1) != m_list->DefaultColWidth()) {
                Log("colwidth 1 " + std::to_string(m_list->ColumnWidth(1)));
            }
        };
        m_list->OnMouseDown = [](TObject*, TMouseButton, TShiftState shift, int x, int y) {
            Log("down " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(shift.Value()));
        };
        m_list->OnKeyDown = [this](TObject*, std::uint16_t& key, TShiftState) { KeyAction(key); };
    }

    TReportListView* List() const { return m_list; }

    // Cell positions in the form's client coordinates, which are the window's.
    void PrintGeometry() {
        const TPoint origin = ScreenToClient(m_list->ClientOrigin());
        auto place = [&](TRect r) {
            r.Left += origin.X;
            r.Right += origin.X;
            r.Top += origin.Y;
            r.Bottom += origin.Y;
            return RectText(r);
        };
        const int fixed = m_list->FixedRows();
        Log("header " + place(m_list->CellRect(0, fixed - 1)));
        for (int row : {1, 2, 4}) Log("row" + std::to_string(row) + " " + place(m_list->CellRect(0, row + fixed - 1)));
        Log("border " + std::to_string(origin.X + m_list->CellRect(0, 0).Right));
    }

private:
    void KeyAction(std::uint16_t key) {
        switch (key) {
            case VK_F5:
                Screen.SetCursor(crHourGlass);
                Log("cursor on");
                break;
            case VK_F6:
                Screen.SetCursor(crDefault);
                Log("cursor off");
                break;
            case VK_F7: {
                m_list->SetPaintSuspended(true);
                m_list->SetNrOfRows(BigRowCount);
                orvex::TStringArray& table = *m_list->ReportData()->Table();
                unsigned state = 12345;
                for (int row = 1; row <= BigRowCount; ++row) {
                    std::string text(8, 'a');
                    for (char& ch : text) {
                        state = state * 1103515245u + 12345u;
                        ch = static_cast<char>('a' + (state >> 16) % 26);
                    }
                    table.SetCell(1, row, text);
                }
                // A key handler of the list's own makes the sort call it for both
                // cells of every comparison; a microsecond per call keeps the sort
                // busy for a second or two, long enough to see its cursor however
                // fast the machine or the plain sort is.
                m_list->OnBeforeSortExchange = [](TObject*, const std::string&, std::string&) {
                    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(1);
                    while (std::chrono::steady_clock::now() < until) {
                    }
                };
                m_list->SetPaintSuspended(false);
                Log("rows " + std::to_string(m_list->NrOfRows()));
                break;
            }
            case VK_F8: {
                std::string shown;
                for (const char c : Clipboard().AsText()) {
                    if (c == '\t') shown += "\\t";
                    else if (c == '\n') shown += "\\n";
                    else shown += c;
                }
                Log("clipboard " + shown);
                break;
            }
            case VK_ESCAPE:
                Close();
                break;
            default:
                break;
        }
    }

    TReportListView* m_list = nullptr;
};

}  // namespace

int main() {
    try {
        UseFltkBackend();
        SetFontEngine(std::make_unique<TFixedFontEngine>(6, 10));
        TListForm* form = nullptr;
        Application.Initialize();
        Application.CreateForm(form);
        form->Show();
        form->List()->SetFocus();
        form->PrintGeometry();
        Application.Run();
        Log("closed");
        Application.Shutdown();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "e2e_list_form: " << e.what() << '\n';
        return 1;
    }
}
