/*
 * Drives the real string table and the reference model through the same random operations and
 * compares them after each one. Step draws a weighted operation, which applies the same arguments
 * to both sides and records in an Expectation what the table should raise; Check then compares
 * events, contents and storage. The run ends at the first difference and reports it with the
 * latest operations. All choices come from one seeded generator, so adding, removing or reordering
 * a draw changes everything that follows for a given seed. Allocation failures are the exception
 * to the model leading: there the table's outcome decides what the model does.
 */
#include "RandomRun.h"

#include <array>
#include <deque>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "TableEvents.h"
#include "StringTableModel.h"
#include "TableChecks.h"
#include "dstruct/Orvex_dstruct.h"
#include "platform/FaultInjection.h"
#include "platform/SysUtils.h"

namespace orvex::model {

namespace {

// Upper limit for the row count in a run. Resizes draw up to it, and the inserting operations
// switch to another operation when they could pass it.
constexpr int kMaxRows = 40;
constexpr int kMaxCols = 5;
constexpr std::size_t kRecentOperationsKept = 12;
// Limits only what a message prints; the comparison covers the whole log.
constexpr std::size_t kEventsShown = 40;

// SplitMix64: small, fast and identical on every platform, unlike the standard
// distributions.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}

    // The state only moves on by a fixed step, wrapping modulo 2^64; the mixing is done on a copy.
    // A seed of 0 therefore works like any other.
    std::uint64_t Next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Inclusive bounds.
    int Between(int low, int high) {
        // The range must not be empty: with high equal to low - 1 the divisor would be 0. For -1
        // and 0 the divisor is 2, so the remainder 0 or 1 gives -1 or 0. The slight bias of the
        // remainder does not matter for ranges this small.
        return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
    }
    // The draw is from 1 to 100, so a chance of 0 is never met and 100 always is. A number is used
    // up in either case.
    bool Percent(int chance) { return Between(1, 100) <= chance; }
    template <typename T, std::size_t N>
    T Pick(const std::array<T, N>& values) {
        return values[static_cast<std::size_t>(Between(0, static_cast<int>(N) - 1))];
    }

private:
    std::uint64_t m_state;
};

// Letters of both cases, the bytes right next to "A".."Z" and "a".."z", bytes above
// 0x7F and a NUL, so case folding and unsigned comparison both matter.
constexpr std::string_view kAlphabet{"aAbBzZ@[`{ 9\x80\xff\0", 15};

std::string FormatEvents(const EventLog& events) {
    std::ostringstream out;
    // The full count comes first, so a shortened list still shows how long the log was, as in "3
    // events [0% change 100%]".
    out << events.size() << " events [";
    for (std::size_t i = 0; i < events.size() && i < kEventsShown; ++i) {
        if (i > 0) out << ' ';
        if (events[i] == kChangeEvent) out << "change";
        else out << events[i] << '%';
    }
    if (events.size() > kEventsShown) out << " ...";
    out << ']';
    return out.str();
}

// What one operation is expected to do beyond the state the model holds.
struct Expectation {
    EventLog events;
    long long handlerCalls = 0;
    // Turned off where the order or number of events cannot be foretold. It covers handlerCalls as
    // well, while contents and storage are still compared.
    bool checkEvents = true;
    // A difference the operation noticed itself, such as a wrong return value. Check reports it
    // ahead of anything else.
    std::string problem;
};

// Owns up to two tables but only one model, which describes the active table. The other table
// matters only as the target of the next Assign.
class Runner {
public:
    explicit Runner(const RunOptions& options) : m_rng(options.seed), m_profile(options.profile) {
        m_tables[0] = std::make_unique<TStringArray>(nullptr);
        m_spy.ExpectSender(m_tables[0].get());
        m_spy.Attach(Table(), m_setup);
    }

    RunResult Run(int operations) {
        RunResult result;
        // A new table must already match a new model, so a difference here is not blamed on the
        // first operation.
        result.problem = Check(Expectation{}, "the new table");
        for (int i = 1; i <= operations && result.problem.empty(); ++i) {
            Expectation expected;
            const std::string description = Step(expected);
            if (m_recent.size() == kRecentOperationsKept) m_recent.pop_front();
            m_recent.push_back("#" + std::to_string(i) + " " + description);
            // Sampled before Check, so a step that ends the run still counts.
            m_coverage.maxPageCount = std::max(m_coverage.maxPageCount, Table().PageCount());
            std::string problem = Check(expected, description);
            if (!problem.empty()) {
                std::ostringstream out;
                out << "after operation #" << i << " " << description << ": " << problem
                    << "\nrecent operations:";
                for (const std::string& line : m_recent) out << "\n  " << line;
                result.problem = out.str();
            }
        }
        result.coverage = m_coverage;
        return result;
    }

private:
    using Operation = std::string (Runner::*)(Expectation&);
    // The weight is relative to the sum of all weights, not a percentage. The name is the key
    // under which coverage counts the operation.
    struct WeightedOperation {
        int weight;
        const char* name;
        Operation operation;
    };

