/*
 * Checks how SplitString cuts a text into parts, comparing both the count it returns and the array
 * it fills, and where it stops cutting.
 */
#include <gtest/gtest.h>

#include "base/Orvex_stringl.h"

namespace orvex {
namespace {

TEST(SplitString, CutsAtEverySeparator) {
    struct Case {
        const char* name;
        std::string text;
        std::string sep;
        TOpenStringArray parts;
    };
    // There is one more part than there are cuts, so even an empty text gives one empty part.
    const Case cases[] = {
        {"pieces with an empty one", "x|y||z", "|", {"x", "y", "", "z"}},
        {"empty text", "", "|", {""}},
        {"separator at the end", "a|", "|", {"a", ""}},
        {"separator at the start", "|a", "|", {"", "a"}},
        {"no separator", "plain", "|", {"plain"}},
        {"line feeds", "Name\nfirst", "\n", {"Name", "first"}},
        {"longer separator", "a--b-c--", "--", {"a", "b-c", ""}},
        {"empty separator never matches", "a|b", "", {"a|b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old element must be gone afterwards: the array is replaced, not added to.
        TOpenStringArray parts = {"stale"};
        EXPECT_EQ(SplitString(c.text, c.sep, parts), static_cast<int>(c.parts.size()));
        EXPECT_EQ(parts, c.parts);
    }
}

TEST(SplitString, StopsAfter999CutsAndKeepsTheRestWhole) {
    std::string text;
    for (int i = 0; i < 1200; ++i) text += "p|";
    TOpenStringArray parts;
    EXPECT_EQ(SplitString(text, "|", parts), 1000);
    ASSERT_EQ(parts.size(), 1000u);
    EXPECT_EQ(parts[998], "p");
    std::string rest;
    // Parts 0 to 998 used up 999 pieces, so the last part holds the other 201 with their
    // separators, the final one included.
    for (int i = 999; i < 1200; ++i) rest += "p|";
    EXPECT_EQ(parts[999], rest);
}

}  // namespace
}  // namespace orvex
