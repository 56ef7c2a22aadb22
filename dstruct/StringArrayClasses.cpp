// Publishes the string table's properties and events for form descriptions, so
// a table can be one of a form's components like any other.
#include <mutex>
#include <string>

#include "dstruct/Orvex_dstruct.h"
#include "platform/ClassRegistration.h"

namespace orvex {

namespace {

// The setters keep the table as it was when they refuse a value (a step beyond
// the bound, a count below 1) or cannot apply it (storage that cannot be had); a
// form that holds such a value must not load as if it had taken effect.
void Refuse(const char* property, int value, const std::string& reason) {
    throw platform::ERefusedPropertyValue("TStringArray." + std::string(property) + " cannot be " +
                                          std::to_string(value) + ": " + reason);
}

void ApplyAllocRowsBy(TStringArray& table, int value) {
    table.SetAllocRowsBy(value);
    if (table.AllocRowsBy() != value) {
        Refuse("AllocRowsBy", value, "the growth step is at most " + std::to_string(TStringArray::kMaxAllocRowsBy));
    }
}

void ApplyNrOfColumns(TStringArray& table, int value) {
    if (!table.Resize(value, table.NrOfRows())) {
        Refuse("NrOfColumns", value,
               value < 1 ? "a table has at least one column" : "the storage for it cannot be allocated");
    }
}

void ApplyNrOfRows(TStringArray& table, int value) {
    if (!table.Resize(table.NrOfColumns(), value)) {
        Refuse("NrOfRows", value, value < 1 ? "a table has at least one row" : "the storage for it cannot be allocated");
    }
}

}  // namespace

void RegisterStringArrayClass() {
    static std::once_flag once;
    std::call_once(once, [] {
        using T = TStringArray;
        using namespace platform;
        RegisterClass<T>("TStringArray", "TComponent");
        RegisterInteger<T>("AllocRowsBy", [](T& table, int value) { ApplyAllocRowsBy(table, value); }, &T::AllocRowsBy);
        RegisterInteger<T>("NrOfColumns", [](T& table, int value) { ApplyNrOfColumns(table, value); }, &T::NrOfColumns);
        RegisterInteger<T>("NrOfRows", [](T& table, int value) { ApplyNrOfRows(table, value); }, &T::NrOfRows);
        RegisterEvent<T>("OnChange", &T::OnChange);
        RegisterEvent<T>("OnPercentDone", &T::OnPercentDone);
        RegisterEvent<T>("OnBeforeSortExchange", &T::OnBeforeSortExchange);
    });
}

}  // namespace orvex