    TStringArray& Table() { return *m_tables[static_cast<std::size_t>(m_active)]; }
    // Sizes come from the model, so a wrong count in the table cannot steer the choice of
    // arguments. Once an operation has changed the model, these already give the new size, so
    // arguments meant for the old size must be drawn first.
    int Cols() const { return m_model.NrOfColumns(); }
    int Rows() const { return m_model.NrOfRows(); }

    std::string Step(Expectation& expected) {
        static constexpr std::array<WeightedOperation, 22> kOperations{{
            {34, "write", &Runner::WriteCell},
            {3, "write outside", &Runner::WriteOutside},
            {5, "row attribute", &Runner::WriteRowAttrib},
            {3, "column attribute", &Runner::WriteColAttrib},
            {4, "resize", &Runner::ResizeTable},
            {2, "row count", &Runner::SetRowCount},
            {1, "column count", &Runner::SetColumnCount},
            {1, "allocation step", &Runner::SetAllocRowsBy},
            {5, "insert row", &Runner::InsertRow},
            {5, "remove row", &Runner::RemoveRow},
            {2, "row change with a re-entrant handler", &Runner::ReentrantRowChange},
            {6, "sort", &Runner::SortRows},
            {2, "sort handlers", &Runner::ChangeHandlers},
            {1, "apply row order", &Runner::ApplyRowOrder},
            {1, "clear", &Runner::ClearTable},
            {1, "assign", &Runner::AssignCopy},
            {1, "assign to itself", &Runner::AssignToItself},
            {4, "row map", &Runner::PermuteRowMap},
            {1, "row map outside", &Runner::RowMapOutside},
            {1, "failing resize", &Runner::FailingResize},
            {1, "failing insert", &Runner::FailingInsert},
            {1, "failing write", &Runner::FailingWrite},
        }};
        int total = 0;
        for (const WeightedOperation& entry : kOperations) total += entry.weight;
        // The weights add up to 85. A pick of 36 is above 34, so 34 is taken off and the remaining
        // 2 falls within the 3 of "write outside".
        int pick = m_rng.Between(1, total);
        for (const WeightedOperation& entry : kOperations) {
            if (pick <= entry.weight) {
                // Counts what was drawn, not what was done: an insertion that turns into a removal
                // at the row limit is still listed as an insertion.
                ++m_coverage.operations[entry.name];
                return (this->*entry.operation)(expected);
            }
            pick -= entry.weight;
        }
        // Not reached, since the pick is at most the sum of the weights; it only gives the
        // function a return value on this path.
        return {};
    }

    std::string Check(const Expectation& expected, const std::string& description) {
        // Both records are taken before the first return, so events of a step that does not
        // compare them cannot spill into the next one.
        const EventLog events = m_spy.TakeEvents();
        const long long handlerCalls = m_spy.TakeHandlerCalls();
        if (!expected.problem.empty()) return expected.problem;
        if (expected.checkEvents && events != expected.events)
            return "events: table raised " + FormatEvents(events) + ", model expects " + FormatEvents(expected.events);
        if (expected.checkEvents && handlerCalls != expected.handlerCalls)
            return "OnBeforeSortExchange called " + std::to_string(handlerCalls) + " times, model expects " +
                   std::to_string(expected.handlerCalls);
        if (std::string problem = m_spy.TakeProblems(); !problem.empty()) return problem;
        // The foreign spy sat on a table that Assign has since overwritten. A single event or call
        // there means the old handlers survived.
        if (!m_foreignSpy.TakeEvents().empty() || m_foreignSpy.TakeHandlerCalls() != 0)
            return "a handler installed before Assign was still called (" + description + ")";
        if (std::string problem = CompareWithModel(Table(), m_model); !problem.empty()) return problem;
        return CheckStorageInvariants(Table());
    }

