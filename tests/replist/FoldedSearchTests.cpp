// Case-folded search: the ASCII path and the full folding must agree, and
// folding must reach beyond ASCII.
#include <gtest/gtest.h>

#include <string>

#include "replist/FoldedSearch.h"

namespace orvex {
namespace {

TEST(FoldedSearch, FindsAndBeginsIgnoringCase) {
    struct Case {
        const char* needle;
        const char* text;
        bool found;
        bool begins;
    };
    const Case cases[] = {
        {"müller", "Hans MÜLLER", true, false},
        {"MÜL", "müller", true, true},
        {"ж", "Жанна", true, true},
        {"ЖАН", "жанна", true, true},
        {"strasse", "Straße", true, true},
        {"ß", "STRASSE", true, false},
        {"\xE2\x84\xAA", "kilo", true, true},  // Kelvin sign
        {"k", "\xE2\x84\xAA" "elvin", true, true},
        {"abc", "xxABC", true, false},
        {"abc", "ab", false, false},
        {"é", "cafe", false, false},
        {"É", "café", true, false},
        {"", "anything", true, true},
        {"", "", true, true},
        {"a", "", false, false},
        {"\xFF", "x\xFFy", true, false},  // invalid bytes match only themselves
        {"\xFF", "xy", false, false},
        {"ä", "a\xCC\x88", false, false},  // no normalisation
        {"[", "{", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.needle) + " in " + c.text);
        const TFoldedSearch search(c.needle);
        EXPECT_EQ(search.FoundIn(c.text), c.found);
        EXPECT_EQ(search.Begins(c.text), c.begins);
    }
}

// Every ASCII pair through both paths: an ASCII text with a non-ASCII byte
// appended takes the full folding, and must give the same answer.
TEST(FoldedSearch, AsciiPathAgreesWithFullFolding) {
    for (int n = 0x20; n < 0x7F; ++n) {
        for (int t = 0x20; t < 0x7F; ++t) {
            const std::string needle(1, static_cast<char>(n));
            const std::string text = std::string("x") + static_cast<char>(t);
            const TFoldedSearch search(needle);
            EXPECT_EQ(search.FoundIn(text), search.FoundIn(text + "é")) << n << " " << t;
        }
    }
}

}  // namespace
}  // namespace orvex
