// The loader on small test classes: components are created, named, owned,
// placed and configured through their setters in stored order, events bind to
// the form's handlers, and the loading state brackets it all.
#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/FormDescription.h"
#include "tests/streaming/TestClasses.h"

namespace {

using namespace platform;
using namespace orvex::test;
using Calls = std::vector<std::string>;

// Each test starts from an empty call log, because the log is shared by the whole process and the
// tests compare it entry by entry. The class registration runs again before each test too, so it
// has to tolerate being repeated.
class Loader : public testing::Test {
protected:
    void SetUp() override {
        RegisterTestClasses();
        ClearCallLog();
    }
    // Returns a copy, so a test keeps what was logged up to that moment even if later calls add to
    // the log.
    Calls Log() const { return CallLog(); }
};

// One log holds setter calls and Loaded calls together, so a single comparison checks both the
// order within an object and the order between objects. The root is filled first but told last,
// when the components it owns have had their own Loaded call.
TEST_F(Loader, AppliesPropertiesInStoredOrderWhileLoadingThenCallsLoadedRootLast) {
    TTestForm form(nullptr);
    // Label2 opens with a capitalised keyword, which has to be read like the others, and sets Left
    // twice. Both assignments must reach the setter, 4 and then 5, so a loader that kept just the
    // final value per name would fail here.
    LoadFormDescription(form,
                        "object Form1: TTestForm\n"
                        "  Caption = 'Main'\n"
                        "  Left = 360\n"
                        "  object Panel1: TTestPanel\n"
                        "    Columns = 2\n"
                        "    Widths = (\n"
                        "      151\n"
                        "      147)\n"
                        "    Left = 8\n"
                        "    object Label1: TTestLabel\n"
                        "      Caption = 'Name'\n"
                        "    end\n"
                        "  end\n"
                        "  Object Label2: TTestLabel\n"
                        "    Left = 4\n"
                        "    Left = 5\n"
                        "  end\n"
                        "end\n");
    // The list for Widths arrives as one call per element with its position: 151 at index 0, then
    // 147 at index 1. The Loaded entries follow the order in which the objects open in the text,
    // apart from the root.
    EXPECT_EQ(Log(), (Calls{"Form1.Caption=Main", "Form1.Left=360", "Panel1.Columns=2", "Panel1.Widths[0]=151",
                            "Panel1.Widths[1]=147", "Panel1.Left=8", "Label1.Caption=Name", "Label2.Left=4",
                            "Label2.Left=5", "Loaded Panel1", "Loaded Label1", "Loaded Label2", "Loaded Form1"}));
    // Loaded having been called does not prove that the state was cleared, so the flag is checked
    // separately on each component. The name is printed because the index alone would not tell
    // which one failed.
    for (int i = 0; i < form.ComponentCount(); ++i)
        EXPECT_FALSE(form.Components(i)->ComponentState().Contains(csLoading)) << form.Components(i)->Name();
    EXPECT_FALSE(form.ComponentState().Contains(csLoading));
}

// Owner and parent are separate relations. Label1 sits inside Panel1 in the text, yet its owner is
// the form and its parent is the panel.
TEST_F(Loader, OwnsEveryComponentByTheRootAndNestsThemByParent) {
    TTestForm form(nullptr);
    LoadFormDescription(form,
                        "object Form1: TTestForm\n"
                        "  object Panel1: TTestPanel\n"
                        "    object Label1: TTestLabel\n"
                        "    end\n"
                        "  end\n"
                        "  object Label2: TTestLabel\n"
                        "  end\n"
                        "end\n");
    ASSERT_EQ(form.ComponentCount(), 3);
    auto* panel = dynamic_cast<TTestPanel*>(form.FindComponent("Panel1"));
    // Looked up in lower case on purpose: the text says Label1, so this passes just when names are
    // matched without regard to case.
    auto* label1 = dynamic_cast<TTestLabel*>(form.FindComponent("label1"));
    auto* label2 = dynamic_cast<TTestLabel*>(form.FindComponent("Label2"));
    // A failed cast or lookup gives a null pointer, so the test has to stop here before the
    // pointers are used below.
    ASSERT_TRUE(panel && label1 && label2);
    EXPECT_EQ(label1->Owner(), &form);
    EXPECT_EQ(panel->Parent(), &form);
    EXPECT_EQ(label1->Parent(), panel);
    EXPECT_EQ(label2->Parent(), &form);
    // The form lists its direct children in text order. Label1 is missing from the list although
    // the form owns it, because its parent is the panel.
    EXPECT_EQ(form.Controls(), (std::vector<TTestControl*>{panel, label2}));
}

// Names are resolved by the loader and not by the parser, so this test covers the step from
// written text to typed value, including nested paths such as Font.Height.
TEST_F(Loader, SetsEachKindOfValueThroughTheSetters) {
    TTestForm form(nullptr);
    // TACENTER is in the wrong case and the options are listed out of order, and both must still
    // resolve. The caption joins quoted pieces and character codes: the doubled quote gives one
    // quote, and #13#10 gives a carriage return and a line feed. Small gets -32768, the lowest
    // signed 16-bit value, to try the edge of that range.
    LoadFormDescription(form,
                        "object Form1: TTestForm\n"
                        "  Caption = 'It''s'#13#10'two lines'\n"
                        "  Visible = false\n"
                        "  Color = clBtnFace\n"
                        "  Small = -32768\n"
                        "  Alignment = TACENTER\n"
                        "  Options = [toFourth, toFirst]\n"
                        "  Font.Height = -13\n"
                        "  Font.Name = 'MS Sans Serif'\n"
                        "  Font.Style = [fsBold, fsItalic]\n"
                        "  Font.Color = clWindowText\n"
                        "  Font.Charset = DEFAULT_CHARSET\n"
                        "  Items = ('one' 'two')\n"
                        "  object Label1: TTestLabel\n"
                        "    Color = 13408614\n"
                        "  end\n"
                        "  object Label2: TTestLabel\n"
                        "    Color = $FF00000F\n"
                        "  end\n"
                        "end\n");
    EXPECT_EQ(form.Caption(), "It's\r\ntwo lines");
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(form.Color(), clBtnFace);
    EXPECT_EQ(form.Small(), -32768);
    EXPECT_EQ(form.Alignment(), TTestAlign::taCenter);
    EXPECT_EQ(form.Options(), (TTestOptions{TTestOption::toFirst, TTestOption::toFourth}));
    EXPECT_EQ(form.Font().Height(), -13);
    EXPECT_EQ(form.Font().Name(), "MS Sans Serif");
    EXPECT_EQ(form.Font().Style(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_EQ(form.Font().Color(), clWindowText);
    EXPECT_EQ(form.Font().Charset(), DEFAULT_CHARSET);
    EXPECT_EQ(form.Items(), (std::vector<std::string>{"one", "two"}));
    // A plain decimal colour passes through unchanged; 13408614 is $CC9966, well inside the
    // positive 32-bit range.
    EXPECT_EQ(dynamic_cast<TTestLabel*>(form.FindComponent("Label1"))->Color(), 13408614);
    // A 32-bit hexadecimal colour is a bit pattern: this one is clBtnFace.
    EXPECT_EQ(dynamic_cast<TTestLabel*>(form.FindComponent("Label2"))->Color(), clBtnFace);
}

// Handlers are found by name in the table passed to the load, and one handler may serve several
// components.
TEST_F(Loader, BindsEventsToTheFormsHandlers) {
    TTestForm form(nullptr);
    // The handlers capture this vector by reference, so the events may be raised just while it is
    // alive. The form is declared earlier and is destroyed after it.
    std::vector<std::string> fired;
    THandlerTable handlers;
    // The sender arrives as a TObject, so it is cast to a component to get its name. That name is
    // what shows which object raised the event.
    handlers.RegisterHandler("FormShow", TNotifyEvent{[&](TObject* sender) {
                                 fired.push_back("show " + dynamic_cast<TComponent*>(sender)->Name());
                             }});
    handlers.RegisterHandler("ItemClick", TNotifyEvent{[&](TObject* sender) {
                                 fired.push_back("click " + dynamic_cast<TComponent*>(sender)->Name());
                             }});
    // This handler has a different signature from the other two. It is wrapped in the event type
    // of the property it is meant for, so the table has to carry more than one type of event.
    handlers.RegisterHandler("ItemMove", TTestMoveEvent{[&](TObject*, int x, int y) {
                                 fired.push_back("move " + std::to_string(x) + "," + std::to_string(y));
                             }});
    // The first label writes itemclick in lower case although the handler is registered as
    // ItemClick, so handler names are matched without regard to case.
    LoadFormDescription(form,
                        "object Form1: TTestForm\n"
                        "  OnShow = FormShow\n"
                        "  object A: TTestLabel\n"
                        "    OnClick = itemclick\n"
                        "    OnMove = ItemMove\n"
                        "  end\n"
                        "  object B: TTestLabel\n"
                        "    OnClick = ItemClick\n"
                        "  end\n"
                        "end\n",
                        handlers);
    auto* a = dynamic_cast<TTestLabel*>(form.FindComponent("A"));
    auto* b = dynamic_cast<TTestLabel*>(form.FindComponent("B"));
    form.OnShow(&form);
    a->OnClick(a);
    b->OnClick(b);
    a->OnMove(a, 3, 4);
    // An event that the text does not mention stays unassigned and converts to false. Binding
    // OnMove on one label must not spill over to the other.
    EXPECT_FALSE(static_cast<bool>(b->OnMove));
    EXPECT_EQ(fired, (std::vector<std::string>{"show Form1", "click A", "click B", "move 3,4"}));
}

// The form passed in may be of the very class the text names or of a class derived from it.
TEST_F(Loader, AcceptsARootOfTheTextsClassOrADerivedOne) {
    struct TCase {
        const char* Text;
        const char* ExpectedName;
    };
    // The second text names TTestPanel while the object is a TTestForm, which works because the
    // form class descends from the panel class. Neither text ends with a line break, so the final
    // end must be accepted at the end of the input.
    for (const TCase& c : {TCase{"object Form1: TTestForm\nend", "Form1"},
                           TCase{"object Main: TTestPanel\n  Columns = 1\nend", "Main"}}) {
        TTestForm form(nullptr);
        LoadFormDescription(form, c.Text);
        EXPECT_EQ(form.Name(), c.ExpectedName) << c.Text;
    }
}

// A program's own form class, never registered.
class TProgramForm : public TTestForm {
public:
    using TTestForm::TTestForm;
    // This name is what links the object to the class written in the text. With the inherited
    // name, TProgramForm in the text would match nothing.
    std::string ClassName() const override { return "TProgramForm"; }
};

// The text's class is not in the registry, but the object reports that same class name, so the
// properties of its nearest registered ancestor are used. That is how both Caption and Columns get
// set.
TEST_F(Loader, TakesAnUnregisteredRootClassFromItsNearestRegisteredAncestor) {
    TProgramForm form(nullptr);
    LoadFormDescription(form, "object Form1: TProgramForm\n  Caption = 'x'\n  Columns = 3\nend");
    EXPECT_EQ(form.Caption(), "x");
    EXPECT_EQ(form.Columns(), 3);
    // The same class name with a plain TTestForm has to fail, since neither the registry nor the
    // object itself knows it. The fallback must not turn into accepting any unknown root class.
    TTestForm other(nullptr);
    EXPECT_THROW(LoadFormDescription(other, "object Form1: TProgramForm\nend"), EFormDescriptionError);
}

// A root that already has a name keeps it, here Form1_1 instead of the text's Form1. Unnamed
// roots, as in the other tests, take the name from the text.
TEST_F(Loader, KeepsTheRootsExistingName) {
    TTestForm form(nullptr);
    form.SetName("Form1_1");
    LoadFormDescription(form, "object Form1: TTestForm\nend");
    EXPECT_EQ(form.Name(), "Form1_1");
}

// A failed load must undo the components it made itself, or the retry would meet their names
// again.
TEST_F(Loader, RemovesWhatAFailedLoadCreatedSoTheFormCanBeLoadedAgain) {
    TTestForm form(nullptr);
    const std::string good =
        "object Form1: TTestForm\n"
        "  object Panel1: TTestPanel\n"
        "    object Label1: TTestLabel\n"
        "    end\n"
        "  end\n"
        "end\n";
    std::string bad = good;
    // The first match of four spaces and end is the line closing Label1, so the faulty line lands
    // inside that innermost object. Left expects an integer and gets a string.
    bad.insert(bad.find("    end"), "      Left = 'x'\n");
    EXPECT_THROW(LoadFormDescription(form, bad), EFormDescriptionError);
    EXPECT_EQ(form.ComponentCount(), 0);
    // Being owned and being shown are recorded separately, so the parent's list must be emptied as
    // well as the component list.
    EXPECT_TRUE(form.Controls().empty());
    LoadFormDescription(form, good);
    EXPECT_EQ(form.ComponentCount(), 2);
    // Loading the same components a second time would duplicate their names.
    EXPECT_THROW(LoadFormDescription(form, good), EFormDescriptionError);
    EXPECT_EQ(form.ComponentCount(), 2);
}

TEST_F(Loader, ReadsAFile) {
    // TempDir ends with a path separator, so the file name can be appended directly.
    const std::string path = testing::TempDir() + "loader_test_form.txt";
    {
        // Binary mode keeps the written line ends as they are on every platform. The inner block
        // closes the stream, so that the text has reached the file before the loader opens it.
        std::ofstream file(path, std::ios::binary);
        file << "object Form1: TTestForm\r\n  Caption = 'From a file'\r\nend\r\n";
    }
    TTestForm form(nullptr);
    LoadFormDescriptionFile(form, path);
    EXPECT_EQ(form.Caption(), "From a file");
    // Deleting the file serves two ends: it cleans up, and it turns the same path into a missing
    // file for the second half of the test.
    std::remove(path.c_str());
    try {
        LoadFormDescriptionFile(form, path);
        FAIL();
    } catch (const EFormDescriptionError& error) {
        // There is no line number in this message, because the failure comes before any text is
        // read.
        EXPECT_EQ(error.Message(), "cannot open form description file '" + path + "'");
    }
}

// The reverse direction: values are read from the live object and turned back into the form in
// which a description would hold them.
TEST_F(Loader, ReadsPropertiesBackAsTheyWouldBeWritten) {
    TTestForm form(nullptr);
    LoadFormDescription(form,
                        "object Form1: TTestForm\n"
                        "  Color = clBtnFace\n"
                        "  Alignment = taCenter\n"
                        "  Options = [toThird, toFirst]\n"
                        "  Font.Height = -13\n"
                        "  Visible = False\n"
                        "  Caption = 'x'\n"
                        "  Left = 7\n"
                        "end\n");
    const TClassInfo& cls = GetClass("TTestForm");
    struct TCase {
        const char* Path;
        TPropertyValue Expected;
    };
    // Numbers that have names come back as identifiers, so Color gives clBtnFace. The options were
    // written as toThird, toFirst and are expected in the other order. Font.Color is not in the
    // text at all, so its entry reads the font's own initial value, and font.height shows that a
    // path is matched without regard to case.
    for (const TCase& c : {TCase{"Color", TPropertyValue::FromIdent("clBtnFace")},
                           TCase{"Alignment", TPropertyValue::FromIdent("taCenter")},
                           TCase{"Options", TPropertyValue::FromSet({"toFirst", "toThird"})},
                           TCase{"font.height", TPropertyValue::FromInteger(-13)},
                           TCase{"Font.Color", TPropertyValue::FromIdent("clWindowText")},
                           TCase{"Visible", TPropertyValue::FromIdent("False")},
                           TCase{"Caption", TPropertyValue::FromString("x")},
                           TCase{"Left", TPropertyValue::FromInteger(7)}}) {
        EXPECT_EQ(GetPropertyValue(form, cls, c.Path), c.Expected) << c.Path;
    }
}

}  // namespace
