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

#include "bench/FoldedOrder.h"

namespace bench {

// Makes the texts of rows 1..Rows unless they exist already.
void PrepareTexts(int Rows);
const std::string& NameOf(int Row);
const std::string& PasswordOf(int Row);
const std::string& TextOf(int Col, int Row);

// The baseline: the same rows as plain strings.
using TVectorRows = std::vector<std::array<std::string, 2>>;
TVectorRows MakeVectorRows(int Rows);

// The process's resident memory after the allocator has handed back what it
// holds free, so that the rise over a fill is what the filled structure keeps.
std::int64_t ResidentBytes();

}  // namespace bench
