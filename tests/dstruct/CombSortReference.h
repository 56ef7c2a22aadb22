// A reference for the table's sort, written from the sort's rules in the plainest
// way (every comparison makes both keys anew, lowers them and compares), and the
// tie-heavy inputs the table's sort is checked on. Shared by the string table tests
// and the report list view tests.
#pragma once

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace orvex::testing {

// Everything a sort shows from outside: the storage row of every logical row after
// each OnPercentDone call, the events in order, the texts the key handler was given
// in order, and the comparison count.
struct SortRun {
    std::vector<std::string> events;           // "percent N" and "change"
    std::vector<std::vector<int>> orders;      // storage rows, at every percent event
    std::vector<std::string> keyCalls;         // InString of every key handler call
    long long comparisons = 0;
};

// Rows in storage order, cells[storage row - 1][column], column 0 included.
using TextRows = std::vector<std::vector<std::string>>;

struct ReferenceSortSetup {
    int col = 1;
    int col2 = -1;
    bool ascending = true;
    // Which passes (1-based) have an observable key handler; none when empty.
    std::function<bool(int pass)> hookInPass;
    // The handler's rewrite of a key; the key stays the text when empty.
    std::function<std::string(const std::string&)> rewrite;
};

// The comb sort with shrink factor 1.3 on a row map that starts as Order.
inline SortRun ReferenceCombSort(const TextRows& rows, std::vector<int> order, const ReferenceSortSetup& setup) {
    SortRun run;
    const long long n = static_cast<long long>(order.size());
    const auto percent = [&](long long value) {
        run.events.push_back("percent " + std::to_string(value));
        run.orders.push_back(order);
    };
    const auto lowered = [](std::string text) {
        for (char& c : text)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return text;
    };
    int pass = 0;
    const auto key = [&](int col, long long position) {
        const std::vector<std::string>& row = rows[static_cast<std::size_t>(order[static_cast<std::size_t>(position)] - 1)];
        const std::string text = col >= 0 && col < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(col)] : "";
        if (!setup.hookInPass || !setup.hookInPass(pass)) return lowered(text);
        run.keyCalls.push_back(text);
        return lowered(setup.rewrite ? setup.rewrite(text) : text);
    };

    percent(0);
    long long total = n;
    for (long long g = n; g != 1;) {
        g = std::max(1LL, g * 10 / 13);
        total += n - g;
    }
    if (n > 1) {
        long long gap = n;
        bool exchanged = true;
        while (gap != 1 || exchanged) {
            gap = std::max(1LL, gap * 10 / 13);
            ++pass;
            exchanged = false;
            for (long long j = 0; j + gap < n; ++j) {
                const std::string a = key(setup.col, j);
                const std::string b = key(setup.col, j + gap);
                int order2 = a.compare(b);
                if (order2 == 0 && setup.col2 >= 1) order2 = key(setup.col2, j).compare(key(setup.col2, j + gap));
                if (setup.ascending ? order2 > 0 : order2 < 0) {
                    std::swap(order[static_cast<std::size_t>(j)], order[static_cast<std::size_t>(j + gap)]);
                    exchanged = true;
                }
                ++run.comparisons;
            }
            // Rounded to the nearest integer, a half to the even neighbour.
            percent(static_cast<long long>(std::nearbyint(100.0 * static_cast<double>(run.comparisons) /
                                                          static_cast<double>(total))));
        }
        run.events.push_back("change");
    }
    percent(100);
    return run;
}

// A named input: texts of data columns 1 and 2 for each row (column 0 holds a
// scrambled row label, used to give the row map a non-trivial start).
struct SortInput {
    const char* name;
    TextRows rows;
};

// Rows drawn from small vocabularies, so that most keys have many equals.
inline TextRows DrawRows(int count, const std::vector<std::string>& first, const std::vector<std::string>& second,
                         unsigned seed) {
    std::mt19937 random(seed);
    TextRows rows;
    for (int i = 0; i < count; ++i) {
        const std::string label = std::to_string(random() % 1000);
        rows.push_back({label, first[random() % first.size()], second[random() % second.size()]});
    }
    return rows;
}

inline std::vector<SortInput> TieHeavyInputs(int count) {
    const std::string prefix = "The same forty characters begin each of ";
    const std::string long254(254, 'm');
    const std::vector<std::string> digits = {"1", "2", "3", "", "10"};
    std::vector<SortInput> inputs;
    inputs.push_back({"many duplicates", DrawRows(count, {"b", "a", "c", "B", "A", ""}, digits, 1)});
    inputs.push_back({"shared prefixes longer than any cached part",
                      DrawRows(count,
                               {prefix + "dog", prefix + "Dog", prefix + "dogs", prefix + "do", prefix, prefix + "cat",
                                prefix.substr(0, 7), prefix.substr(0, 8), prefix.substr(0, 11), prefix.substr(0, 12),
                                prefix.substr(0, 14), prefix.substr(0, 15), prefix.substr(0, 22), prefix.substr(0, 23)},
                               {prefix + "1", prefix + "2", prefix + "10"}, 2)});
    inputs.push_back({"keys differing only in case",
                      DrawRows(count, {"abc", "ABC", "Abc", "aBC", "abd", "ABD", "ab", "AB", "ZEBRA", "zebra"},
                               {"x", "X", "y", "Y"}, 3)});
    inputs.push_back({"empty texts",
                      DrawRows(count, {"", "", "", " ", "a", "A", std::string(1, '\0')}, {"", "", "b", "B"}, 4)});
    inputs.push_back({"texts of 255 bytes",
                      DrawRows(count,
                               {long254 + "a", long254 + "A", long254 + "b", long254, std::string(255, 'm'),
                                std::string(255, 'M'), "M" + long254, long254.substr(0, 100) + "n"},
                               {long254 + "1", long254 + "2", long254}, 5)});
    inputs.push_back({"check-marker columns",
                      DrawRows(count, {"XBob", " Bob", "XAnna", " Anna", "X", " ", "xBob"}, {"X", " "}, 6)});
    inputs.push_back({"zero bytes and bytes above 127",
                      DrawRows(count,
                               {"a", std::string("a\0", 2), std::string("a\0\0\0\0\0\0", 7),
                                std::string("a\0\0\0\0\0\0\0", 8), std::string(11, '\0'), std::string(12, '\0'),
                                std::string("a\0\0\0\0\0\0\0\0\0\0", 11), std::string("a\0\0\0\0\0\0\0\0\0\0\0", 12),
                                "\xff", "\x80" "a", "aa", "\xe9t\xe9", "abcdefgh\x80", "abcdefgh\xff", "abcdefgh\x7f",
                                "abcdefghA\x81", "abcdefghA\x01", "abcdefghij\xfe", "abcdefghij\x7e"},
                               {"\xff", "\x7f"}, 7)});
    return inputs;
}

}  // namespace orvex::testing
