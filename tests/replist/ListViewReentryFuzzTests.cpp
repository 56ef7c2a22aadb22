// Random input on a list whose own handlers change it while it works: from
// inside OnChange, OnSelectedChange, OnSetEditText or OnBeforeRenderCell a
// handler now and then inserts, removes, resizes, sorts, clears or throws.
// After every step the report's counts must match its table's, and the keys in
// column 1 (one per row, never edited) must be exactly those the handlers'
// own changes leave: no row lost or doubled by the list itself.
//
// Each case pairs one event with one kind of change, made either only from
// the outermost event or also from the events the changes raise themselves
// (nested). ORVEX_REENTRY_FUZZ_SEED and ORVEX_REENTRY_FUZZ_STEPS override the
// seed and the number of input steps per case.
#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/HeadlessBackend.h"
#include "support/ListViewSupport.h"

namespace orvex::testing {
namespace {

using platform::Headless;

enum class TChange { Insert, Remove, Resize, Sort, Clear, Throw };
enum class THandler { OnChange, OnSelectedChange, OnSetEditText, OnBeforeRenderCell };

struct TReentryCase {
    THandler Handler;
    TChange Change;
    // The handler's own changes raise the event again and may change the list
    // inside one another. Which rows end up where then depends on the order
    // the changes finish in, so only the counts and the absence of doubled
    // keys are checked.
    bool Nested = false;
};

const char* NameOf(TChange change) {
    switch (change) {
    case TChange::Insert: return "insert";
    case TChange::Remove: return "remove";
    case TChange::Resize: return "resize";
    case TChange::Sort: return "sort";
    case TChange::Clear: return "clear";
    case TChange::Throw: return "throw";
    }
    return "?";
}

const char* NameOf(THandler handler) {
    switch (handler) {
    case THandler::OnChange: return "OnChange";
    case THandler::OnSelectedChange: return "OnSelectedChange";
    case THandler::OnSetEditText: return "OnSetEditText";
    case THandler::OnBeforeRenderCell: return "OnBeforeRenderCell";
    }
    return "?";
}

void PrintTo(const TReentryCase& c, std::ostream* out) {
    *out << NameOf(c.Handler) << " " << NameOf(c.Change) << (c.Nested ? " nested" : "");
}

constexpr int kColumns = 3;
constexpr int kStartRows = 8;
constexpr int kMaxRows = 14;

unsigned EnvOr(const char* name, unsigned fallback) {
    const char* value = std::getenv(name);
    return value != nullptr ? static_cast<unsigned>(std::strtoul(value, nullptr, 10)) : fallback;
}

class ListReentryFuzz : public ListViewTest, public ::testing::WithParamInterface<TReentryCase> {
protected:
    TReportListView* list = nullptr;
    std::mt19937 rng;
    TReentryCase current{};
    // The keys column 1 must hold, sorted.
    std::vector<std::string> expectedKeys;
    int nextKey = 0;
    int changeDepth = 0;
    // Changes the handlers made, so a run that made none shows.
    int changesMade = 0;
    // What was done last, for the failure messages.
    std::string what;
    std::string lastChange;

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
    bool Chance(int percent) { return Pick(1, 100) <= percent; }
    TStringArray& Table() { return *list->ReportData()->Table(); }

    std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        for (int row = 1; row <= list->NrOfRows(); ++row) keys.push_back(list->GetCellText(1, row));
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    void Expect(std::vector<std::string> keys) {
        std::sort(keys.begin(), keys.end());
        expectedKeys = std::move(keys);
    }
    // Changes made one after another show as "first; second", a change made
    // inside another as "outer > inner".
    void Log(const std::string& change) {
        if (!lastChange.empty()) lastChange += changeDepth > 1 ? " > " : "; ";
        lastChange += change;
    }
    std::string NewKey() { return "k" + std::to_string(++nextKey); }

