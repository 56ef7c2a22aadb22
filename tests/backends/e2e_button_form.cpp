// A small program for the end-to-end test of the real window: a form with a
// label and two buttons, "Other" first in tab order and "Close" second.
//
//   e2e_button_form                 shows the form in a real window; prints
//                                   where the buttons are, then how the form
//                                   was closed
//   e2e_button_form --log           the same, and prints every key, typed
//                                   character, wheel step and mouse press the
//                                   form receives, consuming the keys; F2
//                                   sets the screen's cursor to crNoDrop, F3
//                                   back to crDefault; F4 opens a second
//                                   window that frees itself when closed;
//                                   F8 sets the screen's cursor to
//                                   crHourGlass; F9 does so for two seconds
//                                   of synchronous work (printing "busy
//                                   done" after it); F6 makes the next
//                                   single press take 700 ms to handle
//   e2e_button_form --reference F   renders the same form without a screen
//                                   and writes its pixels to the PNG file F
//
// Exit status: 0 when the Close button or the window's close box closed the
// form, 3 when the Other button was clicked, 1 on any error.
#include <chrono>
#include <cstdio>
#include <exception>
#include <thread>
#include <iostream>
#include <string>

#include "platform/Buttons.h"
#include "platform/FltkBackend.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

namespace {

using namespace platform;

constexpr const char* FormCaption = "Orvex window test";
constexpr int ExitClosed = 0;
constexpr int ExitFailure = 1;
constexpr int ExitOtherClicked = 3;

int g_exitCode = ExitClosed;
std::string g_closedBy;
// The next single press keeps the program busy, as a slow click handler does.
bool g_slowPress = false;
constexpr auto SlowPressTime = std::chrono::milliseconds(700);
constexpr auto BusyTime = std::chrono::milliseconds(2000);

std::string ShiftText(TShiftState shift) {
    std::string text;
    if (shift.Contains(ssShift)) text += " Shift";
    if (shift.Contains(ssCtrl)) text += " Ctrl";
    if (shift.Contains(ssAlt)) text += " Alt";
    if (shift.Contains(ssDouble)) text += " Double";
    return text;
}

const char* ButtonText(TMouseButton button) {
    switch (button) {
    case mbRight:
        return "Right";
    case mbMiddle:
        return "Middle";
    case mbLeft:
        break;
    }
    return "Left";
}

void Log(const std::string& line) {
    std::cout << line << std::endl;
}

void OpenSecondForm();

class TButtonForm : public TForm {
public:
    explicit TButtonForm(TComponent* owner) : TForm(owner) {
        SetCaption(FormCaption);
        SetBorderStyle(bsDialog);
        SetBounds(120, 90, 320, 140);
        SetColor(clBtnFace);

        m_label = new TLabel(this);
        m_label->SetParent(this);
        m_label->SetBounds(16, 20, 288, 20);
        m_label->SetCaption("Press Close to end the test");

        m_other = new TBitBtn(this);
        m_other->SetParent(this);
        m_other->SetBounds(16, 90, 120, 28);
        m_other->SetCaption("Other");
        m_other->OnClick = [this](TObject*) {
            g_exitCode = ExitOtherClicked;
            g_closedBy = "the Other button";
            Close();
        };

        m_close = new TBitBtn(this);
        m_close->SetParent(this);
        m_close->SetBounds(184, 90, 120, 28);
        m_close->SetCaption("Close");
        m_close->OnClick = [this](TObject*) {
            g_closedBy = "the Close button";
            Close();
        };

        OnClose = [](TObject*, TCloseAction&) {
            if (g_closedBy.empty()) g_closedBy = "the close box";
        };
    }

    TBitBtn* CloseButton() const { return m_close; }
    TBitBtn* OtherButton() const { return m_other; }

