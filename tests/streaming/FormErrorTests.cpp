// Bad form descriptions: each must raise EFormDescriptionError with a message
// that names the line (and column where the fault is in the text itself) and
// says what is wrong, and must leave the form without half-loaded components.
#include <gtest/gtest.h>

#include "platform/FormDescription.h"
#include "tests/streaming/TestClasses.h"

namespace {

using namespace platform;
using namespace orvex::test;

struct TErrorCase {
    // Becomes the last part of the test's name, so it has to be unique within its suite and may
    // hold only letters, digits and underscores.
    const char* Name;
    std::string Text;
    // Syntax faults begin with "Line N, column M:", faults of meaning with "Line N:" alone. Lines
    // and columns both count from 1.
    std::string Message;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter. Giving
// just the name keeps long texts, such as the string of more than 65536 characters, out of the
// output.
void PrintTo(const TErrorCase& c, std::ostream* os) { *os << c.Name; }

std::string Form(const std::string& body) {
    return "object Form1: TTestForm\n" + body + "end\n";
}

class BadDescription : public testing::TestWithParam<TErrorCase> {
protected:
    // Runs before each case, so a case also works when it is run alone. RegisterTestClasses is
    // thus called many times in one process.
    void SetUp() override { RegisterTestClasses(); }
};

TEST_P(BadDescription, RaisesOneErrorNamingTheLine) {
    TTestForm form(nullptr);
    THandlerTable handlers;
    // The two handlers have different types. PanelMove is known to the table but takes two extra
    // integers, so assigning it to OnShow is refused for its type, and not for an unknown name as
    // FormShoe is.
    handlers.RegisterHandler("FormShow", TNotifyEvent{[](TObject*) {}});
    handlers.RegisterHandler("PanelMove", TTestMoveEvent{[](TObject*, int, int) {}});
    try {
        LoadFormDescription(form, GetParam().Text, handlers);
        // FAIL returns from the test, so the checks after the try block run only when the expected
        // error was caught.
        FAIL() << "no error for: " << GetParam().Text;
    } catch (const EFormDescriptionError& error) {
        // Other exception types are not caught here; one that escapes the loader fails the case,
        // so errors from setters and constructors have to arrive wrapped.
        EXPECT_EQ(error.Message(), GetParam().Message);
    }
    EXPECT_EQ(form.ComponentCount(), 0);
    EXPECT_TRUE(form.Controls().empty());
    // csLoading has to be cleared on the failing path too, or the form would stay marked as being
    // loaded.
    EXPECT_FALSE(form.ComponentState().Contains(csLoading));
}

INSTANTIATE_TEST_SUITE_P(
    Syntax, BadDescription,
    testing::Values(
        TErrorCase{"EmptyText", "", "Line 1, column 1: 'object' expected"},
        TErrorCase{"NotAnObject", "item Form1: TTestForm\nend", "Line 1, column 1: 'object' expected"},
        TErrorCase{"MissingName", "object : TTestForm\nend", "Line 1, column 8: component name expected"},
        TErrorCase{"MissingColon", "object Form1 TTestForm\nend",
                   "Line 1, column 14: ':' expected after the component name"},
        TErrorCase{"KeywordAsClass", "object Form1: end\nend", "Line 1, column 15: class name expected"},
        TErrorCase{"MissingEquals", Form("  Left 5\n"), "Line 2, column 8: '=' expected after property 'Left'"},
        TErrorCase{"MissingValue", Form("  Left =\n"), "Line 3, column 1: property value expected"},
        TErrorCase{"UnterminatedString", Form("  Caption = 'abc\n"), "Line 2, column 13: unterminated string"},
        TErrorCase{"StringEndsWithText", "object Form1: TTestForm\n Caption = 'abc",
                   "Line 2, column 12: unterminated string"},
        TErrorCase{"CharacterCodeTooLarge", Form("  Caption = 'a'#65536\n"),
                   "Line 2, column 16: character code is out of range (0..65535)"},
        TErrorCase{"LoneHighSurrogate", Form("  Caption = 'a'#55357'b'\n"),
                   "Line 2, column 16: unpaired UTF-16 surrogate"},
        TErrorCase{"HighSurrogateAtTheEnd", Form("  Caption = #55357\n"),
                   "Line 2, column 13: unpaired UTF-16 surrogate"},
        TErrorCase{"HighSurrogateThenOtherCode", Form("  Caption = #55357#65\n"),
                   "Line 2, column 13: unpaired UTF-16 surrogate"},
        TErrorCase{"LoneLowSurrogate", Form("  Caption = 'a'#$DE00\n"),
                   "Line 2, column 16: unpaired UTF-16 surrogate"},
        TErrorCase{"TwoHighSurrogates", Form("  Caption = #55357#55357\n"),
                   "Line 2, column 13: unpaired UTF-16 surrogate"},
        TErrorCase{"HashWithoutCode", Form("  Caption = #x\n"),
                   "Line 2, column 14: character code expected after '#'"},
        TErrorCase{"PlusWithoutString", Form("  Caption = 'a' +\n  Left = 1\n"),
                   "Line 3, column 3: string expected after '+'"},
        TErrorCase{"UnterminatedSet", "object Form1: TTestForm\n  Options = [toFirst,",
                   "Line 2, column 22: ']' expected to close the set begun on line 2"},
        TErrorCase{"SetWithoutComma", Form("  Options = [toFirst toSecond]\n"),
                   "Line 2, column 22: ',' or ']' expected in the set"},
        TErrorCase{"NumberInSet", Form("  Options = [1]\n"), "Line 2, column 14: set element expected"},
        TErrorCase{"UnterminatedList", "object Form1: TTestForm\n  Widths = (\n 1\n 2\n",
                   "Line 5, column 1: ')' expected to close the list begun on line 2"},
        TErrorCase{"IdentifierInList", Form("  Widths = (1 two)\n"),
                   "Line 2, column 15: list item expected (an integer or a string)"},
        TErrorCase{"UnterminatedObject", "object Form1: TTestForm\n  object L: TTestLabel\n  end\n",
                   "Line 4, column 1: 'end' expected to close object 'Form1' begun on line 1"},
        TErrorCase{"TrailingGarbage", Form("") + "Left = 3\n",
                   "Line 3, column 1: unexpected text after the end of the root object"},
        TErrorCase{"SecondRootObject", Form("") + Form(""),
                   "Line 3, column 1: unexpected text after the end of the root object"},
        TErrorCase{"PropertyAfterChild", Form("  object L: TTestLabel\n  end\n  Left = 1\n"),
                   "Line 4, column 3: property 'Left' must come before the nested objects"},
        TErrorCase{"StrayCharacter", Form("  Left = 1;\n"), "Line 2, column 11: unexpected character ';'"},
        TErrorCase{"ControlCharacter", Form("  Left = \x01\n"), "Line 2, column 10: unexpected character #1"},
        TErrorCase{"FloatWithoutExponentDigits", Form("  Scale = 1.5e\n"),
                   "Line 2, column 15: digit expected in the exponent"},
        TErrorCase{"ExponentSignWithoutDigits", Form("  Scale = 1e+\n"),
                   "Line 2, column 12: unexpected character 'e' in a number"},
        TErrorCase{"SecondDecimalPoint", Form("  Scale = 1.5.2\n"),
                   "Line 2, column 14: unexpected character '.' in a number"},
        TErrorCase{"LetterAfterFloat", Form("  Scale = 2.5x\n"),
                   "Line 2, column 14: unexpected character 'x' in a number"},
        TErrorCase{"FloatOutOfRange", Form("  Scale = 1e999\n"),
                   "Line 2, column 11: floating-point number is out of range"},
        TErrorCase{"FractionOfHex", Form("  Left = $1.5\n"),
                   "Line 2, column 12: unexpected character '.' in a hexadecimal number"},
        TErrorCase{"UnterminatedBinary", "object Form1: TTestForm\n  Picture.Data = {\n 0102\n",
                   "Line 4, column 1: '}' expected to close the binary data begun on line 2"},
        TErrorCase{"OddBinaryDigits", Form("  Picture.Data = {012}\n"),
                   "Line 2, column 18: binary data has an odd number of hexadecimal digits"},
        TErrorCase{"NonHexInBinary", Form("  Picture.Data = {01G2}\n"),
                   "Line 2, column 21: unexpected character 'G' in binary data"},
        TErrorCase{"UnterminatedCollection", "object Form1: TTestForm\n  Sections = <\n  item\n  end\n",
                   "Line 5, column 1: '>' expected to close the collection begun on line 2"},
        TErrorCase{"CollectionWithoutItem", Form("  Sections = < Width = 1 end >\n"),
                   "Line 2, column 16: 'item' or '>' expected in the collection"},
        TErrorCase{"UnterminatedCollectionItem", "object Form1: TTestForm\n  Sections = <\n  item\n   Width = 1\n",
                   "Line 5, column 1: 'end' expected to close the item begun on line 3"},
        TErrorCase{"ObjectInCollectionItem", Form("  Sections = < item object L: TTestLabel end end >\n"),
                   "Line 2, column 21: property name or 'end' expected in the collection item"},
        TErrorCase{"ValueMissingInCollectionItem", Form("  Sections = < item Width = end >\n"),
                   "Line 2, column 29: property value expected"},
        TErrorCase{"CollectionsNestedTooDeep",
                   [] {
                       std::string text = "object Form1: TTestForm\n  Sections = ";
                       // Each turn opens one more collection and adds 11 characters, so the 32nd
                       // opens in column 14 + 31 * 11 = 355. The root object already counts as one
                       // level; 31 collections fill the limit of 32, and the 32nd goes past it.
                       // That is why the loop can stop short of the limit itself.
                       for (int i = 0; i < kMaxFormNesting; ++i) text += "< item P = ";
                       // The collections are never closed. This does not matter, as the depth
                       // error in column 355 has to be raised before the end of the text is found
                       // too early.
                       return text + "1";
                   }(),
                   "Line 2, column 355: objects are nested more than 32 deep"},
        TErrorCase{"OrderIndexNotANumber", Form("  object L: TTestLabel [x]\n  end\n"),
                   "Line 2, column 25: order index expected (an integer from 0)"},
        TErrorCase{"NegativeOrderIndex", Form("  object L: TTestLabel [-1]\n  end\n"),
                   "Line 2, column 25: order index expected (an integer from 0)"},
        TErrorCase{"OrderIndexUnclosed", Form("  object L: TTestLabel [1\n  end\n"),
                   "Line 3, column 3: ']' expected after the order index"},
        TErrorCase{"InheritedWithoutName", "inherited : TTestForm\nend",
                   "Line 1, column 11: component name expected"},
        TErrorCase{"LetterInNumber", Form("  Left = 12ab\n"),
                   "Line 2, column 12: unexpected character 'a' in a number"},
        TErrorCase{"IntegerTooLarge", Form("  Left = 9223372036854775808\n"),
                   "Line 2, column 10: integer is too large"},
        TErrorCase{"HexTooLarge", Form("  Left = $10000000000000000\n"), "Line 2, column 10: integer is too large"},
        TErrorCase{"DollarWithoutDigits", Form("  Left = $\n"),
                   "Line 2, column 11: hexadecimal digit expected after '$'"},
        TErrorCase{"MinusWithoutDigits", Form("  Left = -x\n"), "Line 2, column 11: number expected after '-'"},
        TErrorCase{"DotWithoutName", Form("  Font. = 1\n"), "Line 2, column 8: name expected after '.'"},
        TErrorCase{"NestedTooDeep",
                   [] {
                       std::string text;
                       for (int i = 0; i <= kMaxFormNesting; ++i)
                           text += "object O" + std::to_string(i) + ": TTestPanel\n";
                       // No object is closed, and the root is a TTestPanel where the form is a
                       // TTestForm. The depth error has to win over both.
                       return text;
                   }(),
                   "Line 33, column 1: objects are nested more than 32 deep"},
        TErrorCase{"StringTooLong", Form("  Caption = '" + std::string(kMaxFormStringLength, 'x') + "' + 'y'\n"),
                   "Line 2, column 13: string is longer than 65536 characters"},
        TErrorCase{"NameTooLong", Form("  " + std::string(300, 'a') + " = 1\n"),
                   "Line 2, column 3: name is longer than 255 characters"}),
    [](const testing::TestParamInfo<TErrorCase>& info) { return std::string(info.param.Name); });

// Here the text is well formed and the fault lies in what it asks for. For a known property the
// message names the class that registered it, so Left on Form1 is reported for TTestControl; for
// an unknown one it names the object's own class. Properties are set in the order written: Widths
// before Columns fails at column index 0, so the cases about single Widths items set Columns
// first. Names ignore case and are unique in the whole form: PANEL1 inside P2 clashes with the
// outer Panel1. Range limits follow the property: Small stops at 32767, Left at 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Meaning, BadDescription,
    testing::Values(
        TErrorCase{"UnknownProperty", Form("  object L: TTestLabel\n    Captoin = 'x'\n  end\n"),
                   "Line 3: property 'Captoin' does not exist in class TTestLabel"},
        TErrorCase{"UnknownNestedProperty", Form("  Font.Heigth = 3\n"),
                   "Line 2: property 'Heigth' does not exist in class TFont"},
        TErrorCase{"PathThroughScalar", Form("  Left.Top = 3\n"),
                   "Line 2: property 'Left' of class TTestControl has no sub-properties"},
        TErrorCase{"ObjectGivenAValue", Form("  Font = 3\n"),
                   "Line 2: property 'Font' of class TTestControl is an object: set its properties one by one, "
                   "e.g. Font.Name"},
        TErrorCase{"UnknownClass", Form("  object L: TTestLabl\n  end\n"), "Line 2: class 'TTestLabl' is not registered"},
        TErrorCase{"NotAComponentClass", Form("  object F: TFont\n  end\n"),
                   "Line 2: class TFont is not a component class"},
        TErrorCase{"RootOfAnotherClass", "object Form1: TTestLabel\nend\n",
                   "Line 1: the root object is a TTestForm, not a TTestLabel"},
        TErrorCase{"RootClassUnknown", "object Form1: TNothing\nend\n", "Line 1: class 'TNothing' is not registered"},
        TErrorCase{"DuplicateName", Form("  object L: TTestLabel\n  end\n  object l: TTestLabel\n  end\n"),
                   "Line 4: a component named 'l' already exists"},
        TErrorCase{"DuplicateNameNestedDeeper",
                   Form("  object Panel1: TTestPanel\n    object L: TTestLabel\n    end\n  end\n"
                        "  object P2: TTestPanel\n    object PANEL1: TTestLabel\n    end\n  end\n"),
                   "Line 7: a component named 'PANEL1' already exists"},
        TErrorCase{"StringForInteger", Form("  Left = '5'\n"),
                   "Line 2: property 'Left' of class TTestControl expects an integer, not a string"},
        TErrorCase{"IdentifierForInteger", Form("  Left = clRed\n"),
                   "Line 2: property 'Left' of class TTestControl expects an integer, not an identifier"},
        TErrorCase{"IntegerBelowInt32", Form("  Left = -2147483649\n"),
                   "Line 2: value -2147483649 is out of range for property 'Left' of class TTestControl "
                   "(-2147483648..2147483647)"},
        TErrorCase{"IntegerAboveSetterType", Form("  Small = 40000\n"),
                   "Line 2: value 40000 is out of range for property 'Small' of class TTestControl (-32768..32767)"},
        TErrorCase{"ColourBeyond32Bits", Form("  Color = $100000000\n"),
                   "Line 2: value 4294967296 is out of range for property 'Color' of class TTestControl "
                   "(-2147483648..2147483647)"},
        TErrorCase{"FloatInAnIntegerList", Form("  Columns = 1\n  Widths = (1.5)\n"),
                   "Line 3: item 1 of property 'Widths' of class TTestPanel is a floating-point number, not an integer"},
        TErrorCase{"UnknownColour", Form("  Color = clPurpel\n"),
                   "Line 2: 'clPurpel' is not a known value of property 'Color' of class TTestControl"},
        TErrorCase{"StringForColour", Form("  Color = 'red'\n"),
                   "Line 2: property 'Color' of class TTestControl expects a colour, not a string"},
        TErrorCase{"NotABoolean", Form("  Visible = Yes\n"),
                   "Line 2: property 'Visible' of class TTestControl expects True or False, not 'Yes'"},
        TErrorCase{"IntegerForBoolean", Form("  Visible = 1\n"),
                   "Line 2: property 'Visible' of class TTestControl expects True or False, not an integer"},
        TErrorCase{"IdentifierForString", Form("  Caption = Hello\n"),
                   "Line 2: property 'Caption' of class TTestForm expects a string, not an identifier"},
        TErrorCase{"UnknownEnumeration", Form("  Alignment = taMiddle\n"),
                   "Line 2: 'taMiddle' is not a value of property 'Alignment' of class TTestControl"},
        TErrorCase{"IntegerForEnumeration", Form("  Alignment = 2\n"),
                   "Line 2: property 'Alignment' of class TTestControl expects an identifier, not an integer"},
        TErrorCase{"UnknownSetElement", Form("  Options = [toFirst, toFifth]\n"),
                   "Line 2: 'toFifth' is not an element of property 'Options' of class TTestControl"},
        TErrorCase{"IdentifierForSet", Form("  Options = toFirst\n"),
                   "Line 2: property 'Options' of class TTestControl expects a set, not an identifier"},
        TErrorCase{"FloatForInteger", Form("  Left = 1.5\n"),
                   "Line 2: property 'Left' of class TTestControl expects an integer, not a floating-point number"},
        TErrorCase{"FloatForString", Form("  object L: TTestLabel\n    Caption = 6.0e-1\n  end\n"),
                   "Line 3: property 'Caption' of class TTestLabel expects a string, not a floating-point number"},
        TErrorCase{"BinaryForList", Form("  Items = {0102}\n"),
                   "Line 2: property 'Items' of class TTestPanel expects a list, not binary data"},
        TErrorCase{"CollectionForSet", Form("  Options = <>\n"),
                   "Line 2: property 'Options' of class TTestControl expects a set, not a collection"},
        TErrorCase{"CollectionForColour", Form("  Color = < item end >\n"),
                   "Line 2: property 'Color' of class TTestControl expects a colour, not a collection"},
        TErrorCase{"StringForFloat", Form("  Scale = '1.5'\n"),
                   "Line 2: property 'Scale' of class TTestPanel expects a floating-point number, not a string"},
        TErrorCase{"ListForBinary", Form("  Picture.Data = (1 2)\n"),
                   "Line 2: property 'Picture' of class TTestPanel expects binary data, not a list"},
        TErrorCase{"ListForCollection", Form("  Sections = ()\n"),
                   "Line 2: property 'Sections' of class TTestPanel expects a collection, not a list"},
        TErrorCase{"CollectionOnALabel", Form("  object L: TTestLabel\n    Sections = <>\n  end\n"),
                   "Line 3: property 'Sections' does not exist in class TTestLabel"},
        TErrorCase{"OtherSubPropertyOfAList", Form("  Items.Text = ('a')\n"),
                   "Line 2: property 'Items' of class TTestPanel has no sub-properties"},
        TErrorCase{"InheritedComponentMissing", Form("  inherited L: TTestLabel\n  end\n"),
                   "Line 2: inherited component 'L' does not exist"},
        TErrorCase{"InheritedOfUnknownClass", Form("  inherited L: TNoSuchLabel\n  end\n"),
                   "Line 2: class 'TNoSuchLabel' is not registered"},
        TErrorCase{"IntegerForList", Form("  Widths = 5\n"),
                   "Line 2: property 'Widths' of class TTestPanel expects a list, not an integer"},
        TErrorCase{"StringInIntegerList", Form("  Columns = 2\n  Widths = (1 'x')\n"),
                   "Line 3: item 2 of property 'Widths' of class TTestPanel is a string, not an integer"},
        TErrorCase{"ListItemOutOfRange", Form("  Columns = 2\n  Widths = (1 3000000000)\n"),
                   "Line 3: value 3000000000 of item 2 is out of range for property 'Widths' of class TTestPanel "
                   "(-2147483648..2147483647)"},
        TErrorCase{"IntegerInStringList", Form("  Items = ('a' 2)\n"),
                   "Line 2: item 2 of property 'Items' of class TTestPanel is an integer, not a string"},
        TErrorCase{"UnknownHandler", Form("  OnShow = FormShoe\n"),
                   "Line 2: handler 'FormShoe' for property 'OnShow' of class TTestForm is not registered"},
        TErrorCase{"HandlerOfWrongType", Form("  OnShow = PanelMove\n"),
                   "Line 2: handler 'PanelMove' does not have the type of event 'OnShow' of class TTestForm"},
        TErrorCase{"StringForHandler", Form("  OnShow = 'FormShow'\n"),
                   "Line 2: property 'OnShow' of class TTestForm expects a handler name, not a string"},
        TErrorCase{"SetterFailsBecauseOfOrder", Form("  Widths = (10 20)\n  Columns = 2\n"),
                   "Line 2: setting Form1.Widths failed: column index 0 out of range"},
        TErrorCase{"ConstructorFails", Form("  object B: TTestBroken\n  end\n"),
                   "Line 2: creating B failed: no resources for TTestBroken"},
        TErrorCase{"ControlInsideLabel",
                   Form("  object L: TTestLabel\n    object Inner: TTestLabel\n    end\n  end\n"),
                   "Line 3: placing Inner in L failed: TTestLabel cannot hold controls"},
        TErrorCase{"FaultAfterSeveralComponents",
                   Form("  object P: TTestPanel\n    object L1: TTestLabel\n    end\n  end\n"
                        "  object L2: TTestLabel\n    Left = x\n  end\n"),
                   "Line 7: property 'Left' of class TTestControl expects an integer, not an identifier"}),
    [](const testing::TestParamInfo<TErrorCase>& info) { return std::string(info.param.Name); });

// The parameterized cases begin with an empty form. Here the form already owns a component, so the
// names taken before loading have to be checked along with those in the text.
TEST(BadDescriptionCause, NameOfAComponentTheRootHadBeforeLoadingIsTaken) {
    RegisterTestClasses();
    TTestForm form(nullptr);
    auto* existing = new TTestLabel(&form);
    // The text below spells the name EXISTING, so the clash is found only if case is ignored.
    existing->SetName("Existing");
    try {
        LoadFormDescription(form, Form("  object L: TTestLabel\n  end\n  object EXISTING: TTestLabel\n  end\n"));
        FAIL();
    } catch (const EFormDescriptionError& error) {
        EXPECT_EQ(error.Message(), "Line 4: a component named 'EXISTING' already exists");
    }
    // One component means that existing is still there and L is gone. Removing everything would
    // give 0, and leaving L behind would give at least 2.
    EXPECT_EQ(form.ComponentCount(), 1) << "the loaded label is freed again";
}

// The loader reports a failing setter as its own error with the line added and keeps the first
// exception nested inside, so that a caller can still get at the cause by its type.
TEST(BadDescriptionCause, KeepsTheSettersExceptionNested) {
    RegisterTestClasses();
    TTestForm form(nullptr);
    try {
        // No Columns line comes before Widths, so there is no column 0 and the setter throws. The
        // same kind of fault is checked for its full message in SetterFailsBecauseOfOrder.
        LoadFormDescription(form, Form("  Widths = (10)\n"));
        FAIL();
    } catch (const EFormDescriptionError& error) {
        EXPECT_EQ(error.Line(), 2);
        // Column 0 stands for no column, as real columns count from 1. Such an error has only a
        // line in its message.
        EXPECT_EQ(error.Column(), 0);
        try {
            // Throws the nested exception if there is one and otherwise returns, so reaching the
            // next statement means that the cause was lost.
            std::rethrow_if_nested(error);
            FAIL() << "no nested cause";
        } catch (const EFormDescriptionError&) {
            // Handlers are tried in order, so this one has to stay above the one for Exception. A
            // loader error found inside a loader error would mean a double wrapping, and it fails
            // the test.
            FAIL() << "the cause is the setter's own exception";
        } catch (const Exception& cause) {
            EXPECT_EQ(cause.Message(), "column index 0 out of range");
        }
    }
}

// The numbers have to be available through Line() and Column() too, so that a caller can use them
// without taking the message apart.
TEST(BadDescriptionCause, SyntaxErrorsCarryLineAndColumn) {
    RegisterTestClasses();
    TTestForm form(nullptr);
    try {
        LoadFormDescription(form, "object Form1: TTestForm\n  Left = ?\nend");
        FAIL();
    } catch (const EFormDescriptionError& error) {
        EXPECT_EQ(error.Line(), 2);
        EXPECT_EQ(error.Column(), 10);
    }
}

}  // namespace
