/*
 * Splits text in one forward scan, copying each part and keeping the remainder for last.
 */
#include "base/Orvex_stringl.h"

namespace orvex {

namespace {
constexpr int kMaxParts = 1000;
}

int SplitString(std::string S, const std::string& Sep, TOpenStringArray& Parts) {
    Parts.clear();
    Parts.reserve(8);
    if (!Sep.empty()) {
        std::size_t start = 0;
        while (static_cast<int>(Parts.size()) < kMaxParts - 1) {
            const std::size_t found = S.find(Sep, start);
            if (found == std::string::npos) break;
            Parts.emplace_back(S, start, found - start);
            start = found + Sep.size();
        }
        // Leaves only the uncut tail: for "a,b" start is 2 and "b" stays; a trailing separator
        // leaves an empty last part.
        S.erase(0, start);
    }
    Parts.push_back(std::move(S));
    return static_cast<int>(Parts.size());
}

}  // namespace orvex