    // Prints every input the form sees and keeps the keys from the buttons.
    void LogInput() {
        SetKeyPreview(true);
        OnKeyDown = [](TObject*, std::uint16_t& key, TShiftState shift) {
            Log("KeyDown " + std::to_string(key) + ShiftText(shift));
            if (key == VK_F2) Screen.SetCursor(crNoDrop);
            if (key == VK_F3) Screen.SetCursor(crDefault);
            if (key == VK_F4) OpenSecondForm();
            if (key == VK_F6) g_slowPress = true;
            if (key == VK_F8) Screen.SetCursor(crHourGlass);
            if (key == VK_F9) {
                // The cursor must show while the work runs, before the
                // program returns to its event loop.
                Screen.SetCursor(crHourGlass);
                std::this_thread::sleep_for(BusyTime);
                Screen.SetCursor(crDefault);
                Log("busy done");
            }
            key = 0;
        };
        OnKeyUp = [](TObject*, std::uint16_t& key, TShiftState shift) {
            Log("KeyUp " + std::to_string(key) + ShiftText(shift));
            key = 0;
        };
        OnKeyPress = [](TObject*, char& key) {
            Log("Char " + std::to_string(static_cast<unsigned char>(key)));
            key = 0;
        };
        OnMouseDown = [](TObject*, TMouseButton button, TShiftState shift, int x, int y) {
            Log(std::string("MouseDown ") + ButtonText(button) + " " + std::to_string(x) + " " +
                std::to_string(y) + ShiftText(shift));
            if (g_slowPress && !shift.Contains(ssDouble)) {
                g_slowPress = false;
                std::this_thread::sleep_for(SlowPressTime);
            }
        };
        OnMouseMove = [](TObject*, TShiftState shift, int x, int y) {
            if (shift.Contains(ssLeft)) {
                Log("MouseDrag " + std::to_string(x) + " " + std::to_string(y));
            }
        };
        OnMouseUp = [](TObject*, TMouseButton button, TShiftState shift, int x, int y) {
            Log(std::string("MouseUp ") + ButtonText(button) + " " + std::to_string(x) + " " +
                std::to_string(y) + ShiftText(shift));
        };
        OnDblClick = [](TObject*) { Log("DblClick"); };
        OnMouseWheel = [](TObject*, TShiftState shift, int delta, TPoint, bool& handled) {
            Log("Wheel " + std::to_string(delta) + ShiftText(shift));
            handled = true;
        };
    }

private:
    TLabel* m_label = nullptr;
    TBitBtn* m_other = nullptr;
    TBitBtn* m_close = nullptr;
};

constexpr const char* SecondCaption = "Orvex second window";

void OpenSecondForm() {
    TForm* second = nullptr;
    Application.CreateForm(second);
    second->SetCaption(SecondCaption);
    second->SetBounds(500, 100, 200, 80);
    second->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    second->OnDestroy = [](TObject*) { Log("second form freed"); };
    second->Show();
}

std::string Centre(const TControl* control) {
    const TPoint centre = Point(control->Left() + control->Width() / 2,
                                control->Top() + control->Height() / 2);
    return std::to_string(centre.X) + " " + std::to_string(centre.Y);
}

int RenderReference(const std::string& path) {
    TButtonForm* form = nullptr;
    Application.Initialize();
    Application.CreateForm(form);
    form->Show();
    form->SaveToPNG(path);
    Application.Shutdown();
    return ExitClosed;
}

int RunWindow(bool logInput) {
    UseFltkBackend();
    TButtonForm* form = nullptr;
    Application.Initialize();
    Application.CreateForm(form);
    if (logInput) form->LogInput();
    Log("caption " + std::string(FormCaption));
    Log("size " + std::to_string(form->Width()) + " " + std::to_string(form->Height()));
    Log("close-button " + Centre(form->CloseButton()));
    Log("other-button " + Centre(form->OtherButton()));
    Application.Run();
    Log("bounds " + std::to_string(form->Left()) + " " + std::to_string(form->Top()) + " " +
        std::to_string(form->Width()) + " " + std::to_string(form->Height()));
    Log("closed by " + (g_closedBy.empty() ? std::string("nothing") : g_closedBy));
    Application.Shutdown();
    return g_exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string mode = argc > 1 ? argv[1] : "";
        if (mode == "--reference" && argc == 3) return RenderReference(argv[2]);
        if (mode == "--log" && argc == 2) return RunWindow(true);
        if (mode.empty()) return RunWindow(false);
        std::cerr << "usage: e2e_button_form [--log | --reference FILE.png]\n";
        return ExitFailure;
    } catch (const std::exception& e) {
        std::cerr << "e2e_button_form: " << e.what() << '\n';
        return ExitFailure;
    }
}
