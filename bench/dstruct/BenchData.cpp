#include "BenchData.h"

#include <algorithm>
#include <cstdint>

namespace bench {

namespace {

constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::uint64_t kSeed = 0xB5EED;

std::vector<std::string> MakeTexts(std::uint64_t seed) {
    std::uint64_t state = seed;
    auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::uint32_t>(state >> 33);
    };
    std::vector<std::string> texts(static_cast<std::size_t>(kRows));
    for (std::string& text : texts) {
        text.resize(kTextLength);
        for (char& c : text) c = kAlphabet[next() % (sizeof(kAlphabet) - 1)];
    }
    return texts;
}

}  // namespace

const std::vector<std::string>& Texts(int column) {
    static const std::vector<std::string> first = MakeTexts(kSeed);
    static const std::vector<std::string> second = MakeTexts(kSeed + 1);
    return column == 1 ? first : second;
}

std::unique_ptr<orvex::TStringArray> BuildTable() {
    auto table = std::make_unique<orvex::TStringArray>(nullptr);
    table->Resize(kDataColumns, kRows);
    for (int col = 1; col <= kDataColumns; ++col) {
        const std::vector<std::string>& texts = Texts(col);
        for (int row = 1; row <= kRows; ++row) table->SetCell(col, row, texts[static_cast<std::size_t>(row - 1)]);
    }
    return table;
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
    static const PairRows rows = [] {
        PairRows built(static_cast<std::size_t>(kRows));
        for (std::size_t i = 0; i < built.size(); ++i) built[i] = {Texts(1)[i], Texts(2)[i]};
        return built;
    }();
    return rows;
}

const VectorRows& PreparedRows() {
    static const VectorRows rows = BuildRows();
    return rows;
}

}  // namespace bench
