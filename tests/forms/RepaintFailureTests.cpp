// A drawing handler that throws while the platform repaints on its own (after
// an event, outside any handler of the program): the exception reaches the
// application's OnException, the event loop goes on, and what the failed
// repaint left undrawn is drawn by the next one.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/HeadlessFixture.h"
#include "replist/Orvex_replist.h"

namespace platform::testing {
namespace {

using orvex::TReportListView;

constexpr int kListWidth = 200;
constexpr int kListHeight = 120;
constexpr int kRows = 30;

class RepaintFailureTest : public HeadlessTest {
protected:
    // A fresh screen with a shown form and a list that needs its scroll bar.
    void Start() {
        HeadlessTest::SetUp();
        armed = false;
        reported.clear();
        form = ShowForm(100, 80, 300, 200);
        list = new TReportListView(form);
        list->SetParent(form);
        list->SetBorderStyle(bsNone);
        list->SetBounds(0, 0, kListWidth, kListHeight);
        list->SetNrOfColumns(2);
        list->SetNrOfRows(kRows);
        for (int row = 1; row <= kRows; ++row) {
            list->SetCellText(1, row, "row " + std::to_string(row));
            list->SetCellText(2, row, std::string(static_cast<std::size_t>(row % 7 + 1), 'w'));
        }
        list->OnBeforeRenderCell = [this](TObject*, int, int, TColor&, TColor&, TColor&, TFontStyles&,
                                          std::string&) {
            if (!armed) return;
            armed = false;
            throw std::runtime_error("render refused");
        };
        Application.OnException = [this](TObject*, const std::exception& e) { reported.push_back(e.what()); };
        Application.ProcessMessages();
    }

    void TearDown() override {
        Application.OnException = nullptr;
        HeadlessTest::TearDown();
    }

    // What the list's part of the window shows now, without painting first.
    std::vector<TColor> ShownListPixels() const {
        std::vector<TColor> pixels;
        for (int y = 0; y < list->Height(); ++y) {
            for (int x = 0; x < list->Width(); ++x) pixels.push_back(Headless().PresentedPixel(form, x, y));
        }
        return pixels;
    }

    TForm* form = nullptr;
    TReportListView* list = nullptr;
    bool armed = false;
    std::vector<std::string> reported;
};

TEST_F(RepaintFailureTest, AThrowingDrawingHandlerIsReportedAndTheNextRepaintDrawsTheRest) {
    struct TCase {
        const char* Name;
        // Leaves a repaint waiting, or queues the input that does.
        std::function<void(TReportListView&)> Provoke;
    };
    const TCase cases[] = {
        {"invalidated", [](TReportListView& l) { l.Invalidate(); }},
        {"scroll-bar thumb dragged",
         [](TReportListView& l) {
             const int bar = l.ClientWidth() + 6;
             Headless().MouseDown(&l, bar, 18);
             Headless().MoveTo(&l, bar, 70);
             Headless().MouseUp(&l, bar, 70);
         }},
        {"form resized",
         [](TReportListView& l) {
             TWinControl* form = l.Parent();
             form->SetBounds(form->Left(), form->Top(), form->Width() + 40, form->Height() + 30);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Start();
        Headless().SetDelivery(THeadlessDelivery::Queued);
        c.Provoke(*list);
        armed = true;
        Application.Run();
        EXPECT_EQ(reported, std::vector<std::string>{"render refused"});
        EXPECT_FALSE(armed) << "the handler ran during the repaint";

        // The loop's last round has drawn what the failed one left: the window
        // shows what a full repaint of the list draws.
        const std::vector<TColor> shown = ShownListPixels();
        list->Invalidate();
        Application.ProcessMessages();
        EXPECT_TRUE(shown == ShownListPixels()) << "part of the list was never drawn";
        Headless().SetDelivery(THeadlessDelivery::Immediate);
    }
}

}  // namespace
}  // namespace platform::testing
