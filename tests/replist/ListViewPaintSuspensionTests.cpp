// The list's batch guard as a program uses it around its own changes: each
// level gives back the value it found, the outermost one paints once, and
// the way out of an exception paints nothing.
#include <memory>

#include "replist/Orvex_replist.h"
#include "support/ListViewSupport.h"

namespace orvex::testing {
namespace {

struct HandlerFault {};

TEST_F(ListViewTest, PaintSuspensionGivesBackTheValueItFound) {
    enum class Exit { Restore, Exception };
    struct Case {
        const char* name;
        bool suspendedBefore;
        Exit exit;
        int paints;
    };
    const Case cases[] = {
        {"on its own, restored", false, Exit::Restore, 1},
        {"on its own, left by an exception", false, Exit::Exception, 0},
        {"in a suspended list, restored", true, Exit::Restore, 0},
        {"in a suspended list, left by an exception", true, Exit::Exception, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TCountingListView> list(MakeShownList());
        list->SetNrOfRows(3);
        list->SetPaintSuspended(c.suspendedBefore);
        list->ResetPaints();
        try {
            TPaintSuspension suspension(*list);
            EXPECT_TRUE(list->PaintSuspended());
            EXPECT_EQ(suspension.Remembered(), c.suspendedBefore);
            list->InsertRow(2);
            list->SetCellText(1, 2, "new");
            EXPECT_EQ(list->PaintsDrawn, 0) << "nothing is drawn inside the batch";
            if (c.exit == Exit::Exception) throw HandlerFault{};
            suspension.Restore();
        } catch (const HandlerFault&) {
        }
        EXPECT_EQ(list->PaintSuspended(), c.suspendedBefore);
        EXPECT_EQ(list->PaintsDrawn, c.paints);
    }
}

TEST_F(ListViewTest, NestedPaintSuspensionsPaintOnceWhenTheOutermostEnds) {
    std::unique_ptr<TCountingListView> list(MakeShownList());
    list->SetNrOfRows(3);
    list->ResetPaints();
    {
        TPaintSuspension outer(*list);
        {
            TPaintSuspension inner(*list);
            list->SetCellText(1, 1, "first");
            inner.Restore();
        }
        EXPECT_TRUE(list->PaintSuspended()) << "the inner batch gives the outer one its suspension back";
        list->RemoveRow(3);  // the list's own batch, inside the program's
        EXPECT_TRUE(list->PaintSuspended());
        EXPECT_EQ(list->PaintsDrawn, 0);
        outer.Restore();
    }
    EXPECT_FALSE(list->PaintSuspended());
    EXPECT_EQ(list->PaintsDrawn, 1);
}

// A handler may free the list inside the batch; the guard then leaves it be,
// on Restore and on the way out.
TEST_F(ListViewTest, PaintSuspensionOfAFreedListTouchesNothing) {
    TCountingListView* list = MakeShownList();
    TPaintSuspension suspension(*list);
    EXPECT_TRUE(suspension.ViewAlive());
    delete list;
    EXPECT_FALSE(suspension.ViewAlive());
    suspension.Restore();
}

}  // namespace
}  // namespace orvex::testing
