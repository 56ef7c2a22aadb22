// What the porting option makes of a value before the loader applies it. A
// form written for another component set names things this platform does not
// have not only as properties but also inside values: a set element, a colour,
// an enumeration value or another named constant. Such an identifier is left
// out the way an unknown property is: a set loses the elements its property
// does not have and keeps the rest, and a single identifier the property does
// not know leaves the whole property out. Everything else, values of the wrong
// kind included, is applied as written so that the registry reports it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ClassLookup.h"

namespace platform::streaming {

enum class TPortedAction { ApplyAsWritten, ApplyKnownElements, SkipProperty };

struct TPortedValue {
    TPortedAction Action = TPortedAction::ApplyAsWritten;
    // The set to apply instead of the written one (ApplyKnownElements only).
    TPropertyValue KnownElements;
    // The identifiers the property does not know, in written order.
    std::vector<std::string> Unknown;
};

// Looks the property up along Path as SetPropertyValue does; a path that does
// not lead to a property gives ApplyAsWritten, so that applying it raises the
// registry's own error.
TPortedValue PortValue(TPersistent& Object, const TClassInfo& Class, std::string_view Path,
                       const TPropertyValue& Value);

}  // namespace platform::streaming
