// Publishes the string table's properties and events for form descriptions, so
// a table can be one of a form's components like any other.
#include <mutex>

#include "dstruct/Orvex_dstruct.h"
#include "platform/ClassRegistry.h"

namespace orvex {

void RegisterStringArrayClass() {
    static std::once_flag once;
    std::call_once(once, [] {
        using T = TStringArray;
        using namespace platform;
        RegisterClass<T>("TStringArray", "TComponent");
        RegisterInteger<T>("AllocRowsBy", &T::SetAllocRowsBy, &T::AllocRowsBy);
        RegisterInteger<T>("NrOfColumns", &T::SetNrOfColumns, &T::NrOfColumns);
        RegisterInteger<T>("NrOfRows", &T::SetNrOfRows, &T::NrOfRows);
        RegisterEvent<T>("OnChange", &T::OnChange);
        RegisterEvent<T>("OnPercentDone", &T::OnPercentDone);
        RegisterEvent<T>("OnBeforeSortExchange", &T::OnBeforeSortExchange);
    });
}

}  // namespace orvex
