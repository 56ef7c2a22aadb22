// A form with one draw grid in a real window, for the end-to-end test: the
// grid sits at client (10, 10), 300 x 200 pixels, 6 columns of 64 and 20 rows
// of 24 pixels, with column sizing, editing and both scroll bars. Every
// change the test looks for is printed as a line:
//   current C,R | colwidth I W | edit C,R TEXT (when the editor closes)
//   | topleft L,T | closed
// Escape on the grid (editor closed) closes the form.
#include <exception>
#include <iostream>
#include <string>

#include "platform/FltkBackend.h"
#include "platform/Forms.h"
#include "platform/Grids.h"

namespace {

using namespace platform;

constexpr const char* FormCaption = "Orvex grid test";

void Log(const std::string& line) { std::cout << line << std::endl; }

std::string Coord(int col, int row) { return std::to_string(col) + "," + std::to_string(row); }

class TLoggingGrid : public TDrawGrid {
public:
    explicit TLoggingGrid(TComponent* owner) : TDrawGrid(owner) {}

protected:
    void SetEditText(int ACol, int ARow, const std::string& Value) override {
        m_lastEdit = Value;
        TDrawGrid::SetEditText(ACol, ARow, Value);
    }
    void KeyPress(char& Key) override {
        const bool wasEditing = EditorMode();
        TDrawGrid::KeyPress(Key);
        if (wasEditing && !EditorMode()) Log("edit " + Coord(Col(), Row()) + " " + m_lastEdit);
    }
    void TopLeftChanged() override {
        TDrawGrid::TopLeftChanged();
        Log("topleft " + Coord(LeftCol(), TopRow()));
    }

private:
    std::string m_lastEdit;
};

class TGridForm : public TForm {
public:
    explicit TGridForm(TComponent* owner) : TForm(owner) {
        SetCaption(FormCaption);
        SetBorderStyle(bsDialog);
        SetBounds(100, 80, 320, 220);
        auto* grid = new TLoggingGrid(this);
        grid->SetParent(this);
        grid->SetBounds(10, 10, 300, 200);
        grid->SetColCount(6);
        grid->SetRowCount(20);
        grid->SetOptions(grid->Options() + TGridOptions{goColSizing, goEditing});
        grid->OnClick = [grid](TObject*) { Log("current " + Coord(grid->Col(), grid->Row())); };
        grid->OnMouseUp = [grid](TObject*, TMouseButton, TShiftState, int, int) {
            for (int i = 0; i < grid->ColCount(); ++i) {
                if (grid->ColWidths(i) != grid->DefaultColWidth()) {
                    Log("colwidth " + std::to_string(i) + " " + std::to_string(grid->ColWidths(i)));
                }
            }
        };
        grid->OnKeyDown = [this, grid](TObject*, std::uint16_t& key, TShiftState) {
            if (key == VK_ESCAPE && !grid->EditorMode()) Close();
        };
        m_grid = grid;
    }
    TWinControl* Grid() const { return m_grid; }

private:
    TWinControl* m_grid = nullptr;
};

}  // namespace

int main() {
    try {
        UseFltkBackend();
        TGridForm* form = nullptr;
        Application.Initialize();
        Application.CreateForm(form);
        form->Grid()->SetFocus();
        Application.Run();
        Log("closed");
        Application.Shutdown();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "e2e_grid_form: " << e.what() << '\n';
        return 1;
    }
}
