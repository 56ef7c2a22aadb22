// The parser on its own: every kind of value as written, and the structure of
// the object tree it builds.
#include <gtest/gtest.h>

#include "platform/FormDescription.h"

namespace {

using platform::ParseFormDescription;
using platform::TFormObject;
using platform::TPropertyValue;

// These short forms let each table row below read as written text and expected value. Integers are
// 64 bits wide, so $FF00000F stays the positive number 4278190095 at this stage; turning it into a
// 32-bit colour is left to the loader.
TPropertyValue Integer(std::int64_t value) { return TPropertyValue::FromInteger(value); }
// Takes a std::string and not a C string alone, so that a text with a zero byte inside can be
// expected at its full length, as in the row for #0.
TPropertyValue String(std::string text) { return TPropertyValue::FromString(std::move(text)); }
// The parser does not resolve names. False, clBtnFace and the dotted Form1.Menu all come out as
// identifiers spelled as in the text.
TPropertyValue Ident(std::string text) { return TPropertyValue::FromIdent(std::move(text)); }
// Elements are kept as names, since the parser does not know which enumeration they belong to.
TPropertyValue Set(std::vector<std::string> elements) { return TPropertyValue::FromSet(std::move(elements)); }
// Items are separated by blanks or line breaks and may be of different kinds. Each number keeps
// its own kind, so 2 in a list beside -0.5 is still an integer.
TPropertyValue List(std::vector<TPropertyValue> items) { return TPropertyValue::FromList(std::move(items)); }
// A fraction or an exponent makes a decimal number a float: 1E5 is the float 100000. After a
// dollar sign E is a digit, so $1E5 is the integer 485.
TPropertyValue Float(double value) { return TPropertyValue::FromFloat(value); }
// Two hexadecimal digits make one byte, and line breaks between them do not count: 0102, 03 and 04
// on three lines give the four bytes 1, 2, 3, 4.
TPropertyValue Binary(std::vector<std::uint8_t> bytes) { return TPropertyValue::FromBinary(std::move(bytes)); }
// Each item is a list of name and value pairs, and an item without properties is kept as an empty
// list. The nested braces in the rows below are, from outside in, the items, one item and one
// pair.
TPropertyValue Collection(platform::TCollectionItems items) {
    return TPropertyValue::FromCollection(std::move(items));
}

// Name becomes part of the test's name, so it must be unique in the table and made of letters,
// digits or underscores. Written is pasted behind an equals sign and may span several lines.
struct TValueCase {
    const char* Name;
    const char* Written;
    TPropertyValue Expected;
};

// GoogleTest finds this through the namespace of TValueCase, so the two must stay together.
// Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const TValueCase& c, std::ostream* os) { *os << c.Name; }

class ParsedValue : public testing::TestWithParam<TValueCase> {};

// The value is wrapped in the smallest object that can hold it. The line break before end matters:
// it closes the comment in the row ValueThenComment, which would otherwise swallow the end.
TEST_P(ParsedValue, MatchesWhatWasWritten) {
    const std::string text = std::string("object A: TX\n  P = ") + GetParam().Written + "\nend\n";
    const TFormObject root = ParseFormDescription(text);
    // Guards the index below, and also catches a value that was split, with its rest read as a
    // second property.
    ASSERT_EQ(root.Properties.size(), 1u);
    EXPECT_EQ(root.Properties[0].Value, GetParam().Expected);
}

// The rows sit at the edges of the rules. The smallest integer has a magnitude one above the
// largest positive one, so its sign must be known when the range is checked. Pieces of a string
// join directly or across a plus sign, but in a list a blank starts a new item. Two surrogate
// codes make one character: #55357#56832 is D83D DE00, which is U+1F600 and the four bytes F0 9F
// 98 80. That must also work when a plus sign stands between the halves. Code 233 stays the single
// byte E9.
INSTANTIATE_TEST_SUITE_P(
    Values, ParsedValue,
    testing::Values(
        TValueCase{"Decimal", "360", Integer(360)},
        TValueCase{"Negative", "-13", Integer(-13)},
        TValueCase{"Zero", "0", Integer(0)},
        TValueCase{"Hex", "$00F0E0D0", Integer(0xF0E0D0)},
        TValueCase{"HexLowerCase", "$ff", Integer(255)},
        TValueCase{"NegativeHex", "-$10", Integer(-16)},
        TValueCase{"HexAboveInt32", "$FF00000F", Integer(0xFF00000F)},
        TValueCase{"LargestInteger", "9223372036854775807", Integer(INT64_MAX)},
        TValueCase{"SmallestInteger", "-9223372036854775808", Integer(INT64_MIN)},
        TValueCase{"PlainString", "'Exit'", String("Exit")},
        TValueCase{"EmptyString", "''", String("")},
        TValueCase{"DoubledQuote", "'It''s'", String("It's")},
        TValueCase{"OnlyAQuote", "''''", String("'")},
        TValueCase{"CharacterCodes", "#13#10", String("\r\n")},
        TValueCase{"CodesBetweenPieces", "'It''s'#13#10'two lines'", String("It's\r\ntwo lines")},
        TValueCase{"HexCharacterCode", "#$41'B'", String("AB")},
        TValueCase{"CodeZero", "'a'#0'b'", String(std::string("a\0b", 3))},
        TValueCase{"HighCharacterCode", "#255", String("\xFF")},
        TValueCase{"ContinuedOnNextLine", "'Drag and ' +\n    'drop'", String("Drag and drop")},
        TValueCase{"ContinuedTwice", "'a' +\n 'b' + #67", String("abC")},
        TValueCase{"SlashesInString", "'http://x'", String("http://x")},
        TValueCase{"ByteAboveAscii", "'caf\xE9'", String("caf\xE9")},
        TValueCase{"Identifier", "clBtnFace", Ident("clBtnFace")},
        TValueCase{"Boolean", "False", Ident("False")},
        TValueCase{"DottedIdentifier", "Form1.Menu", Ident("Form1.Menu")},
        TValueCase{"EmptySet", "[]", Set({})},
        TValueCase{"Set", "[goFixedVertLine, goFixedHorzLine, goVertLine]",
                   Set({"goFixedVertLine", "goFixedHorzLine", "goVertLine"})},
        TValueCase{"SetOverLines", "[\n a,\n b ]", Set({"a", "b"})},
        TValueCase{"EmptyList", "()", List({})},
        TValueCase{"IntegerListOverLines", "(\n    151\n    147)", List({Integer(151), Integer(147)})},
        TValueCase{"StringList", "('a' 'b''c')", List({String("a"), String("b'c")})},
        TValueCase{"MixedList", "(1 'x' -2)", List({Integer(1), String("x"), Integer(-2)})},
        TValueCase{"ValueThenComment", "42 // the answer", Integer(42)},
        // Floating-point numbers.
        TValueCase{"Float", "1.5", Float(1.5)},
        TValueCase{"NegativeFloat", "-0.25", Float(-0.25)},
        TValueCase{"FloatWithExponent", "6.0e-1", Float(0.6)},
        TValueCase{"UpperCaseExponentWithoutFraction", "1E5", Float(100000.0)},
        TValueCase{"ExponentWithPlus", "2.5e+2", Float(250.0)},
        TValueCase{"NegativeExponentNumber", "-3E2", Float(-300.0)},
        TValueCase{"FloatZero", "0.0", Float(0.0)},
        TValueCase{"FloatsInAList", "( 71.4375 1899.70833333333 )", List({Float(71.4375), Float(1899.70833333333)})},
        TValueCase{"NumbersOfBothKindsInAList", "(\n    -0.5\n    2\n    1E3 'x')",
                   List({Float(-0.5), Integer(2), Float(1000.0), String("x")})},
        TValueCase{"HexWithDigitE", "$1E5", Integer(0x1E5)},
        // Binary data.
        TValueCase{"EmptyBinary", "{}", Binary({})},
        TValueCase{"Binary", "{0954FF00}", Binary({0x09, 0x54, 0xFF, 0x00})},
        TValueCase{"BinaryLowerCase", "{abcd}", Binary({0xAB, 0xCD})},
        TValueCase{"BinaryOverLines", "{\n    0102\n    03\n    04}", Binary({1, 2, 3, 4})},
        // Collections.
        TValueCase{"EmptyCollection", "<>", Collection({})},
        TValueCase{"CollectionOfOneItem", "<\n    item\n      Width = 64\n    end>",
                   Collection({{{"Width", Integer(64)}}})},
        TValueCase{"CollectionItems",
                   "<\n item\n  Title.Caption = 'Name'\n  Width = 80\n end\n item\n end\n item\n  Scale = 0.5\n end>",
                   Collection({{{"Title.Caption", String("Name")}, {"Width", Integer(80)}},
                               {},
                               {{"Scale", Float(0.5)}}})},
        TValueCase{"NestedCollection", "< item Bands = < item Tag = 1 end > end >",
                   Collection({{{"Bands", Collection({{{"Tag", Integer(1)}}})}}})},
        TValueCase{"CollectionWithEveryValue",
                   "< item S = [a] L = (1) B = {01} I = clRed end >",
                   Collection({{{"S", Set({"a"})}, {"L", List({Integer(1)})}, {"B", Binary({1})},
                                {"I", Ident("clRed")}}})},
        // Character codes above 255 are UTF-16 code units and become UTF-8.
        TValueCase{"TwoByteCharacter", "#1056", String("\xD0\xA0")},
        TValueCase{"CyrillicWord", "#1052#1080#1088", String("\xD0\x9C\xD0\xB8\xD1\x80")},
        TValueCase{"ThreeByteCharacter", "#26085'x'", String("\xE6\x97\xA5x")},
        TValueCase{"HexCodeAbove255", "#$20AC", String("\xE2\x82\xAC")},
        TValueCase{"LargestCodeUnit", "#65535", String("\xEF\xBF\xBF")},
        TValueCase{"SurrogatePair", "#55357#56832", String("\xF0\x9F\x98\x80")},
        TValueCase{"SurrogatePairAcrossPlus", "'a'#$D83D +\n #$DE00", String("a\xF0\x9F\x98\x80")},
        TValueCase{"CodeBelow256StaysAByte", "#233#1056", String("\xE9\xD0\xA0")},
        TValueCase{"StringsOfAList", "(\n    'Zeile 1'\n    #1044#1072)",
                   List({String("Zeile 1"), String("\xD0\x94\xD0\xB0")})}),
    [](const testing::TestParamInfo<TValueCase>& info) { return std::string(info.param.Name); });

// Checks names, nesting and positions together, since later error messages depend on the line
// numbers stored here.
TEST(ParsedStructure, KeepsObjectsPropertiesAndLines) {
    const TFormObject root = ParseFormDescription(
        "// a comment line\r\n"
        "OBJECT Form1: TForm1\r\n"
        "  Left = 360\r\n"
        "  Font.Height = -13\r\n"
        "  object Label1: TLabel\r\n"
        "    Caption = 'x'\r\n"
        "  End\r\n"
        "  object Panel1: TPanel\n"
        "    object Inner: TLabel\n"
        "    end\n"
        "  end\n"
        "end");
    EXPECT_EQ(root.Name, "Form1");
    EXPECT_EQ(root.ClassName, "TForm1");
    EXPECT_EQ(root.Line, 2);
    ASSERT_EQ(root.Properties.size(), 2u);
    EXPECT_EQ(root.Properties[0].Name, "Left");
    // A dotted name stays one property here; following the path into the nested object is the
    // loader's work.
    EXPECT_EQ(root.Properties[1].Name, "Font.Height");
    EXPECT_EQ(root.Properties[1].Line, 4);
    // Columns count from 1 and point at the name, so two spaces of indentation give 3.
    EXPECT_EQ(root.Properties[1].Column, 3);
    ASSERT_EQ(root.Children.size(), 2u);
    EXPECT_EQ(root.Children[0].Name, "Label1");
    EXPECT_EQ(root.Children[0].Properties[0].Line, 6);
    ASSERT_EQ(root.Children[1].Children.size(), 1u);
    EXPECT_EQ(root.Children[1].Children[0].Name, "Inner");
    // Inner comes after the change of line ends, so a parser that counted the two-character ends
    // twice would report a larger number.
    EXPECT_EQ(root.Children[1].Children[0].Line, 9);
}

// The keyword and the bracketed index belong to each object on its own, so root and child are
// checked separately.
TEST(ParsedStructure, ReadsEveryOpeningKeywordAndOrderIndices) {
    using platform::TFormObjectKind;
    // An index of -1 stands for no brackets in the text. It cannot be 0, because [0] is a valid
    // index and appears in one of the cases.
    struct TCase {
        const char* Name;
        const char* Text;
        TFormObjectKind RootKind;
        int RootIndex;
        TFormObjectKind ChildKind;
        int ChildIndex;
    };
    const TCase cases[] = {
        {"PlainObjects", "object F: TF\n object P: TP\n end\nend", TFormObjectKind::Object, -1,
         TFormObjectKind::Object, -1},
        {"InheritedRootAndChild", "inherited F: TF\n inherited P: TP\n end\nend", TFormObjectKind::Inherited, -1,
         TFormObjectKind::Inherited, -1},
        {"InlineRootAndChild", "INLINE F: TF\n Inline P: TP\n end\nend", TFormObjectKind::Inline, -1,
         TFormObjectKind::Inline, -1},
        {"OrderIndexOnChild", "object F: TF\n object Panel1: TPanel [0]\n end\nend", TFormObjectKind::Object,
         -1, TFormObjectKind::Object, 0},
        {"OrderIndexOnBoth", "inherited F: TF [3]\n inline P: TP[12]\n end\nend", TFormObjectKind::Inherited, 3,
         TFormObjectKind::Inline, 12},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TFormObject root = ParseFormDescription(c.Text);
        EXPECT_EQ(root.Kind, c.RootKind);
        EXPECT_EQ(root.OrderIndex, c.RootIndex);
        // The child is indexed below, so the test must stop here if it is missing.
        ASSERT_EQ(root.Children.size(), 1u);
        EXPECT_EQ(root.Children[0].Kind, c.ChildKind);
        EXPECT_EQ(root.Children[0].OrderIndex, c.ChildIndex);
        // Each text puts its child on the second line, so this one number fits all the cases.
        EXPECT_EQ(root.Children[0].Line, 2);
    }
}

// A value that covers several lines must move the line count on by all of them, or each later
// error would name a line too far up.
TEST(ParsedStructure, KeepsLinesAfterCollectionsAndBinaryDataOverSeveralLines) {
    const TFormObject root = ParseFormDescription(
        "object A: TX\n"
        "  Columns = <\n"
        "    item\n"
        "      Width = 1\n"
        "    end>\n"
        "  Picture.Data = {\n"
        "    0102\n"
        "    0304}\n"
        "  Items.Strings = (\n"
        "    'a'\n"
        "    'b')\n"
        "  Tag = 5\n"
        "end");
    // Width sits inside the collection's item and must not be counted as a property of the object,
    // which leaves four.
    ASSERT_EQ(root.Properties.size(), 4u);
    EXPECT_EQ(root.Properties[1].Name, "Picture.Data");
    EXPECT_EQ(root.Properties[1].Line, 6);
    EXPECT_EQ(root.Properties[2].Name, "Items.Strings");
    EXPECT_EQ(root.Properties[2].Line, 9);
    EXPECT_EQ(root.Properties[3].Line, 12);
}

TEST(ParsedStructure, CountsLinesOfContinuedStringsAndLoneCarriageReturns) {
    const TFormObject root = ParseFormDescription("object A: TX\r  S = 'a' +\r\n 'b'\n  N = 1\nend");
    ASSERT_EQ(root.Properties.size(), 2u);
    EXPECT_EQ(root.Properties[0].Line, 2);
    EXPECT_EQ(root.Properties[1].Line, 4);
}

// The limit itself is still allowed, and the root counts as the first level.
TEST(ParsedStructure, AcceptsNestingUpToTheLimit) {
    std::string text;
    for (int i = 0; i < platform::kMaxFormNesting; ++i) text += "object O" + std::to_string(i) + ": TX\n";
    for (int i = 0; i < platform::kMaxFormNesting; ++i) text += "end\n";
    // The walk goes by pointer, so the deep tree is not copied at each step. The pointers lead
    // into root and stay valid as long as it does.
    const TFormObject* object = nullptr;
    const TFormObject root = ParseFormDescription(text);
    object = &root;
    // Starts at 1 because the root has already been reached before the first step down.
    int depth = 1;
    while (!object->Children.empty()) {
        object = &object->Children[0];
        ++depth;
    }
    EXPECT_EQ(depth, platform::kMaxFormNesting);
}

// The longest length is inclusive and counts the characters of the value, without the two quotes
// around it.
TEST(ParsedStructure, AcceptsAStringOfTheLongestLength) {
    const std::string longest(platform::kMaxFormStringLength, 'x');
    const TFormObject root = ParseFormDescription("object A: TX\n S = '" + longest + "'\nend");
    EXPECT_EQ(root.Properties[0].Value.Text.size(), platform::kMaxFormStringLength);
}

}  // namespace
