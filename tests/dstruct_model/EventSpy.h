// Records every event a string table raises, in order, so a test can compare them
// with the sequence the model predicts. One spy can serve several tables; the
// sender it expects is set by the test.
#pragma once

#include <string>

#include "StringTableModel.h"
#include "dstruct/Orvex_dstruct.h"

namespace orvex::model {

// Which optional handlers a table carries besides OnChange.
struct HandlerSetup {
    SortKeyRule rule = SortKeyRule::None;
    bool reportsPercent = false;
};

class EventSpy {
public:
    // Installs OnChange always, OnPercentDone and OnBeforeSortExchange as the setup
    // says (clearing them otherwise). Handlers refer to this spy, which must outlive
    // every table that holds them, copies made by Assign included.
    void Attach(TStringArray& table, HandlerSetup setup);
    void ExpectSender(const platform::TObject* sender) { m_expectedSender = sender; }

    EventLog TakeEvents();
    long long TakeHandlerCalls();
    // Wrong senders and sort-key handlers called with OutString not preset to InString.
    std::string TakeProblems();

private:
    void Note(const platform::TObject* sender);

    const platform::TObject* m_expectedSender = nullptr;
    EventLog m_events;
    long long m_handlerCalls = 0;
    std::string m_problems;
};

}  // namespace orvex::model
