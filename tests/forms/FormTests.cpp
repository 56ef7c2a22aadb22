// Forms and the application: showing, closing, the event loop, scripted
// sessions, releasing, exceptions and backends.
#include <stdexcept>

#include "platform/Buttons.h"
#include "support/EventSpy.h"
#include "support/HeadlessFixture.h"
#include "support/TestControls.h"

namespace platform::testing {
namespace {

using FormTest = HeadlessTest;

// Counts the OnShow calls to tell a real change from a repeated one: the second Show finds the
// form visible already and does nothing, while Show after Hide raises the event again, so the
// count goes 1, 1, 2.
TEST_F(FormTest, ShowCreatesAWindowAtTheFormsPlaceAndRunsOnShowOnce) {
    TForm* form = NewForm(40, 30, 120, 60);
    form->SetCaption("Title");
    int shows = 0;
    // Starts as true so that the check below also fails when OnShow never runs.
    bool windowVisibleDuringOnShow = true;
    form->OnShow = [&](TObject*) {
        ++shows;
        windowVisibleDuringOnShow = Headless().WindowVisible(form);
    };
    // The window is made by the first Show and not by the constructor or SetCaption, so a caption
    // set earlier has to be kept by the form and passed on later.
    EXPECT_EQ(form->WindowHandle(), NoWindow);
    form->Show();
    form->Show();
    EXPECT_EQ(shows, 1);
    EXPECT_FALSE(windowVisibleDuringOnShow) << "OnShow runs before the window appears";
    EXPECT_TRUE(Headless().WindowVisible(form));
    EXPECT_EQ(Headless().WindowTitle(form), "Title");
    // Column 40 is the form's first and column 39 still desktop: the client area starts exactly at
    // the form's Left, with no frame in between.
    EXPECT_EQ(Headless().ScreenPixel(40, 30), ColorToRGB(clBtnFace));
    EXPECT_EQ(Headless().ScreenPixel(39, 30), ColorToRGB(HeadlessDesktopColor));
    form->SetCaption("Renamed");
    EXPECT_EQ(Headless().WindowTitle(form), "Renamed");
    form->Hide();
    EXPECT_FALSE(Headless().WindowVisible(form));
    form->Show();
    EXPECT_EQ(shows, 2);
}

TEST_F(FormTest, VisibleSetWhileLoadingShowsOnceLoaded) {
    TForm* form = NewForm();
    int shows = 0;
    form->OnShow = [&](TObject*) { ++shows; };
    // While csLoading is set, SetVisible only records the wish; Loaded carries it out. A form
    // shown too early would raise OnShow before its properties are all read.
    form->SetComponentState(TComponentState{csLoading});
    form->SetVisible(true);
    EXPECT_EQ(shows, 0);
    EXPECT_EQ(form->WindowHandle(), NoWindow);
    form->Loaded();
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(Headless().WindowVisible(form));
}

TEST_F(FormTest, BorderStyleDecidesWhetherTheWindowCanBeResized) {
    struct Case {
        const char* name;
        TFormBorderStyle style;
        bool sizeable;
    };
    const Case cases[] = {{"dialog", bsDialog, false},
                          {"single", bsSingle, false},
                          {"sizeable", bsSizeable, true},
                          {"none", bsNone, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TForm* form = NewForm();
        form->SetBorderStyle(c.style);
        form->Show();
        EXPECT_EQ(Headless().WindowSizeable(form), c.sizeable);
    }
    // The cases above set the style before the window exists. This part covers the other path,
    // where the change must reach a window that is already on the screen without hiding it.
    TForm* changed = ShowForm();
    changed->SetBorderStyle(bsDialog);
    EXPECT_FALSE(Headless().WindowSizeable(changed)) << "changed after the window exists";
    EXPECT_TRUE(Headless().WindowVisible(changed));
}

TEST_F(FormTest, ClientSizeIsTheFormsSizeAndMovesTheWindow) {
    TForm* form = ShowForm(10, 10, 100, 100);
    form->SetClientWidth(631);
    form->SetClientHeight(433);
    form->SetLeft(300);
    // Right and bottom are exclusive: 300 + 631 = 931 and 10 + 433 = 443. The last pixel of the
    // form is therefore (930, 442), and column 931 shows the desktop again.
    EXPECT_EQ(form->BoundsRect(), Rect(300, 10, 931, 443));
    EXPECT_EQ(Headless().ScreenPixel(930, 442), ColorToRGB(clBtnFace));
    EXPECT_EQ(Headless().ScreenPixel(931, 442), ColorToRGB(HeadlessDesktopColor));
}

TEST_F(FormTest, ScreenCentrePositionIsAppliedWhenShown) {
    TForm* form = NewForm(0, 0, 200, 100);
    // The centre is worked out at Show and replaces the 0, 0 given to NewForm. The size of 200 by
    // 100 stays as it is.
    form->SetPosition(poScreenCenter);
    form->Show();
    EXPECT_EQ(form->Left(), (platform::Screen.Width() - 200) / 2);
    EXPECT_EQ(form->Top(), (platform::Screen.Height() - 100) / 2);
}

TEST_F(FormTest, FirstCreatedFormIsTheMainFormAndOnCreateSeesItWhole) {
    struct TMyForm : TForm {
        explicit TMyForm(TComponent* owner) : TForm(owner) {
            // The handler is set before value gets its 42, so seeing 42 proves that OnCreate runs
            // after the whole constructor. Raised from the TForm constructor, the event would find
            // no handler yet and seenInOnCreate would stay 0.
            OnCreate = [this](TObject*) { seenInOnCreate = value; };
            value = 42;
        }
        int value = 0;
        int seenInOnCreate = 0;
    };
    TMyForm* first = nullptr;
    TMyForm* second = nullptr;
    Application.CreateForm(first);
    Application.CreateForm(second);
    EXPECT_EQ(Application.MainForm(), first);
    EXPECT_EQ(first->seenInOnCreate, 42);
    EXPECT_EQ(first->Owner(), &Application);
    EXPECT_EQ(platform::Screen.FormCount(), 2);
    EXPECT_EQ(platform::Screen.Forms(1), second);
    // The index counts from 0, so with two forms 2 is the first one out of range; it gives null
    // and does not throw.
    EXPECT_EQ(platform::Screen.Forms(2), nullptr);
}

// Sends a close request from the window for each close action, once to a secondary form and once
// to the main form. Closing the main form ends the program instead of freeing the form, so caHide
// and caFree come out alike there.
TEST_F(FormTest, CloseActions) {
    struct Case {
        const char* name;
        bool mainForm;
        TCloseAction action;
        bool stillVisible;
        bool terminated;
        bool freed;
    };
    const Case cases[] = {
        {"caNone keeps the form", false, caNone, true, false, false},
        {"caHide hides", false, caHide, false, false, false},
        {"caMinimize hides", false, caMinimize, false, false, false},
        {"caFree frees after the event", false, caFree, false, false, true},
        {"main form caHide ends the program", true, caHide, false, true, false},
        {"main form caFree ends the program", true, caFree, false, true, false},
        {"main form caNone stays", true, caNone, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an application that is not terminated and has no forms left over. The
        // test framework calls SetUp and TearDown around the whole test as well, so both have to
        // stand being run twice in a row.
        SetUp();
        // Created first in every case, which makes it the main form; form is then either the same
        // object or a second one.
        TForm* main = NewForm(0, 0, 100, 100);
        TForm* form = c.mainForm ? main : NewForm(200, 0, 100, 100);
        main->Show();
        form->Show();
        // Differs from the expected caHide, so the check proves that the action was preset before
        // the handler was called.
        TCloseAction seenDefault = caNone;
        form->OnClose = [&](TObject*, TCloseAction& action) {
            seenDefault = action;
            action = c.action;
        };
        bool destroyed = false;
        form->OnDestroy = [&](TObject*) { destroyed = true; };
        Headless().CloseRequest(form);
        EXPECT_EQ(seenDefault, caHide);
        EXPECT_EQ(Application.Terminated(), c.terminated);
        EXPECT_EQ(destroyed, c.freed);
        // A freed form must not be touched any more, so stillVisible means nothing in the caFree
        // case of a secondary form.
        if (!c.freed) {
            EXPECT_EQ(form->Visible(), c.stillVisible);
        }
        EXPECT_EQ(platform::Screen.FormCount(), c.mainForm ? 1 : (c.freed ? 1 : 2));
        // Stays inside the loop body: the handlers hold references to this round's locals, which
        // must still exist if the teardown raises an event.
        TearDown();
    }
}

TEST_F(FormTest, CloseQueryCanRefuse) {
    TForm* form = ShowForm();
    bool allow = false;
    int closes = 0;
    form->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = allow; };
    form->OnClose = [&](TObject*, TCloseAction&) { ++closes; };
    // A refusal stops the close before OnClose, which is why closes stays 0. The second Close gets
    // through with the preset action, and as this is the only form and so the main one, it ends
    // the program.
    form->Close();
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(closes, 0);
    allow = true;
    form->Close();
    EXPECT_TRUE(Application.Terminated());
}

TEST_F(FormTest, ReleasedFormSurvivesTheHandlerThatReleasedIt) {
    // Takes the role of main form, so that the dialog is a secondary form that can go without
    // ending the program.
    ShowForm();
    TForm* dialog = ShowForm(200, 0, 100, 100);
    auto* button = new TBitBtn(dialog);
    button->SetParent(dialog);
    button->SetBounds(0, 0, 50, 20);
    bool destroyed = false;
    dialog->OnDestroy = [&](TObject*) { destroyed = true; };
    button->OnClick = [&](TObject*) {
        // Release only marks the form. Deleting it here would also delete the button whose OnClick
        // is still running, and the SetCaption below would write to a dead object. The form goes
        // once the event is finished, before Click returns.
        dialog->Release();
        EXPECT_FALSE(destroyed);
        button->SetCaption("still here");
    };
    Headless().Click(button, 5, 5);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(platform::Screen.FormCount(), 1);
}

TEST_F(FormTest, RunShowsTheMainFormAndEndsWhenItCloses) {
    TForm* form = NewForm(0, 0, 200, 100);
    auto* exitButton = new TBitBtn(form);
    exitButton->SetParent(form);
    exitButton->SetBounds(8, 8, 97, 33);
    exitButton->SetCaption("Exit");
    exitButton->OnClick = [form](TObject*) { form->Close(); };
    int shows = 0;
    form->OnShow = [&](TObject*) { ++shows; };
    EventSpy afterClose;
    form->OnMouseMove = [&](TObject*, TShiftState, int, int) { afterClose.Add("move"); };

    // The events are queued before the form has been shown. Run shows the main form first and
    // handles them afterwards, so the first move still reaches it.
    Headless().SetDelivery(THeadlessDelivery::Queued);
    Headless().MoveTo(form, 150, 50);
    Headless().Click(exitButton, 10, 10);
    Headless().MoveTo(form, 150, 60);
    // One move, the press and release of the click, and another move. The release triggers Close,
    // so the loop handles three of them and leaves the last move in the queue.
    EXPECT_EQ(Headless().PendingEvents(), 4u);
    Application.Run();
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(Application.Terminated());
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(afterClose.Count("move"), 1) << "the loop stops at the close";
    EXPECT_EQ(Headless().PendingEvents(), 1u);
}

TEST_F(FormTest, RunReturnsWhenTheScriptIsExhausted) {
    TForm* form = NewForm();
    int moves = 0;
    form->OnMouseMove = [&](TObject*, TShiftState, int, int) { ++moves; };
    Headless().SetDelivery(THeadlessDelivery::Queued);
    Headless().MoveTo(form, 1, 1);
    Headless().MoveTo(form, 2, 2);
    // With no events left Run returns instead of waiting, and that is not a termination: the form
    // stays visible.
    Application.Run();
    EXPECT_EQ(moves, 2);
    EXPECT_FALSE(Application.Terminated());
    EXPECT_TRUE(form->Visible());
}

TEST_F(FormTest, ProcessMessagesHandlesWhatIsQueued) {
    TForm* form = ShowForm();
    int moves = 0;
    form->OnMouseMove = [&](TObject*, TShiftState, int, int) { ++moves; };
    Headless().SetDelivery(THeadlessDelivery::Queued);
    Headless().MoveTo(form, 1, 1);
    EXPECT_EQ(moves, 0);
    Application.ProcessMessages();
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(Headless().PendingEvents(), 0u);
}

TEST_F(FormTest, ExceptionsFromHandlersGoToTheApplicationAndTheLoopGoesOn) {
    TForm* form = ShowForm();
    form->OnClick = [](TObject*) { throw std::runtime_error("boom"); };
    std::vector<std::string> messages;
    Application.OnException = [&](TObject*, const std::exception& e) {
        messages.push_back(e.what());
    };
    Headless().Click(form, 5, 5);
    // Moves past the double-click time, so that the second click counts as a click of its own.
    Headless().AdvanceClock(DoubleClickTime + 1);
    Headless().Click(form, 5, 5);
    EXPECT_EQ(messages, (std::vector<std::string>{"boom", "boom"}));
    // The handler refers to the local messages but belongs to the global Application, so it has to
    // be removed before the test returns.
    Application.OnException = nullptr;
}

TEST_F(FormTest, AReleasedFormWhoseOnDestroyThrowsIsFreedAndTheErrorReported) {
    TForm* main = ShowForm();
    TForm* released = ShowForm(300, 80, 100, 100);
    released->OnDestroy = [](TObject*) { throw std::runtime_error("destroy refused"); };
    // The form is destroyed after this handler has returned, so the exception from OnDestroy comes
    // from the platform's own clean-up and not from the click. It must be reported once and must
    // not keep the form in the screen's list.
    main->OnClick = [released](TObject*) { released->Release(); };
    std::vector<std::string> messages;
    Application.OnException = [&](TObject*, const std::exception& e) { messages.push_back(e.what()); };
    Headless().Click(main, 5, 5);
    EXPECT_EQ(messages, std::vector<std::string>{"destroy refused"});
    EXPECT_EQ(platform::Screen.FormCount(), 1);
    EXPECT_EQ(platform::Screen.Forms(0), main);
    Application.OnException = nullptr;
}

TEST_F(FormTest, ShutdownRunsOnDestroyWhileEveryFormIsWhole) {
    TForm* first = NewForm();
    TForm* second = NewForm();
    std::string seen;
    // Reads the other form from within OnDestroy. If Shutdown destroyed and deleted the forms one
    // by one, beginning with the second, this would use a deleted object; so every OnDestroy has
    // to run before the first deletion.
    first->OnDestroy = [&](TObject*) { seen = second->ClassName(); };
    Application.Shutdown();
    EXPECT_EQ(seen, "TForm");
    EXPECT_EQ(Application.MainForm(), nullptr);
    EXPECT_EQ(platform::Screen.FormCount(), 0);
}

TEST_F(FormTest, FormsMoveToANewBackend) {
    TForm* form = ShowForm(10, 10, 50, 50);
    form->SetCaption("kept");
    // The new backend knows none of the old windows. The visible form has to get a new one there,
    // with caption and contents, without another call to Show.
    SetBackend(std::make_unique<THeadlessBackend>());
    EXPECT_TRUE(Headless().WindowVisible(form));
    EXPECT_EQ(Headless().WindowTitle(form), "kept");
    EXPECT_EQ(Headless().ScreenPixel(20, 20), ColorToRGB(clBtnFace));
}

// A program that never chose a backend runs on the application's own
// in-memory screen; the test driver takes it over as it stands.
TEST_F(FormTest, TheDriverTakesOverTheDefaultScreenWithItsWindows) {
    SetBackend(nullptr);
    ASSERT_EQ(dynamic_cast<THeadlessBackend*>(&Backend()), nullptr);
    delete ShowForm();  // so the form's window is not the first the screen made
    TForm* form = ShowForm(10, 10, 50, 50);
    form->SetCaption("kept");
    const TWindowId window = form->WindowHandle();
    dynamic_cast<THeadlessScreen&>(Backend()).AdvanceClock(700);
    int presses = 0;
    form->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++presses; };

    // This call does the taking over: the check above found no THeadlessBackend, and from here on
    // Backend() is the driver itself.
    THeadlessBackend& driver = Headless();
    EXPECT_EQ(&driver, &Backend());
    EXPECT_EQ(form->WindowHandle(), window) << "the window is kept, not made anew";
    EXPECT_EQ(driver.NowMs(), 700) << "the clock goes on";
    EXPECT_TRUE(driver.WindowVisible(form));
    EXPECT_EQ(driver.WindowTitle(form), "kept");
    EXPECT_EQ(driver.ScreenPixel(20, 20), ColorToRGB(clBtnFace));
    driver.Click(form, 5, 5);
    EXPECT_EQ(presses, 1);
}

TEST_F(FormTest, FormDeletedWhileShownLeavesNoWindow) {
    TForm* form = ShowForm();
    EXPECT_EQ(Headless().WindowCount(), 1);
    // Deletes the form directly, without Close or Release, so the window, the main form pointer
    // and the running state all have to be settled by the destructor.
    delete form;
    EXPECT_EQ(Headless().WindowCount(), 0);
    EXPECT_EQ(Application.MainForm(), nullptr);
    EXPECT_TRUE(Application.Terminated()) << "nothing is left to run for";
}

TEST_F(FormTest, InputForNoWindowIsIgnored) {
    struct Case {
        const char* name;
        TInputKind kind;
    };
    const Case cases[] = {
        {"press", TInputKind::MouseDown}, {"release", TInputKind::MouseUp},  {"move", TInputKind::MouseMove},
        {"wheel", TInputKind::Wheel},     {"key down", TInputKind::KeyDown}, {"key up", TInputKind::KeyUp},
        {"character", TInputKind::Char},  {"close request", TInputKind::CloseRequest},
        {"window moved", TInputKind::WindowMoved},
    };
    TForm* form = ShowForm(100, 80, 200, 100);
    auto* panel = new TPanelControl(form);
    panel->SetParent(form);
    panel->SetBounds(10, 10, 50, 40);
    // Without the focus on the panel, a misdirected key event could go unnoticed.
    panel->SetFocus();
    EventSpy spy;
    spy.Attach(*panel, "panel");
    spy.AttachKeys(*panel, "panel");
    spy.Attach(*form, "form");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spy.Clear();
        TInputEvent event;
        event.Kind = c.kind;
        // An id that belongs to no window. The point 20, 20 would lie inside the panel, which
        // covers 10 to 60 by 10 to 50, so an event wrongly given to the form would show in the
        // log.
        event.Window = 12345;
        event.X = 20;
        event.Y = 20;
        event.Key = VK_RETURN;
        event.Char = 'a';
        event.WheelDelta = 120;
        DeliverInput(event);
        EXPECT_EQ(spy.Log(), std::vector<std::string>{});
        EXPECT_TRUE(form->Visible());
        EXPECT_EQ(Headless().WindowVisible(form), true);
        EXPECT_TRUE(panel->Focused());
        // The moved event carries X = 20; had it been applied, the form would no longer be at 100.
        EXPECT_EQ(form->Left(), 100);
        // The stray event left no state behind: a click on the form's own
        // window still reaches the panel whole.
        Headless().AdvanceClock(DoubleClickTime + 1);
        Headless().Click(panel, 5, 5);
        EXPECT_EQ(spy.Count("panel.MouseDown L[Left] 5,5"), 1);
        EXPECT_EQ(spy.Count("panel.Click"), 1);
        // The empty brackets show that the left button no longer counts as held at the release.
        EXPECT_EQ(spy.Count("panel.MouseUp L[] 5,5"), 1);
    }
}

}  // namespace
}  // namespace platform::testing
