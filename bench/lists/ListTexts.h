// What every list and vector of rows in this program holds: row r has the
// demo's kind of name ("first-name surname", drawn from the demo's tables) in
// column 1 and a password of the demo's length in column 2, drawn from a fixed
// seed so that every run fills the same rows. The texts are made once, for the
// largest size asked, before anything is timed or measured.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// Makes the texts of rows 1..Rows unless they exist already.
void PrepareTexts(int Rows);
const std::string& NameOf(int Row);
const std::string& PasswordOf(int Row);
const std::string& TextOf(int Col, int Row);

// The baseline: the same rows as plain strings.
using TVectorRows = std::vector<std::array<std::string, 2>>;
TVectorRows MakeVectorRows(int Rows);

// The table's key order: "A".."Z" lowered, then unsigned bytes, a prefix first.
// Inline so that std::sort of the baseline gets it inlined.
inline int CompareFolded(std::string_view a, std::string_view b) {
    const auto fold = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
    };
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = fold(a[i]);
        const unsigned char y = fold(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// The process's resident memory after the allocator has handed back what it
// holds free, so that the rise over a fill is what the filled structure keeps.
std::int64_t ResidentBytes();

}  // namespace bench