    std::string MakeText() {
        // With the long profile, 75% of texts have 200 to 300 bytes. Otherwise 6% do, about 61%
        // have at most 4 bytes and about 33% have 5 to 40.
        const bool longText = m_profile == TextProfile::Long ? m_rng.Percent(75) : m_rng.Percent(6);
        int length = 0;
        if (longText) length = m_rng.Between(200, 300);
        else if (m_rng.Percent(65)) length = m_rng.Between(0, 4);
        else length = m_rng.Between(5, 40);
        std::string text(static_cast<std::size_t>(length), ' ');
        // The alphabet was built with an explicit length, so its closing NUL is among the
        // characters drawn, and texts can hold NUL bytes anywhere.
        for (char& c : text) c = kAlphabet[static_cast<std::size_t>(m_rng.Between(0, kAlphabet.size() - 1))];
        return text;
    }

    // About one request in twelve is for 0 or -1 columns, which gives the refusal of such sizes
    // regular use.
    int PickCols() { return m_rng.Percent(8) ? m_rng.Between(-1, 0) : m_rng.Between(1, kMaxCols); }
    int PickRows() {
        if (m_rng.Percent(8)) return m_rng.Between(-1, 0);
        // A quarter of the valid requests are for 1 to 3 rows, so tables with a single row, where
        // removal works differently, keep coming up.
        return m_rng.Percent(25) ? m_rng.Between(1, 3) : m_rng.Between(1, kMaxRows);
    }
    // A row number in range most of the time, otherwise just outside it.
    int PickRowOrOutside() {
        if (m_rng.Percent(85)) return m_rng.Between(1, Rows());
        return m_rng.Pick(std::array<int, 3>{0, -1, Rows() + 1});
    }

    static std::string Call(const char* name, int a, int b) {
        return std::string(name) + "(" + std::to_string(a) + ", " + std::to_string(b) + ")";
    }

    // The pattern of most operations: draw the arguments, let the model apply them and log its
    // events, then make the same call on the table. Column 0 is included. The description gives
    // the length rather than the text, which may hold unprintable bytes.
    std::string WriteCell(Expectation& expected) {
        const int col = m_rng.Between(0, Cols());
        const int row = m_rng.Between(1, Rows());
        const std::string text = MakeText();
        m_model.SetCell(col, row, text, expected.events);
        Table().SetCell(col, row, text);
        return Call("SetCell", col, row) + " with " + std::to_string(text.size()) + " bytes";
    }

    std::string WriteOutside(Expectation& expected) {
        // Covers a column on either side of the range, row 0, a row past the end, and both past
        // the end together. The model is asked here as well, so the rule for such writes stays in
        // one place.
        const std::array<std::pair<int, int>, 5> outside{
            {{-1, 1}, {Cols() + 1, 1}, {0, 0}, {Cols(), Rows() + 1}, {Cols() + 1, Rows() + 1}}};
        const auto [col, row] = m_rng.Pick(outside);
        const std::string text = MakeText();
        m_model.SetCell(col, row, text, expected.events);
        Table().SetCell(col, row, text);
        return Call("SetCell", col, row) + " out of range";
    }

    std::string WriteRowAttrib(Expectation& expected) {
        const int row = m_rng.Percent(85) ? m_rng.Between(1, Rows()) : m_rng.Pick(std::array<int, 2>{0, Rows() + 1});
        const auto value = static_cast<std::uint8_t>(m_rng.Between(0, 255));
        m_model.SetRowAttrib(row, value, expected.events);
        Table().SetRowAttrib(row, value);
        return Call("SetRowAttrib", row, value);
    }

    std::string WriteColAttrib(Expectation& expected) {
        // The range reaches one past the valid columns on both sides, so calls out of range need
        // no case of their own.
        const int col = m_rng.Between(-1, Cols() + 1);
        const auto value = static_cast<std::uint8_t>(m_rng.Between(0, 255));
        m_model.SetColAttrib(col, value, expected.events);
        Table().SetColAttrib(col, value);
        return Call("SetColAttrib", col, value);
    }

    static std::string ExpectResizeResult(bool actual, bool predicted) {
        if (actual == predicted) return {};
        return std::string("Resize returned ") + (actual ? "true" : "false") + ", model expects " +
               (predicted ? "true" : "false");
    }

