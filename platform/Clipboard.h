// The system clipboard, holding text. It is the installed backend's: the X
// clipboard for the real window, an in-memory one for the headless screen.
// Before the forms layer has set up the platform (a program without forms)
// the text stays within the program.
#pragma once

#include <string>

namespace platform {

class TClipboard {
public:
    std::string AsText() const;
    void SetAsText(const std::string& Value);
};

TClipboard& Clipboard();

}  // namespace platform
