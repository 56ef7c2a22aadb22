// Publishes the report data's properties and events for form descriptions, so
// report data can be one of a form's components like any other.
#include <mutex>

#include "platform/ClassRegistration.h"
#include "replist/RLData.h"

namespace orvex {

void RegisterRLDataClass() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterStringArrayClass();
        using T = TRLData;
        using namespace platform;
        RegisterClass<T>("TRLData", "TComponent");
        RegisterInteger<T>("NrOfColumns", &T::SetNrOfColumns, &T::NrOfColumns);
        RegisterInteger<T>("NrOfRows", &T::SetNrOfRows, &T::NrOfRows);
        RegisterString<T>("CommonHeader", &T::SetCommonHeader, &T::CommonHeader);
        RegisterEvent<T>("OnBeforeSortExchange", &T::OnBeforeSortExchange);
        RegisterEvent<T>("OnBeforeHTMLExport", &T::OnBeforeHTMLExport);
        RegisterEvent<T>("OnExportText", &T::OnExportText);
        RegisterEvent<T>("OnPercentDone", &T::OnPercentDone);
    });
}

}  // namespace orvex