    std::string ResizeTable(Expectation& expected) {
        int cols = PickCols();
        int rows = PickRows();
        // Asking for the present size checks what a resize without any change does.
        if (m_rng.Percent(10)) {
            cols = Cols();
            rows = Rows();
        }
        const bool predicted = m_model.Resize(cols, rows, expected.events);
        expected.problem = ExpectResizeResult(Table().Resize(cols, rows), predicted);
        return Call("Resize", cols, rows);
    }

    std::string SetRowCount(Expectation& expected) {
        const int rows = PickRows();
        // The model has no separate call for this; setting the row count must equal a resize that
        // keeps the columns.
        m_model.Resize(Cols(), rows, expected.events);
        Table().SetNrOfRows(rows);
        return "SetNrOfRows(" + std::to_string(rows) + ")";
    }

    std::string SetColumnCount(Expectation& expected) {
        const int cols = PickCols();
        m_model.Resize(cols, Rows(), expected.events);
        Table().SetNrOfColumns(cols);
        return "SetNrOfColumns(" + std::to_string(cols) + ")";
    }

    std::string SetAllocRowsBy(Expectation&) {
        // Zero and negative steps are included, so both sides have to treat them alike.
        const int step = m_rng.Between(-2, 12);
        m_model.SetAllocRowsBy(step);
        Table().SetAllocRowsBy(step);
        return "SetAllocRowsBy(" + std::to_string(step) + ")";
    }

    std::string InsertRow(Expectation& expected) {
        // At the limit the step removes a row instead, which also makes room for later insertions.
        if (Rows() >= kMaxRows) return RemoveRow(expected);
        const int row = PickRowOrOutside();
        m_model.InsertRow(row, expected.events);
        Table().InsertRow(row);
        return "InsertRow(" + std::to_string(row) + ")";
    }

    std::string RemoveRow(Expectation& expected) {
        const int row = PickRowOrOutside();
        // Tested before the model changes: after removing row 1 of two, Rows() would be 1 as well
        // and the removal would be counted wrongly.
        if (Rows() == 1 && row == 1) ++m_coverage.oneRowRemovals;
        m_model.RemoveRow(row, expected.events);
        Table().RemoveRow(row);
        return "RemoveRow(" + std::to_string(row) + ")";
    }

    // An insertion or removal whose OnChange handler, on one of its calls, inserts
    // or removes a row itself. The outer operation is complete before any handler
    // runs, so the table must equal the model after the outer operation and then
    // the handler's, storage included.
    std::string ReentrantRowChange(Expectation& expected) {
        // Both the outer and the nested operation may insert, so two free rows are needed below
        // the limit.
        if (Rows() >= kMaxRows - 1) return RemoveRow(expected);
        const bool outerInsert = m_rng.Percent(50);
        const int outerRow = m_rng.Between(1, Rows());
        EventLog outerEvents;
        if (outerInsert) m_model.InsertRow(outerRow, outerEvents);
        else m_model.RemoveRow(outerRow, outerEvents);
        const bool innerInsert = m_rng.Percent(50);
        // Drawn after the model has done the outer operation, so the number is valid for the table
        // the handler will see.
        const int innerRow = m_rng.Between(1, Rows());
        // Picks one of the OnChange calls the outer operation should cause. If the model logs
        // none, 1 is used and the check after the calls reports the missing call.
        const int onCall = m_rng.Between(1, std::max(1, static_cast<int>(outerEvents.size())));
        EventLog innerEvents;
        if (innerInsert) m_model.InsertRow(innerRow, innerEvents);
        else m_model.RemoveRow(innerRow, innerEvents);

        TStringArray& table = Table();
        const platform::TNotifyEvent spy = table.OnChange;
        int calls = 0;
        // The nested operation raises OnChange too and re-enters this handler. The counter is past
        // onCall by then, so the nested operation runs only once.
        table.OnChange = [&](platform::TObject* sender) {
            if (spy) spy(sender);
            if (++calls != onCall) return;
            if (innerInsert) table.InsertRow(innerRow);
            else table.RemoveRow(innerRow);
        };
        if (outerInsert) table.InsertRow(outerRow);
        else table.RemoveRow(outerRow);
        // The temporary handler refers to local variables, so the spy's handler has to be back
        // before this method returns.
        table.OnChange = spy;
        // The nested events come in the middle of the outer ones; the state is
        // what is checked.
        expected.checkEvents = false;
        if (calls < onCall) expected.problem = "the handler was not called " + std::to_string(onCall) + " times";
        return std::string(outerInsert ? "InsertRow(" : "RemoveRow(") + std::to_string(outerRow) + ") with " +
               (innerInsert ? "InsertRow(" : "RemoveRow(") + std::to_string(innerRow) + ") on OnChange call " +
               std::to_string(onCall);
    }

