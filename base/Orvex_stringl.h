// String list helpers of the suite.
#pragma once

#include <string>
#include <vector>

namespace orvex {

using TOpenStringArray = std::vector<std::string>;

// Cuts S at every occurrence of Sep into Parts and returns the number of parts.
// The result is at least 1 (an empty S gives one empty part) and at most 1000:
// after 999 cuts the rest of S, further separators included, is the last part.
// An empty Sep never matches.
int SplitString(std::string S, const std::string& Sep, TOpenStringArray& Parts);

}  // namespace orvex
