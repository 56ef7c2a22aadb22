/*
 * Reads and writes clipboard text through the installed backend or, when there is none, through a
 * string kept by the program itself. Text stored in that string is not carried over to a backend
 * installed later.
 */
#include "platform/Clipboard.h"

#include "platform/controls/FormsHook.h"

namespace platform {

namespace {

std::string& ProgramClipboard() {
    static std::string text;
    return text;
}

}  // namespace

std::string TClipboard::AsText() const {
    if (TBackend* backend = detail::InstalledBackend()) return backend->ClipboardText();
    return ProgramClipboard();
}

void TClipboard::SetAsText(const std::string& Value) {
    if (TBackend* backend = detail::InstalledBackend()) {
        backend->SetClipboardText(Value);
        return;
    }
    ProgramClipboard() = Value;
}

TClipboard& Clipboard() {
    static TClipboard clipboard;
    return clipboard;
}

}  // namespace platform
