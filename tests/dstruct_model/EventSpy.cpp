/*
 * Turns the events of a string table into a log and counters that a test can take and compare. The
 * installed handlers check the sender first, then append to the log or count a sort-key call. Each
 * Take method hands over what has gathered and leaves its store empty or zero, so successive steps
 * can be checked separately.
 */
#include "EventSpy.h"

#include <utility>

namespace orvex::model {

void EventSpy::Attach(TStringArray& table, HandlerSetup setup) {
    table.OnChange = [this](platform::TObject* sender) {
        Note(sender);
        m_events.push_back(kChangeEvent);
    };
    table.OnPercentDone = nullptr;
    if (setup.reportsPercent) {
        table.OnPercentDone = [this](platform::TObject* sender, int percent) {
            Note(sender);
            m_events.push_back(percent);
        };
    }
    table.OnBeforeSortExchange = nullptr;
    if (setup.rule != SortKeyRule::None) {
        table.OnBeforeSortExchange = [this, rule = setup.rule](platform::TObject* sender, const std::string& in,
                                                               std::string& out) {
            Note(sender);
            ++m_handlerCalls;
            if (out != in && m_problems.empty()) m_problems = "OnBeforeSortExchange got an OutString not preset to InString";
            out = ApplySortKeyRule(rule, in);
        };
    }
}

// The first problem stays until TakeProblems collects it; later ones are dropped.
void EventSpy::Note(const platform::TObject* sender) {
    if (sender != m_expectedSender && m_problems.empty()) m_problems = "an event came with the wrong Sender";
}

EventLog EventSpy::TakeEvents() {
    return std::exchange(m_events, {});
}

long long EventSpy::TakeHandlerCalls() {
    return std::exchange(m_handlerCalls, 0);
}

std::string EventSpy::TakeProblems() {
    return std::exchange(m_problems, {});
}

}  // namespace orvex::model