    std::string SortRows(Expectation& expected) {
        // Sorting by column 0 is in range; the other 15% use a column that does not exist.
        const int col = m_rng.Percent(85) ? m_rng.Between(0, Cols())
                                          : m_rng.Pick(std::array<int, 3>{-1, Cols() + 1, Cols() + 5});
        int col2 = -1;
        // Out of ten draws, four name a real second column, one gives 0, one a column past the
        // end, and four keep -1 for none.
        const int secondary = m_rng.Between(1, 10);
        if (secondary <= 4) col2 = m_rng.Between(1, Cols());
        else if (secondary == 5) col2 = 0;
        else if (secondary == 6) col2 = Cols() + 1;
        const bool ascending = m_rng.Percent(50);
        // Comparing the row maps before and after shows whether the sort moved anything; its
        // events would not, since a sort of ordered rows raises a change as well.
        const std::vector<int> before = RowMapOf(m_model);
        // The model has no handlers and is told what the attached ones do, so m_setup must match
        // the last Attach.
        const SortOutcome outcome =
            m_model.Sort(col, col2, ascending, m_setup.rule, m_setup.reportsPercent, expected.events);
        expected.handlerCalls = outcome.handlerCalls;
        if (RowMapOf(m_model) != before) ++m_coverage.sortsThatExchanged;
        Table().Sort(col, col2, ascending);
        return "Sort(" + std::to_string(col) + ", " + std::to_string(col2) + ", " +
               (ascending ? "ascending" : "descending") + ") with key rule " +
               std::to_string(static_cast<int>(m_setup.rule)) + (m_setup.reportsPercent ? " and progress" : "");
    }

    static std::vector<int> RowMapOf(const StringTableModel& model) {
        std::vector<int> map;
        for (int row = 1; row <= model.NrOfRows(); ++row) map.push_back(model.PhysicalRow(row));
        return map;
    }

    HandlerSetup RandomSetup() {
        HandlerSetup setup;
        // An enumerator with a value above 3 would not be drawn until this bound is raised.
        setup.rule = static_cast<SortKeyRule>(m_rng.Between(0, 3));
        setup.reportsPercent = m_rng.Percent(60);
        return setup;
    }

    std::string ChangeHandlers(Expectation&) {
        // The setup and the attached handlers change together; SortRows predicts from the first
        // while the table runs the second.
        m_setup = RandomSetup();
        m_spy.Attach(Table(), m_setup);
        return "handlers: key rule " + std::to_string(static_cast<int>(m_setup.rule)) +
               (m_setup.reportsPercent ? ", progress" : ", no progress");
    }

    std::string ApplyRowOrder(Expectation&) {
        m_model.ApplyRowOrder();
        Table().ApplyRowOrder();
        return "ApplyRowOrder()";
    }

    // A skipped call still counts as an operation and is checked like the others, with no events
    // expected.
    std::string ClearTable(Expectation&) {
        // Long texts fill pages quickly; clearing less often there lets the table
        // reach many pages before they are given back.
        if (m_profile == TextProfile::Long && !m_rng.Percent(5)) return "Clear() skipped";
        m_model.Clear();
        Table().Clear();
        return "Clear()";
    }

    // Copies the table into the other one, whose handlers are first pointed at a
    // spy that must never hear from it again, then goes on with either table.
    std::string AssignCopy(Expectation& expected) {
        const int other = 1 - m_active;
        auto& target = m_tables[static_cast<std::size_t>(other)];
        // The second table does not exist until the first Assign. Later on, one time in five a new
        // one takes its place, so both new and used targets occur.
        if (!target || m_rng.Percent(20)) target = std::make_unique<TStringArray>(nullptr);
        // Has to come before Assign, since the point is that Assign replaces these handlers. If
        // the run goes on with the copy, nothing attaches m_spy to it, so its events arrive only
        // if Assign brought the source's handlers along.
        m_foreignSpy.Attach(*target, RandomSetup());
        target->Assign(&Table());
        if (std::string problem = CompareWithModel(*target, m_model); !problem.empty())
            expected.problem = "the copy made by Assign differs: " + problem;
        else if (std::string problem = CompareWithModel(Table(), m_model); !problem.empty())
            expected.problem = "Assign changed its source: " + problem;
        const bool continueOnCopy = m_rng.Percent(50);
        if (continueOnCopy) m_active = other;
        // Must follow the switch of m_active, because Table() depends on it.
        m_spy.ExpectSender(&Table());
        return std::string("Assign, then continue on the ") + (continueOnCopy ? "copy" : "original");
    }

