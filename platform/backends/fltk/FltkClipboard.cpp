// The X clipboard through the toolkit. Putting text there makes the program
// the clipboard's owner, which then answers other programs' requests from its
// event loop. Reading asks the owner for the text, which arrives later as a
// paste event; the read waits for it, running the toolkit's loop, for a
// bounded time, so that a clipboard owner that never answers cannot hang the
// program. Input that arrives meanwhile is delivered as usual.
#include <FL/Fl.H>
#include <FL/Fl_Widget.H>

#include <chrono>
#include <string>

#include "platform/FltkBackend.h"

namespace platform {

namespace {

constexpr auto kPasteWait = std::chrono::milliseconds(1000);
constexpr double kPasteWaitStepSeconds = 0.02;
// Clipboard selection (rather than the primary selection) in the toolkit's calls.
constexpr int kClipboardSelection = 1;

// Receives the paste event; never shown. One for the whole program: the
// toolkit keeps the receiver of the last request, and an answer that comes
// after the wait gave up must still find it.
class TPasteReceiver : public Fl_Widget {
public:
    TPasteReceiver() : Fl_Widget(0, 0, 0, 0) {}

    int handle(int event) override {
        if (event != FL_PASTE) return Fl_Widget::handle(event);
        const char* text = Fl::event_text();
        m_text.assign(text != nullptr ? text : "", static_cast<std::size_t>(Fl::event_length()));
        m_arrived = true;
        return 1;
    }

    void Expect() {
        m_arrived = false;
        m_text.clear();
    }
    bool Arrived() const { return m_arrived; }
    const std::string& Text() const { return m_text; }

protected:
    void draw() override {}

private:
    bool m_arrived = false;
    std::string m_text;
};

}  // namespace

std::string TFltkBackend::ClipboardText() {
    // The request is sent from a window of the program; without one nobody
    // can be asked.
    if (Fl::first_window() == nullptr) return {};
    static TPasteReceiver* const receiver = new TPasteReceiver;
    receiver->Expect();
    Fl::paste(*receiver, kClipboardSelection);
    const auto until = std::chrono::steady_clock::now() + kPasteWait;
    while (!receiver->Arrived() && std::chrono::steady_clock::now() < until) Fl::wait(kPasteWaitStepSeconds);
    return receiver->Text();
}

void TFltkBackend::SetClipboardText(const std::string& text) {
    Fl::copy(text.data(), static_cast<int>(text.size()), kClipboardSelection);
}

}  // namespace platform
