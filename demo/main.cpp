// The drag-and-drop demo: one dialog with two report list views whose rows are
// dragged from one to the other. It takes no command line and reads no files;
// the program's own path is used only in the message that asks for a display.
#include <exception>
#include <iostream>

#include "demo/Form1.h"
#include "platform/FltkBackend.h"
#include "platform/Forms.h"

namespace {

constexpr int kExitNoDisplay = 2;
constexpr int kExitFailure = 1;

}  // namespace

int main(int, char** argv) {
    try {
        platform::UseFltkBackend();
    } catch (const std::exception& e) {
        std::cerr << "dragdrop_demo needs a graphical display (" << e.what()
                  << "); without one, run it under a virtual display: xvfb-run -a " << argv[0] << '\n';
        return kExitNoDisplay;
    }
    try {
        demo::TForm1* Form1 = nullptr;
        platform::Application.Initialize();
        platform::Application.CreateForm(Form1);
        platform::Application.Run();
        platform::Application.Shutdown();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "dragdrop_demo: " << e.what() << '\n';
        return kExitFailure;
    }
}
