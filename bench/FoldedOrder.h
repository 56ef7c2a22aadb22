// The string table's key order, for the benchmarks' plain-vector baselines:
// "A".."Z" lowered, then unsigned bytes, a prefix first. Byte by byte and
// allocation-free, and inline so that std::sort of a baseline gets it inlined:
// a fair opponent for the table's own sort.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace bench {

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

}  // namespace bench