    void Build(const TReentryCase& c, unsigned seed) {
        current = c;
        rng.seed(seed);
        nextKey = 0;
        lastChange.clear();
        platform::TForm* form = NewForm(40, 30, 340, 240);
        list = new TReportListView(form);
        list->SetParent(form);
        list->SetBounds(0, 0, 300, 200);
        list->SetNrOfColumns(kColumns);
        list->SetNrOfRows(kStartRows);
        list->SetSortEnabled(true);
        for (int col : {2, 3}) list->SetEditableColumn(col, true);
        // Whole-row selection keeps the in-place editor closed.
        platform::TGridOptions options = list->Options();
        options.Exclude(platform::goRowSelect);
        list->SetOptions(options);
        for (int row = 1; row <= kStartRows; ++row) {
            list->SetCellText(1, row, NewKey());
            list->SetCellText(2, row, std::string(static_cast<std::size_t>(Pick(0, 6)), static_cast<char>(Pick('a', 'z'))));
            list->SetCellText(3, row, std::to_string(Pick(0, 99)));
        }
        Expect(Keys());
        form->Show();
        list->SetFocus();
        platform::Application.OnException = [](platform::TObject*, const std::exception&) {};
        auto change = [this](THandler from) {
            if (from == current.Handler) MaybeChange();
        };
        list->OnChange = [change](platform::TObject*) { change(THandler::OnChange); };
        list->OnSelectedChange = [change](platform::TObject*) { change(THandler::OnSelectedChange); };
        list->OnSetEditText = [change](platform::TObject*, int, int, const std::string&) {
            change(THandler::OnSetEditText);
        };
        list->OnBeforeRenderCell = [change](platform::TObject*, int, int, platform::TColor&, platform::TColor&,
                                            platform::TColor&, platform::TFontStyles&, std::string&) {
            change(THandler::OnBeforeRenderCell);
        };
    }

    // The change a handler makes, with the keys it leaves. The changes' own
    // events do not change the list again.
    void MaybeChange() {
        const int maxDepth = current.Nested ? 3 : 1;
        if (changeDepth >= maxDepth || !Chance(current.Handler == THandler::OnBeforeRenderCell ? 2 : 15)) return;
        ++changeDepth;
        ++changesMade;
        struct TDone {
            int& depth;
            ~TDone() { --depth; }
        } done{changeDepth};
        std::vector<std::string> keys;
        for (int row = 1; row <= list->NrOfRows(); ++row) keys.push_back(list->GetCellText(1, row));
        const int rows = list->NrOfRows();
        switch (current.Change) {
        case TChange::Insert: {
            if (rows >= kMaxRows) return;
            const int at = Pick(1, rows + 1);
            const std::string key = NewKey();
            Log("insert " + key + " at " + std::to_string(at));
            keys.push_back(key);
            Expect(keys);
            const int row = list->InsertRow(at);
            list->SetCellText(1, row, key);
            return;
        }
        case TChange::Remove: {
            if (rows == 0) return;
            const int at = Pick(1, rows);
            Log("remove row " + std::to_string(at));
            keys.erase(keys.begin() + (at - 1));
            Expect(keys);
            list->RemoveRow(at);
            return;
        }
        case TChange::Resize: {
            const int to = Pick(0, kMaxRows);
            Log("resize to " + std::to_string(to));
            // A resize keeps the rows in storage order: the first rows
            // stored stay, whatever order a sort showed them in.
            keys.assign(static_cast<std::size_t>(rows), std::string());
            for (int row = 1; row <= rows; ++row) {
                // Inside another change the table may not match the report yet.
                const int storage = Table().PhysicalRow(row);
                if (storage >= 1 && storage <= rows) keys[static_cast<std::size_t>(storage - 1)] = list->GetCellText(1, row);
            }
            keys.resize(static_cast<std::size_t>(to));
            Expect(keys);
            list->SetNrOfRows(to);
            return;
        }
        case TChange::Sort: {
            const int col = Pick(1, kColumns);
            Log("sort by " + std::to_string(col));
            list->SortByColumn(col, 0, Chance(50));
            return;
        }
        case TChange::Clear:
            Log("clear");
            Expect(std::vector<std::string>(static_cast<std::size_t>(rows)));
            Table().Clear();
            list->Invalidate();
            return;
        case TChange::Throw:
            Log("throw");
            throw std::runtime_error("handler refused");
        }
    }

    platform::TPoint RandomPoint() {
        if (Chance(20)) return platform::Point(Pick(0, 290), Pick(0, 19));
        if (Chance(70) && list->NrOfRows() > 0) {
            const platform::TRect cell = list->CellRect(Pick(0, kColumns - 1), Pick(list->FixedRows(), list->RowCount() - 1));
            if (cell.Right > cell.Left) return platform::Point(cell.Left + Pick(0, 20), cell.Top + Pick(0, 10));
        }
        return platform::Point(Pick(-10, 320), Pick(-10, 220));
    }

