// Inserting and removing a row in the middle of a filled table: every later
// storage row moves, text by text, so the cost grows with the rows behind the
// insertion point. Measured at two sizes to show that growth.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "dstruct/Orvex_dstruct.h"

namespace bench {
namespace {

std::unique_ptr<orvex::TStringArray> FilledTable(int rows) {
    auto table = std::make_unique<orvex::TStringArray>(nullptr);
    table->Resize(2, rows);
    for (int row = 1; row <= rows; ++row) {
        table->SetCell(1, row, "name " + std::to_string(row));
        table->SetCell(2, row, "pw" + std::to_string(row * 7919 % 100000));
    }
    return table;
}

void BM_TableInsertRemoveMiddle(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    std::unique_ptr<orvex::TStringArray> table = FilledTable(rows);
    int changes = 0;
    table->OnChange = [&](platform::TObject*) { ++changes; };
    for (auto _ : state) {
        table->InsertRow(rows / 2);
        table->RemoveRow(rows / 2);
    }
    benchmark::DoNotOptimize(changes);
    state.counters["pages"] = table->PageCount();
}
BENCHMARK(BM_TableInsertRemoveMiddle)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
