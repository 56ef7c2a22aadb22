// The whole class registry in one include: the property values, the registry
// with its lookup, and the typed registration templates. Code that only loads
// or reads forms includes platform/ClassLookup.h; the files that register
// classes include platform/ClassRegistration.h.
#pragma once

#include "platform/ClassLookup.h"
#include "platform/ClassRegistration.h"
#include "platform/PropertyValue.h"
