/*
 * Generates the benchmark texts from fixed seeds and lays them out as the table and as the two
 * vector forms. Texts caches the two random columns; MakeSortTexts makes column 1 for the sort
 * cases, and the Build functions combine a column 1 with Texts(2). The Build functions return a
 * new object that the caller may reorder, while the Prepared functions build once on first use and
 * share a const reference.
 */
#include "BenchData.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace bench {

namespace {

constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// Column 1 uses this seed, column 2 the next and MakeSortTexts the one after, so the three
// sequences differ yet repeat from run to run.
constexpr std::uint64_t kSeed = 0xB5EED;

// A small fixed-seed generator, so every run sorts the same texts.
class TDraw {
public:
    explicit TDraw(std::uint64_t seed) : m_state(seed) {}
    std::uint32_t Next() {
        // A linear congruential step modulo 2^64; the unsigned wraparound is part of the method.
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        // Keeps the upper 31 bits, because the low bits of such a generator repeat after short
        // periods.
        return static_cast<std::uint32_t>(m_state >> 33);
    }
    std::uint32_t Below(std::uint32_t bound) { return Next() % bound; }
    // sizeof also counts the terminating zero; subtracting 1 keeps it out of the draw.
    char Letter() { return kAlphabet[Below(sizeof(kAlphabet) - 1)]; }

private:
    std::uint64_t m_state;
};

std::vector<std::string> MakeTexts(std::uint64_t seed) {
    TDraw draw(seed);
    std::vector<std::string> texts(static_cast<std::size_t>(kRows));
    for (std::string& text : texts) {
        text.resize(kTextLength);
        for (char& c : text) c = draw.Letter();
    }
    return texts;
}

}  // namespace

const char* KindName(TTextKind kind) {
    switch (kind) {
        case TTextKind::Random8: return "random 8-letter";
        case TTextKind::Numbered: return "Name 0000001";
        case TTextKind::DemoNames: return "first-name surname";
        case TTextKind::Long20To60: return "20-60 chars, same 12 first";
    }
    return "?";
}

// The summary builds the benchmark names it looks up from these tags, so a tag and the registered
// names have to change together.
const char* KindTag(TTextKind kind) {
    switch (kind) {
        case TTextKind::Random8: return "random8";
        case TTextKind::Numbered: return "numbered";
        case TTextKind::DemoNames: return "demo_names";
        case TTextKind::Long20To60: return "long20to60";
    }
    return "?";
}

std::vector<std::string> MakeSortTexts(TTextKind kind) {
    TDraw draw(kSeed + 2);
    std::vector<std::string> texts(static_cast<std::size_t>(kRows));
    switch (kind) {
        case TTextKind::Random8:
            // Returns a copy, so sorting or changing the result leaves the cached column intact.
            return Texts(1);
        case TTextKind::Numbered: {
            char text[16];
            for (std::size_t i = 0; i < texts.size(); ++i) {
                // The last number, 1000000, has seven digits, so each text is 12 characters and
                // fits the buffer with its terminating zero.
                std::snprintf(text, sizeof text, "Name %07zu", i + 1);
                texts[i] = text;
            }
            // Fisher-Yates shuffle: each position from the last down to 1 swaps with one drawn
            // from 0 to i, so the sorts do not start from ordered input.
            for (std::size_t i = texts.size() - 1; i > 0; --i) std::swap(texts[i], texts[draw.Below(static_cast<std::uint32_t>(i + 1))]);
            break;
        }
        case TTextKind::DemoNames: {
            static const char* const firstNames[] = {"Claire", "John", "Patty", "Woody", "Jim", "Barbara"};
            static const char* const lastNames[] = {"Smith", "Mailer", "Henderson", "Illiadus", "Mayer"};
            for (std::string& text : texts) {
                // The bounds 6 and 5 must match the lengths of the two name arrays.
                text = firstNames[draw.Below(6)];
                text += ' ';
                text += lastNames[draw.Below(5)];
            }
            break;
        }
        case TTextKind::Long20To60:
            for (std::string& text : texts) {
                text = "Report line ";
                // Below(41) gives 0 to 40, so the length is 20 to 60, of which the prefix takes
                // 12.
                const std::uint32_t length = 20 + draw.Below(41);
                while (text.size() < length) text += draw.Letter();
            }
            break;
    }
    return texts;
}
// Any column other than 1 gives the second list. The first call generates both lists, whichever
// column it asks for.
const std::vector<std::string>& Texts(int column) {
    static const std::vector<std::string> first = MakeTexts(kSeed);
    static const std::vector<std::string> second = MakeTexts(kSeed + 1);
    return column == 1 ? first : second;
}

// first must hold at least kRows texts, as the index is not checked. Table rows count from 1 and
// vector elements from 0, hence row - 1.
std::unique_ptr<orvex::TStringArray> BuildTable(const std::vector<std::string>& first) {
    auto table = std::make_unique<orvex::TStringArray>(nullptr);
    table->Resize(kDataColumns, kRows);
    for (int col = 1; col <= kDataColumns; ++col) {
        const std::vector<std::string>& texts = col == 1 ? first : Texts(col);
        for (int row = 1; row <= kRows; ++row) table->SetCell(col, row, texts[static_cast<std::size_t>(row - 1)]);
    }
    return table;
}

std::unique_ptr<orvex::TStringArray> BuildTable() {
    return BuildTable(Texts(1));
}

PairRows BuildPairRows(const std::vector<std::string>& first) {
    PairRows rows(static_cast<std::size_t>(kRows));
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = {first[i], Texts(2)[i]};
    return rows;
}

VectorRows BuildRows() {
    VectorRows rows(static_cast<std::size_t>(kRows));
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = {Texts(1)[i], Texts(2)[i]};
    return rows;
}

const orvex::TStringArray& PreparedTable() {
    static const std::unique_ptr<orvex::TStringArray> table = BuildTable();
    return *table;
}

const PairRows& PreparedPairRows() {
    static const PairRows rows = BuildPairRows(Texts(1));
    return rows;
}

const VectorRows& PreparedRows() {
    static const VectorRows rows = BuildRows();
    return rows;
}

}  // namespace bench
