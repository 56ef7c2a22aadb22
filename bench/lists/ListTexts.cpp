#include "ListTexts.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

#include "base/Orvex_base.h"
#include "demo/Form1.h"
#include "platform/Random.h"

namespace bench {

namespace {

constexpr std::int32_t kSeed = 19;

struct TTexts {
    // Every name the demo's tables give, and which of them each row has: a row
    // is one byte instead of a string, so the texts of ten million rows stay small.
    std::vector<std::string> names;
    std::vector<std::uint8_t> nameOfRow;
    std::vector<std::string> passwords;
};

TTexts& Texts() {
    static TTexts texts;
    return texts;
}

}  // namespace

void PrepareTexts(int Rows) {
    TTexts& texts = Texts();
    if (static_cast<int>(texts.passwords.size()) >= Rows) return;
    if (texts.names.empty()) {
        for (const char* first : demo::FirstNames)
            for (const char* last : demo::LastNames) texts.names.push_back(std::string(first) + " " + last);
    }
    // Always from the first row, so a row's texts do not depend on the sizes
    // asked before.
    texts.nameOfRow.clear();
    texts.passwords.clear();
    texts.nameOfRow.reserve(static_cast<std::size_t>(Rows));
    texts.passwords.reserve(static_cast<std::size_t>(Rows));
    platform::SetRandSeed(kSeed);
    const int lastNames = static_cast<int>(demo::LastNames.size());
    for (int row = 1; row <= Rows; ++row) {
        // As the demo draws them: the first name, the surname, the password.
        const int first = platform::Random(static_cast<int>(demo::FirstNames.size()));
        const int last = platform::Random(lastNames);
        texts.nameOfRow.push_back(static_cast<std::uint8_t>(first * lastNames + last));
        texts.passwords.push_back(orvex::RandomPassword(demo::kPasswordLength));
    }
}

const std::string& NameOf(int Row) {
    const TTexts& texts = Texts();
    return texts.names[texts.nameOfRow[static_cast<std::size_t>(Row - 1)]];
}

const std::string& PasswordOf(int Row) { return Texts().passwords[static_cast<std::size_t>(Row - 1)]; }

const std::string& TextOf(int Col, int Row) { return Col == 1 ? NameOf(Row) : PasswordOf(Row); }

TVectorRows MakeVectorRows(int Rows) {
    PrepareTexts(Rows);
    TVectorRows rows(static_cast<std::size_t>(Rows));
    for (int row = 1; row <= Rows; ++row) rows[static_cast<std::size_t>(row - 1)] = {NameOf(row), PasswordOf(row)};
    return rows;
}

std::int64_t ResidentBytes() {
    malloc_trim(0);
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<std::int64_t>(resident) * sysconf(_SC_PAGESIZE);
}

}  // namespace bench