    // Copying a table onto itself must leave it as it is.
    std::string AssignToItself(Expectation&) {
        Table().Assign(&Table());
        return "Assign from itself";
    }

    std::string PermuteRowMap(Expectation&) {
        const int a = m_rng.Between(1, Rows());
        const int b = m_rng.Between(1, Rows());
        // Both entries are read before either is written. The map holds a duplicate between the
        // two writes and is a permutation again after the second; with a equal to b nothing
        // changes.
        const int storageA = m_model.PhysicalRow(a);
        const int storageB = m_model.PhysicalRow(b);
        m_model.SetPhysicalRow(a, storageB);
        m_model.SetPhysicalRow(b, storageA);
        Table().SetPhysicalRow(a, storageB);
        Table().SetPhysicalRow(b, storageA);
        return "swap row map entries " + std::to_string(a) + " and " + std::to_string(b);
    }

    std::string RowMapOutside(Expectation&) {
        // The first two pairs have a row out of range, the other three a valid row with a storage
        // row out of range.
        const std::array<std::pair<int, int>, 5> outside{{{0, 1}, {Rows() + 1, 1}, {1, 0}, {1, Rows() + 1}, {1, -3}}};
        const auto [row, value] = m_rng.Pick(outside);
        m_model.SetPhysicalRow(row, value);
        Table().SetPhysicalRow(row, value);
        return Call("SetPhysicalRow", row, value) + " out of range";
    }

    // The allocation failures below are injected only where the model can tell
    // which allocation fails, so it knows the state the table must keep.
    std::string FailingResize(Expectation& expected) {
        // The column count changes every time, so the call cannot end early as a resize to the
        // present size.
        const int cols = Cols() == 1 ? 2 : Cols() - 1;
        const int rows = m_rng.Between(1, kMaxRows);
        // If the resize needs fewer allocations than this, it succeeds, and the model then does a
        // normal resize.
        const int failAt = m_rng.Between(1, 3);
        platform::FailAllocationAfter(failAt);
        bool resized = false;
        try {
            resized = Table().Resize(cols, rows);
        } catch (const std::exception& error) {
            expected.problem = std::string("Resize raised instead of returning false: ") + error.what();
        }
        // Switched off before the model runs, so a failure that was not used up cannot hit a later
        // call.
        platform::ResetAllocationFailure();
        if (resized) {
            m_model.Resize(cols, rows, expected.events);
        } else {
            ++m_coverage.failedResizes;
            // A failed resize has its own rule in the model, which sets the state and events the
            // table must now show.
            m_model.FailedResize(expected.events);
        }
        return Call("Resize", cols, rows) + " with allocation " + std::to_string(failAt) + " failing";
    }

    std::string FailingInsert(Expectation& expected) {
        // Only a table whose allocated rows are all in use must grow to take another, which is
        // where a failure can be placed. In other cases this is a plain insertion.
        if (Rows() >= kMaxRows || Rows() < m_model.AllocatedRows()) return InsertRow(expected);
        const int row = m_rng.Between(1, Rows());
        // The insertion is tried on a copy, because whether it takes effect is known only after
        // the table's call.
        StringTableModel inserted = m_model;
        EventLog insertEvents;
        inserted.InsertRow(row, insertEvents);
        // Pages the moves need are allocated before anything changes, so a failure
        // there, as in the growth, must leave the table exactly as the model is.
        if (inserted.PageCount() != m_model.PageCount()) ++m_coverage.failingInsertsNeedingPages;
        const int failAt = m_rng.Between(1, 3);
        platform::FailAllocationAfter(failAt);
        bool failed = false;
        try {
            // Running out of memory is the one exception allowed here; any other is reported as a
            // problem.
            Table().InsertRow(row);
        } catch (const platform::EOutOfMemory&) {
            failed = true;
        } catch (const std::exception& error) {
            expected.problem = std::string("InsertRow raised the wrong exception: ") + error.what();
        }
        platform::ResetAllocationFailure();
        // On failure the model stays as it was, so Check demands that the table's contents did
        // too. Only the events are left open.
        if (failed) {
            ++m_coverage.failedInserts;
            expected.checkEvents = false;
        } else {
            m_model = std::move(inserted);
            expected.events = std::move(insertEvents);
        }
        return "InsertRow(" + std::to_string(row) + ") with allocation " + std::to_string(failAt) + " failing";
    }

