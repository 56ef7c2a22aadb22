// The handlers a model run installs on a string table: the shared event spy
// records OnChange and OnPercentDone, in order, so a test can compare them with
// the sequence the model predicts; OnBeforeSortExchange applies the run's sort
// key rule and is counted. One recorder can serve several tables; the sender it
// expects is set by the test.
#pragma once

#include <cstddef>
#include <string>

#include "StringTableModel.h"
#include "dstruct/Orvex_dstruct.h"
#include "support/EventSpy.h"

namespace orvex::model {

// Which optional handlers a table carries besides OnChange.
struct HandlerSetup {
    SortKeyRule rule = SortKeyRule::None;
    bool reportsPercent = false;
};

class TableEvents {
public:
    // Installs OnChange always, OnPercentDone and OnBeforeSortExchange as the setup
    // says (clearing them otherwise). Handlers refer to this recorder, which must
    // outlive every table that holds them, copies made by Assign included.
    void Attach(TStringArray& table, HandlerSetup setup);
    // Events recorded so far are checked against the sender expected until now.
    void ExpectSender(const platform::TObject* sender);

    EventLog TakeEvents();
    long long TakeHandlerCalls();
    // Wrong senders and sort-key handlers called with OutString not preset to InString.
    std::string TakeProblems();

private:
    void Note(const platform::TObject* sender);
    // Checks the senders of the events recorded since the last check.
    void CheckSenders();

    platform::testing::EventSpy m_spy;
    std::size_t m_checkedEvents = 0;
    const platform::TObject* m_expectedSender = nullptr;
    long long m_handlerCalls = 0;
    std::string m_problems;
};

}  // namespace orvex::model
