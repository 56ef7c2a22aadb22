// Kept for the tests that include it: the list view tests' fixture and helpers
// now live in tests/support.
#pragma once

#include "replist/Orvex_replist.h"
#include "support/ListViewSupport.h"

namespace orvex::testing {

// Counts the control's change events.
struct ListEventSpy {
    explicit ListEventSpy(TReportListView& list) {
        list.OnChange = [this](platform::TObject*) { ++changes; };
        list.OnChangeSetup = [this](platform::TObject*) { ++setups; };
        list.OnSelectedChange = [this](platform::TObject*) { ++selected; };
    }
    void Reset() { changes = setups = selected = 0; }
    int changes = 0;
    int setups = 0;
    int selected = 0;
};

}  // namespace orvex::testing
