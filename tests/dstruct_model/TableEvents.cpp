/*
 * Collects what a table raises until the test takes it. The spy stores change and percent events,
 * whose senders are checked later in batches, while the sort-key handler checks its sender at
 * once. Problems keep the first message until it is taken.
 */
#include "TableEvents.h"

#include <utility>
#include <vector>

namespace orvex::model {

void TableEvents::Attach(TStringArray& table, HandlerSetup setup) {
    // The spy chains the handlers it finds; a table attached again must not
    // report each event twice.
    table.OnChange = nullptr;
    table.OnPercentDone = nullptr;
    table.OnBeforeSortExchange = nullptr;
    std::vector<std::string> recorded{"OnChange"};
    if (setup.reportsPercent) recorded.emplace_back("OnPercentDone");
    m_spy.AttachOnly(table, recorded);
    if (setup.rule != SortKeyRule::None) {
        // The rule is captured by value, but the counter and problem text are reached through this
        // recorder.
        table.OnBeforeSortExchange = [this, rule = setup.rule](platform::TObject* sender, const std::string& in,
                                                               std::string& out) {
            Note(sender);
            ++m_handlerCalls;
            if (out != in && m_problems.empty()) m_problems = "OnBeforeSortExchange got an OutString not preset to InString";
            out = ApplySortKeyRule(rule, in);
        };
    }
}

void TableEvents::ExpectSender(const platform::TObject* sender) {
    // Events still pending belong to the old sender, so they are checked before it is replaced.
    CheckSenders();
    m_expectedSender = sender;
}

void TableEvents::Note(const platform::TObject* sender) {
    if (sender != m_expectedSender && m_problems.empty()) m_problems = "an event came with the wrong Sender";
}

void TableEvents::CheckSenders() {
    const std::vector<platform::testing::TSpyEvent>& events = m_spy.Events();
    for (; m_checkedEvents < events.size(); ++m_checkedEvents) Note(events[m_checkedEvents].Sender);
}

EventLog TableEvents::TakeEvents() {
    CheckSenders();
    EventLog log;
    for (const platform::testing::TSpyEvent& event : m_spy.Events()) {
        // A percent event carries its number as text in the first argument.
        log.push_back(event.Name == "OnChange" ? kChangeEvent : std::stoi(event.Args.at(0)));
    }
    m_spy.Clear();
    // The position indexes the spy's list, so it restarts when the list is cleared.
    m_checkedEvents = 0;
    return log;
}

long long TableEvents::TakeHandlerCalls() {
    return std::exchange(m_handlerCalls, 0);
}

std::string TableEvents::TakeProblems() {
    CheckSenders();
    return std::exchange(m_problems, {});
}

}  // namespace orvex::model