    std::string FailingWrite(Expectation& expected) {
        int col = m_rng.Between(0, Cols());
        int row = m_rng.Between(1, Rows());
        const std::string text(kMaxTextLength, 'w');
        // With long texts, first fill the pages until the next write needs a new one.
        // Emptying a cell first shortens its record, so the long text that follows
        // cannot stay in place and takes new page space.
        int fillingWrites = 0;
        // Each round writes two texts to both sides, then draws another cell. The limit on writes
        // ends the loop if no cell that needs a new page turns up. The events of all these writes
        // add up in the same Expectation.
        while (m_profile == TextProfile::Long && !m_model.WriteNeedsNewPage(col, row, text) &&
               fillingWrites < 2 * kPageSize / kMaxTextLength) {
            for (const std::string& written : {std::string(), text}) {
                m_model.SetCell(col, row, written, expected.events);
                Table().SetCell(col, row, written);
                ++fillingWrites;
            }
            col = m_rng.Between(0, Cols());
            row = m_rng.Between(1, Rows());
        }
        // Reached with short texts, or when the limit ended the filling. No page is needed then,
        // so there is no failure to inject and the write is compared as usual.
        if (!m_model.WriteNeedsNewPage(col, row, text)) {
            m_model.SetCell(col, row, text, expected.events);
            Table().SetCell(col, row, text);
            return Call("SetCell", col, row) + " with " + std::to_string(text.size()) + " bytes, no new page";
        }
        const int failAt = m_rng.Between(1, 2);
        platform::FailAllocationAfter(failAt);
        bool failed = false;
        try {
            Table().SetCell(col, row, text);
        } catch (const platform::EOutOfMemory&) {
            failed = true;
        } catch (const std::exception& error) {
            expected.problem = std::string("SetCell raised the wrong exception: ") + error.what();
        }
        platform::ResetAllocationFailure();
        // The model writes only if the table did. Events are still compared after a failure,
        // unlike in FailingInsert, so a failed write must raise none beyond those of the filling
        // writes.
        if (failed) ++m_coverage.failedWrites;
        else m_model.SetCell(col, row, text, expected.events);
        return std::to_string(fillingWrites) + " writes, then " + Call("SetCell", col, row) +
               " needing a new page with allocation " + std::to_string(failAt) + " failing";
    }

    Rng m_rng;
    TextProfile m_profile;
    // The spies come before the tables so that they outlive the handlers pointing at them.
    TableEvents m_spy;
    // Given to the target before each Assign. Check treats anything it hears as a problem.
    TableEvents m_foreignSpy;
    // The second entry stays null until the first AssignCopy.
    std::array<std::unique_ptr<TStringArray>, 2> m_tables;
    int m_active = 0;
    StringTableModel m_model;
    // What the sort handlers now attached through m_spy do; it is handed to the model for each
    // sort.
    HandlerSetup m_setup;
    // Holds only the latest operations, for the failure message.
    std::deque<std::string> m_recent;
    RunCoverage m_coverage;
};

}  // namespace

RunResult RunRandomOperations(const RunOptions& options) {
    // Each call builds its own runner, so runs share no tables, model or generator state.
    Runner runner(options);
    return runner.Run(options.operations);
}

// The figure for inserts needing pages counts attempts, including those that succeeded, so it can
// exceed the number of failed inserts.
std::string Describe(const RunCoverage& coverage) {
    std::ostringstream out;
    out << "max pages " << coverage.maxPageCount << ", one-row removals " << coverage.oneRowRemovals
        << ", sorts that reordered " << coverage.sortsThatExchanged << ", failed resizes " << coverage.failedResizes
        << ", failed inserts " << coverage.failedInserts << " (" << coverage.failingInsertsNeedingPages
        << " needing pages), failed writes " << coverage.failedWrites
        << "; operations:";
    // Step adds an entry when it first draws an operation, so one that was not drawn is absent
    // instead of listed with 0.
    for (const auto& [name, count] : coverage.operations) out << ' ' << name << '=' << count;
    return out.str();
}

}  // namespace orvex::model