    void RandomStep() {
        Headless().AdvanceClock(platform::DoubleClickTime + 1);
        const platform::TPoint p = RandomPoint();
        const int kind = Pick(0, 99);
        what = "";
        platform::TShiftState shift;
        if (Chance(15)) shift.Include(platform::ssCtrl);
        if (Chance(15)) shift.Include(platform::ssShift);
        if (kind < 30) {
            what = "click " + std::to_string(p.X) + "," + std::to_string(p.Y);
            Headless().MoveTo(list, p.X, p.Y);
            Headless().Click(list, p.X, p.Y, platform::mbLeft, shift);
        } else if (kind < 40) {
            what = "double click " + std::to_string(p.X) + "," + std::to_string(p.Y);
            Headless().MoveTo(list, p.X, p.Y);
            Headless().DoubleClick(list, p.X, p.Y);
        } else if (kind < 65) {
            static const std::uint16_t keys[] = {platform::VK_UP,     platform::VK_DOWN,   platform::VK_LEFT,
                                                 platform::VK_RIGHT,  platform::VK_F2,     platform::VK_RETURN,
                                                 platform::VK_ESCAPE, platform::VK_DELETE, platform::VK_SPACE};
            const std::uint16_t key = keys[Pick(0, static_cast<int>(std::size(keys)) - 1)];
            what = "key " + std::to_string(key);
            Headless().PressKey(key, shift);
        } else if (kind < 85) {
            const char ch = Chance(20) ? '\r' : static_cast<char>(Pick('a', 'z'));
            what = "char " + std::to_string(static_cast<int>(ch));
            Headless().Char(ch);
        } else if (kind < 93) {
            what = "wheel";
            Headless().WheelAt(list, std::max(1, p.X), std::max(1, p.Y), Pick(-2, 2) * 120);
        } else {
            what = "repaint";
            list->Invalidate();
            platform::Application.ProcessMessages();
        }
    }

    void CheckCounts() {
        const int headers = list->HeaderRowCount();
        ASSERT_EQ(std::max(1, list->NrOfRows()), Table().NrOfRows()) << "rows of the report and of its table";
        ASSERT_EQ(list->NrOfColumns(), Table().NrOfColumns()) << "columns of the report and of its table";
        ASSERT_EQ(list->RowCount(), std::max(headers + list->NrOfRows(), headers + 1));
        ASSERT_FALSE(list->PaintSuspended());
        const std::vector<std::string> keys = Keys();
        if (!current.Nested) {
            ASSERT_EQ(keys, expectedKeys) << "keys lost or doubled";
            return;
        }
        for (std::size_t i = 1; i < keys.size(); ++i) {
            ASSERT_TRUE(keys[i].empty() || keys[i] != keys[i - 1]) << "key " << keys[i] << " doubled";
        }
    }

};

// Every pairing of a handler with a change.
std::vector<TReentryCase> AllCases() {
    std::vector<TReentryCase> cases;
    for (bool nested : {false, true})
    for (THandler handler : {THandler::OnChange, THandler::OnSelectedChange, THandler::OnSetEditText,
                             THandler::OnBeforeRenderCell}) {
        for (TChange change :
             {TChange::Insert, TChange::Remove, TChange::Resize, TChange::Sort, TChange::Clear, TChange::Throw}) {
            cases.push_back({handler, change, nested});
        }
    }
    return cases;
}

TEST_P(ListReentryFuzz, CountsAndRowsSurviveHandlersThatChangeTheList) {
    const unsigned seed = EnvOr("ORVEX_REENTRY_FUZZ_SEED", 20261217u);
    const unsigned steps = EnvOr("ORVEX_REENTRY_FUZZ_STEPS", 60u);
    SCOPED_TRACE("seed " + std::to_string(seed));
    Build(GetParam(), seed);
    for (unsigned step = 0; step < steps; ++step) {
        lastChange.clear();
        RandomStep();
        SCOPED_TRACE("step " + std::to_string(step) + ": " + what + "; handler: " + lastChange);
        CheckCounts();
        if (HasFatalFailure() || HasNonfatalFailure()) break;
    }
    RecordProperty("changes", changesMade);
    EXPECT_GT(changesMade, 0) << "the handler never changed the list";
    platform::Application.OnException = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Handlers, ListReentryFuzz, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<TReentryCase>& info) {
                             return std::string(NameOf(info.param.Handler)) + "_" + NameOf(info.param.Change) +
                                    (info.param.Nested ? "_nested" : "");
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ListReentryFuzz);

}  // namespace
}  // namespace orvex::testing
